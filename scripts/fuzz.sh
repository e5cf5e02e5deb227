#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while on its corpus.
# New inputs the fuzzer finds go to a temporary folder, not into the repository.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]     (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
for target in number url_escape script; do
  scratch="$(mktemp -d)"
  echo "== fuzz_$target for ${seconds}s"
  build/fuzz/fuzz/fuzz_$target "$scratch" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 2>&1 | tail -n 3
  rm -rf "$scratch"
done
