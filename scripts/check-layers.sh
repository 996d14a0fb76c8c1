#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer order of src/: each folder includes only its own headers and those of the folders below it.
# Pacing (frame/pacing.*) is a layer of its own below frame/: HACKING.md, "Layers", says why.
# Usage: check-layers.sh [ROOT]; prints every fault and exits 1 if there is one.
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

pacing=frame/pacing.h
# What each layer may include besides itself: folders, or single headers as folder/file.h.
declare -A below=(
  [pc]=""
  [io]=""
  [frame/pacing]="pc"
  [assets]="pc"
  [vga]="pc assets $pacing"
  [music]="pc assets $pacing"
  [scenes]="pc assets vga music $pacing"
  [frame]="pc assets vga music scenes $pacing"
  [audio]="pc io"
  [formats/pp20]="pc io assets"
  [formats/pictures]="pc io assets formats/pp20"
  [formats/song]="pc io assets vga music scenes frame audio"
  [formats/archive]="pc io assets formats/pp20 formats/pictures"
  [tools]="pc io assets vga music scenes frame audio formats"
  [host]="pc io assets vga music scenes frame audio formats"
)

# The layer of a file or header below src/: its folder (host/sdl, host/web and host/outputs are of host),
# frame/pacing for the pacing library, or the family of formats/ (formats/pp20, ...), each a library of
# its own.
layer_of() {
  case $1 in
  frame/pacing.*) echo frame/pacing ;;
  formats/*/*) echo "${1%/*}" ;;
  *) echo "${1%%/*}" ;;
  esac
}

allowed() {
  local layer=$1 header=$2 entry
  [ "$(layer_of "$header")" = "$layer" ] && return 0
  for entry in ${below[$layer]}; do
    [ "$entry" = "${header%%/*}" ] || [ "$entry" = "$header" ] || [ "$entry" = "$(layer_of "$header")" ] && return 0
  done
  return 1
}

faults=0
fault() {
  echo "$1"
  faults=$((faults + 1))
}

while IFS= read -r -d '' file; do
  relative=${file#"$root"/src/}
  folder=${relative%%/*}
  layer=$(layer_of "$relative")
  if [ -z "${below[$layer]+known}" ]; then
    fault "$relative: folder $folder has no place in the layer order (add it to scripts/check-layers.sh)"
    continue
  fi
  while IFS= read -r header; do
    allowed "$layer" "$header" ||
      fault "$relative: includes $header, but $layer may include only its own headers and: ${below[$layer]:-nothing else}"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_0-9]*\/[^"]*\)".*/\1/p' "$file")
done < <(find "$root/src" -mindepth 2 \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "$faults" -gt 0 ]; then
  echo "$faults fault(s) in the layer order"
  exit 1
fi
echo "every include of src/ keeps the layer order"
