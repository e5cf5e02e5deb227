#!/usr/bin/env bash
# Installs what is missing, builds and starts Trelvane.
# With a display it opens the window; without one it runs headless and
# writes a screenshot of the start screen to trelvane.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
scripts/build.sh default
exec build/default/src/trelvane "$@"
