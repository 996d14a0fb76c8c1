#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/av_lag.sh [SECONDS]: how far the sound lags the picture in the realtime host, end to end. The
# default show built into hdemo plays in a window on a virtual X display for SECONDS (default: one pass)
# into a null sink of a PulseAudio server of the script's own, with the default emulator and speed.
# What leaves the sound server is recorded from the sink's monitor, each block stamped with the system's
# monotonic clock as it arrives; hdemo stamps each frame it presents with the same clock
# (HDEMO_PRESENT_LOG). The same run headless gives the music in virtual time (--wav). Each two seconds
# of that music are found in what was heard by matching their loudness millisecond by millisecond, so
# that both the moment it was heard and the moment its picture was presented are known; the lag is the
# one less the other. The script prints it for each window, then the median and spread. Positive: the
# sound comes after its picture. Windows where no frame was presented within half a second are skipped.
#
#   HDEMO   the program (default: build/src/host/hdemo)
set -euo pipefail

if [ $# -gt 1 ] || { [ $# -eq 1 ] && ! [[ $1 =~ ^[0-9]+$ ]]; }; then
  echo "usage: scripts/av_lag.sh [SECONDS]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
hdemo=$(realpath "${HDEMO:-$root/build/src/host/hdemo}")
if [ -z "${INSIDE_XVFB:-}" ]; then
  export INSIDE_XVFB=1 HDEMO="$hdemo"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
length=(--passes 1)
[ $# -eq 1 ] && length=(--duration "$1")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # an empty folder: the built-in show, not a HDEMO.DAT lying about
# shellcheck source=scripts/null_sink.sh
source "$root/scripts/null_sink.sh"
start_null_sink "$work" lag
recorder=
trap '[ -z "$recorder" ] || kill "$recorder" 2>/dev/null; kill "$null_sink_server" 2>/dev/null;
  wait "$null_sink_server" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM  # through the EXIT trap, which ends the sound server and the recording
mkfifo heard.fifo

"$hdemo" --headless "${length[@]}" --wav reference.wav

# The monitor in blocks of 5 ms; each read is stamped as it arrives.
python3 -c '
import sys, time
out, stamps = open("heard.raw", "wb"), open("heard_stamps.txt", "w")
total = 0
while True:
    block = sys.stdin.buffer.read1(65536)
    if not block:
        break
    now = time.monotonic_ns()
    out.write(block)
    total += len(block)
    stamps.write(f"{now} {total // 2}\n")
' <heard.fifo &
stamping=$!
parec -d lag.monitor --raw --format=s16le --rate=48000 --channels=1 --latency-msec=5 >heard.fifo &
recorder=$!
sleep 1
HDEMO_PRESENT_LOG=presented.txt "$hdemo" "${length[@]}" 2>messages.txt || {
  cat messages.txt >&2
  exit 1
}
sleep 0.5
kill "$recorder" 2>/dev/null || true
recorder=
wait "$stamping"  # it ends when the recording does

python3 - <<'ANALYSIS'
import array, operator, statistics, wave

RETRACE_RATE = 25_175_000 / 359_200
HEARD_RATE = 48_000
WINDOW = 2000     # milliseconds of sound matched at a time
FARTHEST = 1000   # milliseconds the sound may be off from where the picture puts it, either way
COARSE = 10       # milliseconds a step of the first, rough search

def envelope(samples, rate, step_ms=1):
    # The mean level of each step.
    out, step = [], rate * step_ms / 1000
    for k in range(int(len(samples) / step)):
        block = samples[int(k * step):int((k + 1) * step)]
        out.append(sum(map(abs, block)) / len(block))
    return out

def best_shift(reference, heard, start, length, shifts):
    # Of these shifts of `heard` against reference[start:start + length], the one that matches best.
    part = reference[start:start + length]
    mean = sum(part) / len(part)
    part = [x - mean for x in part]
    scores = [(sum(map(operator.mul, part, heard[start + s:start + s + length])), s)
              for s in shifts if start + s >= 0 and start + s + length <= len(heard)]
    return max(scores)[1] if scores else None

with wave.open("reference.wav") as w:
    reference_rate = w.getframerate()
    reference = array.array("h", w.readframes(w.getnframes()))
heard = array.array("h", open("heard.raw", "rb").read())
# A block arrives after its last sample left the server, never before: the earliest of the stamps less
# the samples before them, over the seconds around a sample, is when sample 0 would have left at that
# rate. Taken over the seconds around it, not over the whole run: the server's rate is a little off the
# monotonic clock's (a few hundredths of a per cent).
starts = {}
for t, n in (line.split() for line in open("heard_stamps.txt")):
    second = int(n) // HEARD_RATE
    starts[second] = min(starts.get(second, float("inf")), int(t) / 1e9 - int(n) / HEARD_RATE)

def heard_start_near(sample):
    second = sample // HEARD_RATE
    return min(starts.get(s, float("inf")) for s in range(second - 2, second + 3))
presented = [(int(t) / 1e9, int(r)) for t, r in (line.split() for line in open("presented.txt"))]
if not presented:
    raise SystemExit("hdemo presented no frame")

def picture_offset(moment):
    # Wall time less virtual time for the frames presented within half a second of the moment: the
    # frame of retrace r shows virtual time (r - 1) / rate on.
    near = [t - (r - 1) / RETRACE_RATE for t, r in presented if abs((r - 1) / RETRACE_RATE - moment) < 0.5]
    return statistics.median(near) if near else None

reference_envelope = envelope(reference, reference_rate)
heard_envelope = envelope(heard, HEARD_RATE)
reference_coarse = envelope(reference, reference_rate, COARSE)
heard_coarse = envelope(heard, HEARD_RATE, COARSE)
# Each window of the music is looked for in what was heard, first roughly as far as FARTHEST either side
# of where the picture of that moment was presented, then to the millisecond. Heard sample 0 is at
# heard_start, as the seconds around the moment put it; the picture of virtual time v was presented at v + picture_offset(v).
lags = []
for start in range(0, len(reference_envelope) - WINDOW, WINDOW):
    moment = (start + WINDOW / 2) / 1000
    offset = picture_offset(moment)
    if offset is None:
        continue
    heard_start = heard_start_near(round((moment + offset - starts[min(starts)]) * HEARD_RATE))
    if heard_start == float("inf"):
        continue
    expected = round((offset - heard_start) * 1000)  # the heard millisecond of virtual millisecond 0
    rough = best_shift(reference_coarse, heard_coarse, start // COARSE, WINDOW // COARSE,
                       range((expected - FARTHEST) // COARSE, (expected + FARTHEST) // COARSE + 1))
    if rough is None:
        continue
    shift = best_shift(reference_envelope, heard_envelope, start, WINDOW,
                       range(rough * COARSE - COARSE, rough * COARSE + COARSE + 1))
    if shift is None:
        continue
    lag = (heard_start + shift / 1000 - offset) * 1000
    lags.append(lag)
    print(f"virtual {moment:7.1f} s: sound after picture {lag:7.2f} ms")
if not lags:
    raise SystemExit("no moment was found in both the sound and the picture")
lags.sort()
quart = statistics.quantiles(lags, n=4) if len(lags) > 1 else [lags[0]] * 3
print(f"lag over {len(lags)} windows of {WINDOW / 1000:g} s: median {statistics.median(lags):.1f} ms, "
      f"quartiles {quart[0]:.1f} to {quart[2]:.1f} ms, range {lags[0]:.1f} to {lags[-1]:.1f} ms "
      f"(one retrace is {1000 / RETRACE_RATE:.2f} ms)")
ANALYSIS
