#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks each --look on a screenshot of the window on a virtual X display (needs Xvfb, xvfb-run,
# xwininfo, xprop, libXtst and ImageMagick), against the frame file of the same moment: the built-in show from its second
# step, while it holds a picture of 256 colours (from retrace 232 on, paused there by Enter):
#   - sharp is the frame in whole nearest-neighbour blocks, exactly its colours;
#   - scanlines is the same but for the last output row of each source row, at half brightness;
#   - smooth is the same as sharp except beside an edge between two differing blocks, where each colour
#     lies between those of the blocks around it; and some pixels there differ (the window's 720 rows are
#     not a whole multiple of 200);
#   - F9 in a window started sharp turns it smooth, and the title names the look for a moment only.
# Usage: tests/host/look_check.sh HDEMO
set -euo pipefail

if [ -z "${INSIDE_XVFB:-}" ]; then
  export INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -wr" "$0" "$@"
fi
hdemo=$(realpath "$1")
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

# Starts a window of hdemo with these options, from the second step, paused by Enter at 7 s, in the
# hold: it shows the hold's picture from retrace 232 until it is stopped. Returns once the frame of
# retrace 480 is written, seconds after that picture went to the screen (a frame is drawn once its sound
# is heard, under a tenth of a second after it was made), with the window's id in $window.
start_window() {
  rm -rf shown
  # The display libraries keep allocations to the end, which a leak check would report.
  SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$hdemo" "$@" --start-step 2 --keys enter@7 --duration 100 --frames shown --at 480 2>messages.txt &
  pid=$!
  until [ -e shown/frame_000480.png ]; do
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: hdemo $* ended before retrace 480: $(cat messages.txt)"; exit 1; }
    sleep 0.05
  done
  window=$(xwininfo -root -tree | awk '/"hdemo/ { print $1; exit }')
  [ -n "$window" ] || { echo "FAIL: no window of hdemo's for $*"; exit 1; }
}

# Ends the window with SIGINT, which it says it was stopped by.
stop_window() {
  kill -INT "$pid" || true
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 130 ] || { echo "FAIL: SIGINT ended hdemo with the status $status: $(cat messages.txt)"; exit 1; }
}

"$hdemo" --headless --start-step 2 --duration 8 --frames frames --at 480
convert frames/frame_000480.png frame.ppm
for look in sharp smooth scanlines; do
  start_window --look "$look"
  import -window "$window" "$look.png"
  convert "$look.png" "$look.ppm"
  stop_window
done

# F9 in a window started sharp: the next look, smooth, named in the title for a moment. The key is sent
# through the XTest extension with the pointer over the window, which has the focus then.
start_window
read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
  END { print x + 100, y + 100 }')
python3 - "$x" "$y" <<'PRESS'
import ctypes, sys
x11, xtest = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
display = x11.XOpenDisplay(None)
f9 = x11.XKeysymToKeycode(display, 0xFFC6)
xtest.XTestFakeMotionEvent(display, -1, int(sys.argv[1]), int(sys.argv[2]), 0)
xtest.XTestFakeKeyEvent(display, f9, 1, 0)
xtest.XTestFakeKeyEvent(display, f9, 0, 0)
x11.XFlush(display)
PRESS
# The window is drawn in the new look before its title names it.
limit=$((SECONDS + 30))
until title=$(xprop -id "$window" WM_NAME) && [[ $title == *"smooth look"* ]]; do
  [ "$SECONDS" -lt "$limit" ] || { echo "FAIL: after F9 the title is $title"; exit 1; }
  sleep 0.05
done
named_by=$(date +%s%3N)  # the look was named by then
import -window "$window" f9.png
convert f9.png f9.ppm
# Each look seen in the title later than three seconds after it was named proves it stayed that long.
while
  looked_at=$(date +%s%3N)
  title=$(xprop -id "$window" WM_NAME) || { echo "FAIL: the window went while its title named the look"; exit 1; }
  [[ $title == *look* ]]
do
  [ $((looked_at - named_by)) -le 3000 ] ||
    { echo "FAIL: three seconds after it named the look the title is still $title"; exit 1; }
  sleep 0.05
done
stop_window

python3 - <<'CHECK'
import sys

def ppm(name):
    data = open(name, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return width, height, [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                           for y in range(height)]

_, _, frame = ppm("frame.ppm")
failures = []
for look, shot_file in (("sharp", "sharp"), ("smooth", "smooth"), ("scanlines", "scanlines"), ("smooth", "f9")):
    width, height, shot = ppm(shot_file + ".ppm")
    # The largest 4:3 area centred in the window, as the presenter places the picture.
    w, h = width, height
    if w * 3 > h * 4:
        w = (h * 4 + 1) // 3
    else:
        h = (w * 3 + 2) // 4
    left, top = (width - w) // 2, (height - h) // 2
    source_x = [(2 * x + 1) * 320 // (2 * w) for x in range(w)]
    source_y = [(2 * y + 1) * 200 // (2 * h) for y in range(h)]
    sharp = [[frame[source_y[y]][source_x[x]] for x in range(w)] for y in range(h)]
    picture = [row[left:left + w] for row in shot[top:top + h]]
    wrong, blended = 0, 0
    for y in range(h):
        dark = (look == "scanlines" and y > 0 and source_y[y - 1] == source_y[y] and
                (y + 1 == h or source_y[y + 1] != source_y[y]))
        for x in range(w):
            seen, want = picture[y][x], sharp[y][x]
            if dark:
                want = tuple(c >> 1 for c in want)
            if seen == want:
                continue
            if look == "smooth":
                around = [sharp[j][i] for j in range(max(0, y - 1), min(h, y + 2))
                          for i in range(max(0, x - 1), min(w, x + 2))]
                if any(c != want for c in around) and all(
                        min(c[k] for c in around) <= seen[k] <= max(c[k] for c in around) for k in range(3)):
                    blended += 1
                    continue
            wrong += 1
    print(f"{shot_file}: {w} x {h} picture, {wrong} pixels wrong, {blended} blended at edges")
    if wrong:
        failures.append(f"{shot_file}: {wrong} pixels are not what {look} makes of the frame")
    if look == "smooth" and not blended:
        failures.append(f"{shot_file}: no edge is blended")
for failure in failures:
    print("FAIL: " + failure)
sys.exit(1 if failures else 0)
CHECK
