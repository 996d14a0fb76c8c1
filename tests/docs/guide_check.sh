#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every shell block of docs/making-a-show.md, in order, in a scratch folder holding the pictures the
# guide says it starts from, with the built programs on the PATH. A block must succeed; a block followed
# by a text block must print exactly that text (it may fail, as the guide's mistakes do). A block that
# opens the show in a window is let play for a few seconds under SDL's dummy drivers.
#   guide_check.sh GUIDE.md BIN_DIR...
set -uo pipefail
guide=$(realpath "$1")
shift
for dir in "$@"; do PATH=$(realpath "$dir"):$PATH; done
export PATH SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1

# An indexed PNG of W x H in K colours, colour 0 black: a packed picture made of raw bytes, taken out.
picture() {  # width height colours out.png
  LC_ALL=C awk -v w="$1" -v h="$2" -v k="$3" 'BEGIN {
    for (y = 0; y < h; y++) for (x = 0; x < w; x++) printf "%c", int(x / 8 + y / 5) % k
    printf "%c%c", 0, 0
    for (i = 0; i < k; i++) printf "%c%c%c", (i * 5) % 64, (i * 11) % 64, (i * 17) % 64 }' >picture.raw &&
    hdemo-tool pp20 crunch --preset fast picture.raw picture.pp >/dev/null &&
    hdemo-tool picture extract --width "$1" --colours "$3" picture.pp "$4" >/dev/null &&
    rm picture.raw picture.pp
}
mkdir pictures
picture 320 200 256 pictures/town.png && picture 128 184 32 pictures/hexe.png &&
  picture 320 48 32 pictures/title.png && picture 320 200 32 pictures/page.png &&
  picture 320 60 32 pictures/title-tall.png || exit 1

# The blocks, numbered in order: N.sh, and N.out for a text block right after it.
mkdir .blocks
awk -v dir=.blocks '
  /^```sh$/ { n++; file = dir "/" n ".sh"; inside = 1; next }
  /^```text$/ && last_closed == NR - 1 && n { file = dir "/" n ".out"; inside = 1; next }
  /^```/ && inside { inside = 0; last_closed = NR; next }
  inside { print > file }' "$guide"

failures=0
for block in $(ls .blocks/*.sh | sort -t/ -k2 -n); do
  expected=${block%.sh}.out
  first=$(head -n 1 "$block")
  if [[ $first == "hdemo "* && $first != *--headless* ]]; then
    timeout 5 bash -e "$block" >.output 2>&1
    status=$?
    [ $status -eq 124 ] || { echo "the window did not stay open ($status): $first" >&2; cat .output >&2; failures=$((failures + 1)); }
    continue
  fi
  timeout 300 bash -e "$block" >.output 2>&1
  status=$?
  if [ -f "$expected" ]; then
    diff -u "$expected" .output >&2 || { echo "the block starting \"$first\" prints other text than the guide shows" >&2; failures=$((failures + 1)); }
  elif [ $status -ne 0 ]; then
    echo "the block starting \"$first\" failed ($status):" >&2
    cat .output >&2
    failures=$((failures + 1))
  fi
done
[ -s MYSHOW.DAT ] && [ -s sheet.png ] && [ -n "$(ls look 2>/dev/null)" ] || { echo "the guide's show, sheet or frames were not made" >&2; failures=$((failures + 1)); }
[ $failures -eq 0 ]
