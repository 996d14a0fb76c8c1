#!/usr/bin/env bash
# The layer order of src/: each folder includes only its own headers and those of the folders below it.
# The show's code (assets, vga, music, scenes, frame) reaches the PC through pc/services.h and never
# includes pc/machine.h; pacing (frame/pacing.h) is the one header of frame/ that the layers below it use.
# Usage: check-layers.sh [ROOT]; prints every include out of order and exits 1 if there is one.
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# What each folder may include besides itself: folders, or single headers as folder/file.h.
declare -A below=(
  [pc]=""
  [io]=""
  [assets]="pc"
  [vga]="pc assets frame/pacing.h"
  [music]="pc assets frame/pacing.h"
  [scenes]="pc assets vga music frame/pacing.h"
  [frame]="pc assets vga music scenes"
  [audio]="pc io"
  [formats]="pc io assets vga music scenes frame audio"
  [tools]="pc io assets vga music scenes frame audio formats"
  [host]="pc io assets vga music scenes frame audio formats"
)
show_folders=" assets vga music scenes frame "

allowed() {
  local folder=$1 header=$2 entry
  [ "${header%%/*}" = "$folder" ] && return 0
  for entry in ${below[$folder]}; do
    [ "$entry" = "${header%%/*}" ] || [ "$entry" = "$header" ] && return 0
  done
  return 1
}

faults=0
while IFS= read -r -d '' file; do
  relative=${file#"$root"/src/}
  folder=${relative%%/*}
  if [ -z "${below[$folder]+known}" ]; then
    echo "$relative: folder $folder has no place in the layer order (add it to scripts/check-layers.sh)"
    faults=$((faults + 1))
    continue
  fi
  while IFS= read -r header; do
    if [ "$header" = "pc/machine.h" ] && [[ $show_folders == *" $folder "* ]]; then
      echo "$relative: includes pc/machine.h; the show's code reaches the PC through pc/services.h"
      faults=$((faults + 1))
    elif ! allowed "$folder" "$header"; then
      echo "$relative: includes $header, but $folder may include only $folder/ and: ${below[$folder]:-nothing else}"
      faults=$((faults + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_0-9]*\/[^"]*\)".*/\1/p' "$file")
done < <(find "$root/src" -mindepth 2 \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) out of layer order"
  exit 1
fi
echo "every include of src/ keeps the layer order"
