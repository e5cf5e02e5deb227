#!/usr/bin/env bash
# The web build of Trelvane, for phones and desktop browsers.
#   scripts/web.sh              installs what is missing and builds the page into build/web/
#   scripts/web.sh serve [PORT] builds it and serves it on http://127.0.0.1:PORT/ (default 8080)
#   scripts/web.sh test         builds it and runs the web tests: the node build against the
#                               native dumps, and the page in headless Chromium as a phone
#   scripts/web.sh bench        builds it and measures start-up, frame rate and size
set -euo pipefail
cd "$(dirname "$0")/.."
command="${1:-build}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

build_page() {
  scripts/bootstrap.sh
  scripts/web_deps.sh
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)"
  local out=build/web
  rm -rf "$out"
  mkdir -p "$out"
  cp build/web-cmake/page/trelvane.js build/web-cmake/page/trelvane.wasm build/web-cmake/page/trelvane.data "$out/"
  cp web/index.html web/page.js web/manifest.webmanifest "$out/"
  python3 web/make_icons.py "$out"
  # The offline copy: every file of the page, under a version made from their contents.
  local files version
  files="$(cd "$out" && ls | sort)"
  version="$(cd "$out" && cat $files | sha256sum | cut -c1-16)"
  local list='"./"'
  for f in $files; do list="$list, \"$f\""; done
  sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" web/sw.js > "$out/sw.js"
  echo "web: the page is in $out/ ($(du -sh "$out" | cut -f1), $(cd "$out" && cat * | gzip -9 | wc -c) bytes gzipped)"
}

serve() {
  local port="${1:-8080}"
  echo "web: serving build/web/ on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
}

native_binary() {
  if [ ! -x build/ci/src/trelvane ]; then scripts/build.sh ci >/dev/null; fi
  echo build/ci/src/trelvane
}

case "$command" in
  build) build_page ;;
  serve) build_page; serve "${2:-8080}" ;;
  test)
    build_page
    native="$(native_binary)"
    tests/web/same_dumps.sh "$native" build/web-cmake/src/trelvane_node.js
    NODE_PATH="$PWD/build/web-deps/node_modules:$NODE_PATH" node tests/web/phone_test.cjs "$native"
    ;;
  bench)
    build_page
    NODE_PATH="$PWD/build/web-deps/node_modules:$NODE_PATH" node bench/web_bench.cjs
    ;;
  *) echo "usage: scripts/web.sh [build | serve [PORT] | test | bench]" >&2; exit 2 ;;
esac
