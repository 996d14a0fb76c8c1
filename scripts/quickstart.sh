#!/usr/bin/env bash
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

# The Debian packages, one list per use, each a file scripts/packages/LIST.list (one name a line, # comments);
# tests/packaging/ownership_check.sh holds every file the build and the tests read from outside the tree
# against these lists.
packages() {  # list names...
  local list
  for list in "$@"; do
    awk '{ sub(/#.*/, "") } NF { print $1 }' "$root/scripts/packages/$list.list"
  done
}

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
    mapfile -t wanted < <(packages build)
    install_missing "${wanted[@]}"
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -DHDEMO_TESTS=OFF
    exec build/src/host/hdemo "$@"
    ;;
  test)
    # The suite builds and tests the web page too.
    mapfile -t wanted < <(packages build test web)
    install_missing "${wanted[@]}"
    exec scripts/run-tests.sh
    ;;
  web)
    # scripts/quickstart.sh web [ARCHIVE]: the page, build-web/hdemo.html, with the show of the native
    # build or the archive given.
    mapfile -t wanted < <(packages build web)
    install_missing "${wanted[@]}"
    if [ $# -eq 0 ]; then
      configure_and_build build -DCMAKE_BUILD_TYPE=Release -DHDEMO_TESTS=OFF
      set -- build/content/HDEMO.DAT
    fi
    exec cmake/web/build.sh "$1" build-web
    ;;
  *)
    echo "usage: scripts/quickstart.sh [show [HDEMO OPTIONS] | test | web [ARCHIVE]]" >&2
    exit 2
    ;;
esac
