#!/usr/bin/env bash
# Builds the page: cmake/web/build.sh SHOW [OUT]
# SHOW is the archive built into the page (the native build's content/HDEMO.DAT); OUT the build folder
# (build-web), which gets hdemo.html. The OPL2 emulators are compiled from the source package of the
# libadplug that the native build links, fetched once with apt-get source into OUT/adplug-source; that
# needs a deb-src entry, which this adds as /etc/apt/sources.list.d/hdemo-web-src.sources (a copy of the
# system's own deb entries as deb-src) when there is none.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
show=$(realpath "${1:?usage: cmake/web/build.sh SHOW [OUT]}")
out=$(realpath -m "${2:-$root/build-web}")
[ -f "$show" ] || { echo "build.sh: the show '$show' does not exist (build the native hdemo first)" >&2; exit 1; }
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc 2>/dev/null || echo 2)
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

has_deb_src() {
  grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

add_deb_src() {
  local list=/etc/apt/sources.list.d/hdemo-web-src.sources
  echo "Adding deb-src entries for apt-get source: $list"
  {
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] && [ "$file" != "$list" ] && sed 's/^Types:.*/Types: deb-src/' "$file" && echo
    done
    if [ -f /etc/apt/sources.list ]; then
      grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb (\[[^]]*\] )?([^ ]+) ([^ ]+) (.*)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/'
    fi
  } | "${sudo[@]}" tee "$list" >/dev/null
  "${sudo[@]}" apt-get update -qq
}

source_dir=$out/adplug-source
if [ ! -f "$source_dir/src/nukedopl.c" ]; then
  has_deb_src || add_deb_src
  version=$(dpkg-query -W -f='${source:Version}' libadplug-dev)
  fetch=$out/adplug-fetch
  rm -rf "$fetch" "$source_dir"
  mkdir -p "$fetch"
  (cd "$fetch" && apt-get source -qq --download-only "adplug=$version" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
  dpkg-source -q -x "$fetch"/adplug_*.dsc "$source_dir" >/dev/null
  rm -rf "$fetch"
fi

emcmake cmake -S "$root/cmake/web" -B "$out" -G Ninja -DHDEMO_ADPLUG_SOURCE="$source_dir" \
  -DHDEMO_DEFAULT_SHOW="$show" >/dev/null
cmake --build "$out" -j "$jobs"
echo "The page: $out/hdemo.html"
