#!/usr/bin/env bash
# Fetches and builds what the web target needs, cached under build/web-deps/:
# Debian's emscripten and chromium, the pinned SDL2 and Dear ImGui source packages
# (SDL2 built for the web once) and playwright-core from npm.
# As root it installs missing Debian packages itself; otherwise it prints the command.
set -euo pipefail
cd "$(dirname "$0")/.."
deps="$PWD/build/web-deps"
mkdir -p "$deps"

sdl_version=2.26.5+dfsg-1
imgui_version=1.86+ds-1

# Each tool with the Debian package that brings it (node and npm may come from elsewhere).
tools=(emcc:emscripten chromium:chromium node:nodejs npm:npm dpkg-source:dpkg-dev python3:python3
  pyftsubset:fonttools)
missing=()
for t in "${tools[@]}"; do
  command -v "${t%%:*}" >/dev/null 2>&1 || missing+=("${t#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then scripts/bootstrap.sh "${missing[@]}"; fi

# The source packages: a temporary deb-src list for the same suites, removed again on exit.
if [ ! -f "$deps/src/.done" ]; then
  list=/etc/apt/sources.list.d/trelvane-web-src.sources
  if [ "$(id -u)" -ne 0 ]; then
    echo "web: fetching the SDL2 and Dear ImGui sources needs root (apt-get source after" >&2
    echo "  adding a deb-src list); run scripts/web.sh once as root." >&2
    exit 1
  fi
  trap 'rm -f "$list"; apt-get update -qq >/dev/null 2>&1 || true' EXIT
  sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources 2>/dev/null \
    | sed 's/^Types: deb$/Types: deb-src/' > "$list"
  if ! grep -q '^Types: deb-src' "$list"; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' > "$list"
  fi
  apt-get update -qq
  rm -rf "$deps/src" && mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get source -qq "libsdl2=$sdl_version" "imgui=$imgui_version" >/dev/null)
  rm -f "$list"
  trap - EXIT
  apt-get update -qq >/dev/null 2>&1 || true
  touch "$deps/src/.done"
fi
sdl_src="$(find "$deps/src" -maxdepth 1 -type d -name 'libsdl2-*' | head -n1)"
imgui_src="$(find "$deps/src" -maxdepth 1 -type d -name 'imgui-*' | head -n1)"

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
if [ ! -f "$deps/sdl2/lib/libSDL2.a" ]; then
  echo "web: building SDL2 for the web (about two minutes, once)"
  emcmake cmake -S "$sdl_src" -B "$deps/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$deps/sdl2" >/dev/null
  cmake --build "$deps/sdl2-build" -j "$(nproc)" >/dev/null
  cmake --install "$deps/sdl2-build" >/dev/null
fi

if [ ! -d "$deps/node_modules/playwright-core" ]; then
  echo "web: installing playwright-core"
  (cd "$deps" && npm install --silent --no-audit --no-fund --prefix "$deps" playwright-core@1.66.1 >/dev/null)
fi

ln -sfn "$imgui_src" "$deps/imgui"
# stb is header-only: the web build takes Debian's copy without the host's other headers.
mkdir -p "$deps/include"
ln -sfn /usr/include/stb "$deps/include/stb"

# The fonts the page preloads: the app's two DejaVu faces cut down to the characters it draws
# (the same ranges as font_glyph_ranges in src/desktop/ui/font_files.cpp).
fonts="$deps/fonts"
if [ ! -f "$fonts/DejaVuSans-Bold.ttf" ]; then
  mkdir -p "$fonts"
  ranges="U+0020-00FF,U+0391-03C9,U+2010-2027,U+2070-2079,U+2190-2193,U+2206,U+2212,U+221A,U+221E,U+2248,U+2260,U+2264-2265"
  for face in DejaVuSans DejaVuSans-Bold; do
    pyftsubset "/usr/share/fonts/truetype/dejavu/$face.ttf" --unicodes="$ranges" \
      --layout-features='*' --no-hinting --output-file="$fonts/$face.ttf"
  done
fi
