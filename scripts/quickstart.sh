#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the quick start:
#   scripts/quickstart.sh        install what is missing, build, and run the show in a window
#   scripts/quickstart.sh test   install what is missing, build, and run the whole test suite
#   scripts/quickstart.sh web    install what is missing and build the web page, build-web/hdemo.html
# Extra arguments after "show" go to hdemo (for example: scripts/quickstart.sh show --headless --passes 1).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
what=${1:-show}
[ $# -gt 0 ] && shift

jobs=$(nproc 2>/dev/null || echo 2)

# The Debian packages, one list per use. tests/packaging/ownership_check.sh holds every file the build
# and the tests read from outside the tree against these lists (through "quickstart.sh packages").
#
# Building hdemo and its default show: the compiler and build tools, the libraries, POV-Ray and the fonts
# that the renders and the type of the pages are set in.
build_packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev libadplug-dev
                povray libcairo2-dev libpango1.0-dev libimagequant-dev
                fonts-ebgaramond fonts-ebgaramond-extra fonts-cardo fonts-dejavu-core fonts-gotico-antiqua)
# The test suite beyond the build: the test libraries, the sanitizer and fuzzer compiler, the formatter
# and shellcheck, the readers and players that check our output from outside, the virtual X display of
# the realtime checks, the sound server of the soak, the checkers of the installed files (bash completion
# among them), and the builder and checker of the Debian package (debhelper; debian/control's
# Build-Depends are the build list and it).
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libancient-dev adplay clang clang-format shellcheck
               libclang-rt-14-dev xvfb xauth x11-utils imagemagick ffmpeg pulseaudio man-db
               desktop-file-utils appstream dpkg-dev debhelper file lintian bash-completion strace)
# The web page: emscripten builds it (with adplug's source package, which dpkg-dev unpacks), node runs
# emscripten and the browser tests (npm comes with it), and Debian's Chromium plays the page in the tests.
web_packages=(emscripten nodejs chromium dpkg-dev)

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
    # The suite builds and tests the web page too.
    install_missing "${build_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
    exec scripts/run-tests.sh
    ;;
  web)
    # scripts/quickstart.sh web [ARCHIVE]: the page, build-web/hdemo.html, with the show of the native
    # build or the archive given.
    install_missing "${build_packages[@]}" "${web_packages[@]}"
    if [ $# -eq 0 ]; then
      configure_and_build build -DCMAKE_BUILD_TYPE=Release -DHDEMO_TESTS=OFF
      set -- build/content/HDEMO.DAT
    fi
    [ -f "$1" ] || { echo "quickstart.sh: the show '$1' does not exist" >&2; exit 1; }
    # The web preset (CMakePresets.json) through emscripten; adplug's source package is fetched into the
    # build folder the first time.
    emcmake cmake --preset web -DHDEMO_DEFAULT_SHOW="$(realpath "$1")" >/dev/null
    cmake --build --preset web -j "$jobs"
    echo "The page: build-web/hdemo.html"
    ;;
  packages)
    # Every package of the lists, or of the one list named (build, test, web), one a line, for the checks
    # of the outside files and of the Debian package's Build-Depends.
    case ${1:-all} in
      build) printf '%s\n' "${build_packages[@]}" ;;
      test) printf '%s\n' "${test_packages[@]}" ;;
      web) printf '%s\n' "${web_packages[@]}" ;;
      *) printf '%s\n' "${build_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" ;;
    esac
    ;;
  *)
    echo "usage: scripts/quickstart.sh [show [HDEMO OPTIONS] | test | web [ARCHIVE]]" >&2
    exit 2
    ;;
esac
