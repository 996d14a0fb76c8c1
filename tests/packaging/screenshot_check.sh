#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream screenshot that packaging/screenshot.sh takes of the built-in show is its title picture:
# a 320 x 200 frame in many colours, not the blank screen between two scenes.
#   screenshot_check.sh SCREENSHOT_SH HDEMO
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$1" "$2" "$scratch/hdemo-title.png"
read -r size colours < <(identify -format '%wx%h %k\n' "$scratch/hdemo-title.png")
[ "$size" = 320x200 ] || { echo "the screenshot is $size, not the show's 320x200." >&2; exit 1; }
[ "$colours" -gt 16 ] || { echo "the screenshot has $colours colours: not the title picture." >&2; exit 1; }
