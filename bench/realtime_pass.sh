#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The realtime host showing one whole pass of the fixture archive in a window on a virtual X display,
# with the music rendered for SDL's dummy audio device (which takes samples at the real rate): the CPU
# time and the largest resident memory of the process over the pass.
# Usage: bench/realtime_pass.sh HDEMO WRITE_FIXTURE_ARCHIVE (both from a build with -DHDEMO_BENCH=ON).
set -euo pipefail

if [ -z "${INSIDE_XVFB:-}" ]; then
  export INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

hdemo=$(realpath "$1")
writer=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$writer" "$work/HDEMO.DAT"

start=$(date +%s.%N)
SDL_AUDIODRIVER=dummy /usr/bin/time -f "%U %S %M" -o "$work/time.txt" \
  "$hdemo" --passes 1 "$work/HDEMO.DAT" 2>"$work/messages.txt"
end=$(date +%s.%N)
read -r user system max_kb <"$work/time.txt"
awk -v u="$user" -v s="$system" -v a="$start" -v b="$end" -v m="$max_kb" 'BEGIN {
  wall = b - a
  printf "pass of %.1f s wall clock: %.2f s of CPU (%.2f user, %.2f system), %.2f %% of one core; %.1f MB resident at most\n",
         wall, u + s, u, s, 100 * (u + s) / wall, m / 1024 }'
cat "$work/messages.txt" >&2
