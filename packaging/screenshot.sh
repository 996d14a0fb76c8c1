#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshot that AppStream names from the show's own frames: the title picture, as it stands
# on the screen the retrace before its scene (scene_titel) ends in a headless pass of the built-in show.
#   screenshot.sh HDEMO OUT.png
set -euo pipefail
hdemo=$1 out=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$hdemo" --headless --passes 1 --opl none --trace "$scratch/trace.txt" >/dev/null
retrace=$(awk -F'\t' '$5 == "end" && $6 == "scene_titel" { print $1 - 1; exit }' "$scratch/trace.txt")
[ -n "$retrace" ] || { echo "screenshot.sh: the show played by $hdemo has no title scene to take." >&2; exit 1; }
"$hdemo" --headless --opl none --duration $((retrace / 70 + 2)) --frames "$scratch/frames" --at "$retrace" >/dev/null
mv "$scratch"/frames/frame_*.png "$out.part"
mv "$out.part" "$out"
