#!/usr/bin/env bash
# Cross-checks N random beam problems (default 10000) from SEED on (default 1) against SymPy's
# beam solver, through the real app headless. Builds the release app first.
#
#   scripts/cross-check.sh 10000        # a soak
#   scripts/cross-check.sh 1 4711       # replays the problem of seed 4711
#   JOBS=4 scripts/cross-check.sh 1000  # on 4 cores (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
problems="${1:-10000}"
seed="${2:-1}"
scripts/bootstrap.sh
scripts/build.sh default >/dev/null
exec /usr/bin/time -f "cross-check: %e s wall, %U s user, %M KB peak per process" \
  /usr/bin/python3 tests/cross_check/cross_check.py --app build/default/src/trelvane \
  --problems "$problems" --seed "$seed" --jobs "${JOBS:-$(nproc)}"
