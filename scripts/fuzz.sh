#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while on its corpus.
# New inputs the fuzzer finds go to a temporary folder, not into the repository; so do the
# files the file-reading targets write (in memory where /dev/shm exists: the preference
# store fsyncs each write). A run whose leak checker itself crashed on exit is repeated.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]     (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
base="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
work="$(mktemp -d -p "$base" trelvane-fuzz.XXXXXX)"
trap 'rm -rf "$work"' EXIT
for target in number url_escape script prefs links options json problem; do
  mkdir "$work/$target" "$work/$target-tmp"
  echo "== fuzz_$target for ${seconds}s"
  if ! TMPDIR="$work/$target-tmp" scripts/rerun_if_leak_checker_crashed.sh build/fuzz/fuzz/fuzz_$target "$work/$target" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 >"$work/output" 2>&1; then
    tail -n 60 "$work/output"
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$work/output"
  rm -rf "$work/$target" "$work/$target-tmp"
done
