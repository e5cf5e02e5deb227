#!/usr/bin/env bash
# Installs the Debian packages Trelvane needs to build, run and test, or the packages named
# on its command line. As root it runs apt-get itself; otherwise it prints the exact command
# and stops.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libimgui-dev libepoxy-dev libstb-dev libglm-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core
  xvfb xauth
  clang libclang-rt-14-dev clang-format
  python3 python3-sympy time
  nlohmann-json3-dev
)
if [ $# -gt 0 ]; then packages=("$@"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "bootstrap: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "bootstrap: these packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
