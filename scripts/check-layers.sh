#!/usr/bin/env bash
# The layer order of src/: each folder includes only its own headers and those of the folders below it.
# Pacing (frame/pacing.h and .cpp) is a library of its own that sits on pc/ alone, below vga/, music/
# and scenes/, which use it: it is the one part of frame/ that a layer below frame/ may include. The
# show's code (assets, vga, music, scenes, frame) reaches the PC through pc/services.h: it neither
# includes pc/machine.h nor names the machine.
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
show_folders=" assets vga music scenes frame "

# The layer of a file or header below src/: its folder, frame/pacing for the pacing library, or the
# family of formats/ (formats/pp20, ...), each a library of its own.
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
  show=false
  [[ $show_folders == *" $folder "* ]] && show=true
  while IFS= read -r header; do
    if [ "$header" = "pc/machine.h" ] && $show; then
      fault "$relative: includes pc/machine.h; the show's code reaches the PC through pc/services.h"
    elif ! allowed "$layer" "$header"; then
      fault "$relative: includes $header, but $layer may include only its own headers and: ${below[$layer]:-nothing else}"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_0-9]*\/[^"]*\)".*/\1/p' "$file")
  # Code, not comments, that names the machine or its current-machine call.
  if $show && sed 's://.*$::' "$file" | grep -qE '\bMachine[A-Za-z]*\b|\bmachine[[:space:]]*\('; then
    fault "$relative: names the machine; the show's code reaches the PC through pc/services.h"
  fi
done < <(find "$root/src" -mindepth 2 \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "$faults" -gt 0 ]; then
  echo "$faults fault(s) in the layer order"
  exit 1
fi
echo "every include of src/ keeps the layer order, and the show's code does not see the machine"
