#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the realtime host in a window on a virtual X display (needs Xvfb and xvfb-run):
#   - over a run of SECONDS (default 60) of virtual time, the show's virtual time and the wall clock stay
#     within one retrace of each other, measured by when the frame files of every 70th retrace appear,
#     against the median offset between the two clocks: no file may come early, and at most one in ten
#     late (a file queued behind a slow flush of a busy disk appears late while the show keeps time; a
#     show that stalls or runs slow makes most of them late). A run that fails this is run once more, so
#     that one burst of load on a shared machine does not fail the check, and a real fault still does;
#   - while the show holds a picture, the process uses less than 5 % of one core (the median of the
#     seconds from 5 s to 25 s, a stretch of the show that is mostly holds);
#   - the window, seen on a white screen, is 4:3 (its picture area fills it at the size it opens with);
#   - at most one line (no audio device, where there is none) reaches standard error.
# Usage: tests/host/realtime_check.sh HDEMO [SECONDS [FOLDER]]; the screenshot is kept in FOLDER if given.
set -euo pipefail

if [ -z "${INSIDE_XVFB:-}" ]; then
  export INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -wr" "$0" "$@"
fi

hdemo=$(realpath "$1")
seconds=${2:-60}
keep=${3:+$(realpath "$3")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# One run of the show: sets cpu_percent, worst (largest drift from the median offset), late (files over
# one retrace late), early (files over one retrace early), files and frames (the last retrace).
run_once() {
  rm -rf frames messages.txt screen.png
  "$hdemo" --duration "$((seconds + 1))" --frames frames --every 70 2>messages.txt &
  pid=$!

  # CPU time of the process in each second from 5 s to 25 s of the show, from when the frame of retrace
  # 350 is written, however long the window took to open. Most of that stretch of the show is holds,
  # with a dissolve or an animation between them, so the median second is a second of a hold.
  ticks_per_second=$(getconf CLK_TCK)
  cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  until [ -e frames/frame_000350.png ]; do
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: hdemo ended before 5 s of the show: $(cat messages.txt)"; exit 1; }
    sleep 0.05
  done
  samples=()
  previous_ticks=$(cpu_ticks)
  previous_wall=$(date +%s.%N)
  for _ in $(seq 20); do
    sleep 1
    ticks=$(cpu_ticks)
    wall=$(date +%s.%N)
    samples+=("$(awk -v c="$((ticks - previous_ticks))" -v t="$ticks_per_second" -v a="$previous_wall" -v b="$wall" \
      'BEGIN { printf "%.2f", 100 * c / t / (b - a) }')")
    previous_ticks=$ticks
    previous_wall=$wall
  done
  import -window root screen.png

  wait "$pid"

  cpu_percent=$(printf '%s\n' "${samples[@]}" | sort -g | awk '{ o[NR] = $1 } END { printf "%.2f", (o[NR / 2] + o[NR / 2 + 1]) / 2 }')

  # Retrace n starts at n * 359200 / 25175000 s of virtual time; each file's offset is its wall time less
  # that, and each is judged against the median offset.
  offsets=$(for f in frames/frame_*.png; do
              n=${f##*_}; n=${n%.png}
              echo "$((10#$n)) $(stat -c %.9Y "$f")"
            done | sort -n | awk '{ printf "%d %.9f\n", $1, $2 - $1 * 359200 / 25175000 }')
  median=$(cut -d' ' -f2 <<<"$offsets" | sort -g | awk '{ o[NR] = $1 }
    END { print NR % 2 ? o[(NR + 1) / 2] : (o[NR / 2] + o[NR / 2 + 1]) / 2 }')
  read -r worst late early files frames < <(awk -v m="$median" -v retrace="$retrace_seconds" '
    { d = $2 - m; if (d > retrace) late++; if (d < -retrace) early++; if (d < 0) d = -d; if (d > worst) worst = d }
    END { printf "%.4f %d %d %d %d\n", worst, late, early, NR, $1 }' <<<"$offsets")
}

retrace_seconds=$(awk 'BEGIN { printf "%.6f", 359200 / 25175000 }')
drift_fails() { [ "$early" -gt 0 ] || [ $((late * 10)) -gt "$files" ]; }
run_once
if drift_fails; then
  echo "first run: largest drift ${worst} s, ${late} of ${files} frame files late, ${early} early; running once more"
  run_once
fi

window=$(convert screen.png -trim -format "%w %h" info:)
[ -n "$keep" ] && cp screen.png "$keep/realtime_screen.png"

echo "window on screen: ${window/ /x}; frames up to retrace $frames;" \
     "largest drift between virtual time and wall clock: ${worst} s (one retrace is 0.0143 s)," \
     "${late} of ${files} frame files late, ${early} early;" \
     "CPU use during holds: ${cpu_percent} % of one core"

fail=0
drift_fails && { echo "FAIL: the show and the wall clock drift apart by one retrace or more"; fail=1; }
awk -v c="$cpu_percent" 'BEGIN { exit !(c < 5) }' || { echo "FAIL: holds use 5 % of a core or more"; fail=1; }
read -r width height <<<"$window"
[ $((width * 3)) -eq $((height * 4)) ] || { echo "FAIL: the window is not 4:3"; fail=1; }
# Without an audio device hdemo says so in one sentence; nothing else may reach standard error.
[ "$(wc -l <messages.txt)" -le 1 ] || { echo "FAIL: more than one line on standard error:"; cat messages.txt; fail=1; }
exit $fail
