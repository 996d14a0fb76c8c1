#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory of long headless runs: hdemo writes WAV, DRO, VGM and a video as it goes, so a run of
# 60 virtual minutes must keep within a few MB of a 1-minute run's peak. A script run by hand (an hour of
# show takes some minutes to encode): scripts/memory-check.sh HDEMO [VIDEO_EXTENSION [MINUTES]]
# The video is .mp4 at scale 1 by default, the quickest to encode; .mkv checks the lossless path.
set -euo pipefail

hdemo=$(realpath "$1")
extension=${2:-mp4}
minutes=${3:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Peak resident memory of hdemo itself (ffmpeg is a process of its own), in kB, for a run of SECONDS.
peak_kb() {
  local seconds=$1 scale=()
  [ "$extension" = mp4 ] && scale=(--video-scale 1)
  "$hdemo" --headless --duration "$seconds" --wav run.wav --dro run.dro --vgm run.vgm \
    --video "run.$extension" "${scale[@]}" 2>/dev/null &
  local pid=$! peak=0 now
  while kill -0 "$pid" 2>/dev/null; do
    now=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$now" ] && peak=$now
    sleep 0.5
  done
  wait "$pid"
  echo "$peak"
}

short=$(peak_kb 60)
echo "1 virtual minute: peak resident memory ${short} kB"
long=$(peak_kb $((minutes * 60)))
echo "$minutes virtual minutes: peak resident memory ${long} kB ($(du -sh . | cut -f1) written)"
growth=$((long - short))
echo "growth: ${growth} kB"
[ "$growth" -lt 4096 ] || { echo "FAIL: resident memory grew by 4 MB or more"; exit 1; }
echo "resident memory stays flat"
