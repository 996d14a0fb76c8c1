#!/usr/bin/env bash
# The two commands of the quick start:
#   scripts/quickstart.sh        install what is missing, build, and run the show in a window
#   scripts/quickstart.sh test   install what is missing, build, and run the whole test suite
# Extra arguments after "show" go to hdemo (for example: scripts/quickstart.sh show --headless --passes 1).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
what=${1:-show}
[ $# -gt 0 ] && shift

jobs=$(nproc 2>/dev/null || echo 2)

build_packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev libadplug-dev
                povray libcairo2-dev libpango1.0-dev libimagequant-dev fonts-ebgaramond fonts-cardo
                fonts-dejavu-core fonts-gotico-antiqua)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libancient-dev adplay clang clang-format libclang-rt-14-dev
               xvfb xauth x11-utils imagemagick ffmpeg)

install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {  # build-dir, cmake options...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "$what" in
  show)
    install_missing "${build_packages[@]}"
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -DHDEMO_TESTS=OFF
    exec build/src/host/hdemo "$@"
    ;;
  test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    exec scripts/run-tests.sh
    ;;
  *)
    echo "usage: scripts/quickstart.sh [show [HDEMO OPTIONS] | test]" >&2
    exit 2
    ;;
esac
