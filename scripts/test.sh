#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds and runs every test: the normal build with
# warnings as errors, then the same suite under address and undefined-behaviour
# sanitizers, then a short run of each fuzzer. The suite includes the exerciser
# (20,000 random user events over four seeds). Last come the web tests: the browser build
# under node against the native dumps, and the page in headless Chromium as a phone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

export MESA_SHADER_CACHE_DISABLE=true
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
jobs="$(nproc)"

echo "== format"
scripts/format.sh --check

echo "== fuzz"
scripts/fuzz.sh 10

for preset in ci asan; do
  echo "== $preset: build"
  scripts/build.sh "$preset"
  echo "== $preset: test"
  ctest --preset "$preset" -j "$jobs"
done

echo "== web"
scripts/web.sh test
