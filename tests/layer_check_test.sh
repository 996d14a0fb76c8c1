#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check on a small tree of its own: includes in order pass, and each deliberately wrong include
# fails the check with a line naming the file.
# Usage: layer_check_test.sh CHECK-LAYERS
set -uo pipefail

check=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A tree whose only source is FILE with the one include HEADER.
tree_with() {
  rm -rf "$work/src"
  mkdir -p "$work/src/$(dirname "$1")"
  printf '#include "%s"\n#include <vector>\n' "$2" >"$work/src/$1"
}

refused() {
  if "$check" "$work" >"$work/out.txt" 2>&1; then
    fail "$1 passed the check"
  elif ! grep -q "^$2: " "$work/out.txt"; then
    fail "$1: the report does not name $2: $(cat "$work/out.txt")"
  fi
}

for good in "vga/blitter.cpp vga/blitter.h" "vga/dissolve.cpp frame/pacing.h" "music/opl.cpp pc/services.h" \
  "scenes/face.cpp frame/pacing.h" "frame/program.cpp frame/pacing.h" "frame/pacing.cpp pc/services.h" \
  "frame/program.cpp scenes/face.h" "formats/song/song_render.cpp pc/machine.h" "host/sdl/window.cpp host/shown_picture.h" \
  "tools/main.cpp formats/archive/manifest.h" "formats/archive/member_limits.cpp formats/pictures/nvf_reader.h"; do
  set -- $good
  tree_with "$1" "$2"
  "$check" "$work" >"$work/out.txt" 2>&1 || fail "$1 including $2 was refused: $(cat "$work/out.txt")"
done

# Only frame/pacing.h reaches below frame/, and pacing itself stands on pc/ alone.
for bad in "vga/blitter.cpp host/shown_picture.h" "scenes/face.cpp frame/program.h" "vga/fade.cpp frame/show_state.h" \
  "music/opl.cpp frame/scene_sequence.h" "assets/loaders.cpp frame/pacing.h" "frame/pacing.cpp vga/blitter.h" \
  "frame/pacing.h assets/members.h" "vga/palette.cpp music/opl.h" "music/opl.cpp audio/opl_registers.h" \
  "frame/program.cpp io/png_image.h" "pc/machine.cpp vga/blitter.h" "pc/services.cpp frame/pacing.h" \
  "audio/wav_writer.cpp music/opl.h" "formats/archive/manifest.cpp tools/cli.h" "formats/pp20/pp20_parse.cpp formats/pictures/nvf_reader.h" "formats/archive/manifest.cpp formats/song/song_compiler.h" "tools/cli.cpp host/options.h" \
  "newlayer/thing.cpp pc/services.h"; do
  set -- $bad
  tree_with "$1" "$2"
  refused "$1 including $2" "$1"
done

[ "$failures" -eq 0 ] && echo "the layer check passes ordered includes and refuses every wrong one"
exit $((failures > 0))
