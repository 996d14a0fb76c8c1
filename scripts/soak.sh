#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/soak.sh MINUTES [ARCHIVE]: the realtime host for MINUTES in a window on a virtual X display, on
# the default show built into hdemo (or on ARCHIVE), at the default speed with the default emulator.
# Samples the resident memory of the process once a minute, then reports the figures hdemo prints at
# its end when HDEMO_STATISTICS is set: passes completed, frames presented, audio underruns after the
# first second, how far the sound device's clock was followed, and the largest gap between virtual
# time and the wall clock. Exits with status 1 when memory grew by 1 MB or more from minute 1 to the
# last, there was an underrun, no pass completed (in a run long enough for one) or the gap reached one
# retrace.
#
#   HDEMO             the program (default: build/src/host/hdemo)
#   SDL_AUDIODRIVER   unset, the sound goes to a sound server of the run's own, PulseAudio with a null
#                     sink, which takes samples by the system's clock as a desktop's sound server does
#                     (needs the Debian package pulseaudio); set, SDL uses that driver as it stands: the
#                     desktop's own sound ("pulseaudio", "pipewire", "alsa"), or "none" for no sound.
#
# The figures measure hdemo only when the machine has a core to spare for it: a machine thread that the
# system keeps waiting shows as a gap. Run other long jobs beside it under nice. Where cyclictest (the
# Debian package rt-tests) is installed, a thread of the same priority as hdemo's measures beside it how
# late the system wakes a sleeping thread, so that a gap can be told from a stall of the machine itself.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ] || ! [[ $1 =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: scripts/soak.sh MINUTES [ARCHIVE]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
hdemo=$(realpath "${HDEMO:-$root/build/src/host/hdemo}")
archive=()
[ $# -eq 2 ] && archive=("$(realpath "$2")")

if [ -z "${INSIDE_XVFB:-}" ]; then
  export INSIDE_XVFB=1 HDEMO="$hdemo"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

minutes=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An empty folder, so that without ARCHIVE the show built into hdemo runs, not a HDEMO.DAT lying about.
cd "$work"
if [ -z "${SDL_AUDIODRIVER:-}" ]; then
  # shellcheck source=scripts/null_sink.sh
  source "$root/scripts/null_sink.sh"
  start_null_sink "$work" soak
  trap 'kill "$null_sink_server" 2>/dev/null; wait "$null_sink_server" 2>/dev/null; rm -rf "$work"' EXIT
fi
HDEMO_STATISTICS=1 "$hdemo" --duration $((minutes * 60 + 30)) "${archive[@]}" 2>messages.txt &
pid=$!
probe=
if command -v cyclictest >/dev/null; then
  # --laptop: leave the processors' sleep states alone, as they are for hdemo.
  cyclictest --laptop --quiet --threads=1 --interval=1000 --duration="$((minutes * 60))" >probe.txt 2>&1 &
  probe=$!
fi

resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0; }
first_kb=0
last_kb=0
last_minute=0
for ((minute = 1; minute <= minutes; ++minute)); do
  sleep 60
  kb=$(resident_kb)
  [ -z "$kb" ] || [ "$kb" -eq 0 ] && break
  [ "$minute" -eq 1 ] && first_kb=$kb
  last_kb=$kb
  last_minute=$minute
  echo "minute $minute: $((kb / 1024)).$(((kb % 1024) * 10 / 1024)) MB resident"
done
status=0
wait "$pid" || status=$?
if [ -n "$probe" ]; then
  wait "$probe" || true
  # The summary line reads "T: 0 (PID) P: 0 I:1000 C: N Min: A Act: B Avg: C Max: MICROSECONDS".
  probe_max=$(sed -nE 's/.*Max: *([0-9]+).*/\1/p' probe.txt | tail -1)
  [ -n "$probe_max" ] && echo "the machine itself: a sleeping thread of hdemo's priority woke up to" \
    "$((probe_max / 1000)).$(((probe_max % 1000) / 100)) ms late (cyclictest)"
fi

statistics=$(grep '^hdemo statistics:' messages.txt || true)
grep -v '^hdemo statistics:' messages.txt >&2 || true
if [ -z "$statistics" ]; then
  echo "FAIL: hdemo ended with status $status without its statistics"
  exit 1
fi
echo "$statistics"
growth_kb=$((last_kb - first_kb))
echo "resident memory from minute 1 to minute $last_minute: $((first_kb / 1024)) MB to $((last_kb / 1024)) MB," \
  "growth $growth_kb kB"

passes=$(sed -E 's/.*: ([0-9]+) passes completed.*/\1/' <<<"$statistics")
underruns=$(sed -E 's/.* ([0-9]+) audio underruns.*/\1/' <<<"$statistics")
gap=$(sed -E 's/.*wall clock ([0-9.]+) s.*/\1/' <<<"$statistics")
fail=0
[ "$status" -eq 0 ] || { echo "FAIL: hdemo exited with status $status"; fail=1; }
[ "$growth_kb" -lt 1024 ] || { echo "FAIL: resident memory grew by 1 MB or more"; fail=1; }
[ "$underruns" -eq 0 ] || { echo "FAIL: the sound ran dry after the first second"; fail=1; }
# A pass of the default show takes a few minutes; a soak of 10 minutes or more must complete one.
[ "$minutes" -lt 10 ] || [ "$passes" -gt 0 ] || { echo "FAIL: no pass completed"; fail=1; }
awk -v g="$gap" 'BEGIN { exit !(g < 359200 / 25175000) }' ||
  { echo "FAIL: virtual time and the wall clock drifted a retrace (0.0143 s) or more apart"; fail=1; }
exit $fail
