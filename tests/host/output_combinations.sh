#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every combination of a run's outputs (WAV, DRO, VGM, video, frames, trace), with each emulator of the
# music: no run fails, and each file is byte for byte the one that a run writing that output alone
# writes. The window host with a sound device playing joins in on a virtual X display, where xvfb-run is
# installed. The video is left out when ffmpeg is not installed. Each says so when it is left out.
# Usage: output_combinations.sh HDEMO [SECONDS]
set -uo pipefail

hdemo=$(realpath "$1")
seconds=${2:-2}
# shellcheck source=tests/shell_check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell_check.sh"
enter_scratch_folder

outputs=(wav dro vgm video frames trace)
if ! command -v ffmpeg >/dev/null; then
  echo "ffmpeg is not installed: the video is left out of the combinations"
  outputs=(wav dro vgm frames trace)
fi

# The options that write output NAME into folder DIR.
options_for() {
  case $1 in
    wav) echo "--wav $2/out.wav" ;;
    dro) echo "--dro $2/out.dro" ;;
    vgm) echo "--vgm $2/out.vgm" ;;
    video) echo "--video $2/out.mkv" ;;
    frames) echo "--frames $2/frames --every 9" ;;
    trace) echo "--trace $2/out.tsv" ;;
  esac
}
file_of() {
  case $1 in
    wav) echo out.wav ;; dro) echo out.dro ;; vgm) echo out.vgm ;; video) echo out.mkv ;;
    frames) echo frames ;; trace) echo out.tsv ;;
  esac
}

# run DIR HOST-OPTIONS OUTPUT...: one run writing these outputs into DIR.
run() {
  local dir=$1 host=$2
  shift 2
  mkdir -p "$dir"
  local args=""
  for output in "$@"; do args="$args $(options_for "$output" "$dir")"; done
  # shellcheck disable=SC2086
  timeout 300 "$hdemo" $host --duration "$seconds" $args >"$dir/log.txt" 2>&1 ||
    fail "$host with $* exited with $?: $(tail -2 "$dir/log.txt")"
}

n=${#outputs[@]}
for opl in nuked mame dosbox; do
  for output in "${outputs[@]}"; do run "alone/$opl/$output" "--headless --opl $opl" "$output"; done
  # The combinations of two or more outputs, two runs at a time.
  for ((mask = 1; mask < (1 << n); mask++)); do
    chosen=()
    for ((i = 0; i < n; i++)); do ((mask & (1 << i))) && chosen+=("${outputs[i]}"); done
    [ "${#chosen[@]}" -ge 2 ] || continue
    run "together/$opl/$mask" "--headless --opl $opl" "${chosen[@]}" &
    [ $((mask % 2)) -eq 0 ] && wait
  done
  wait
  for dir in together/"$opl"/*; do
    mask=${dir##*/}
    for ((i = 0; i < n; i++)); do
      ((mask & (1 << i))) || continue
      name=$(file_of "${outputs[i]}")
      diff -r "alone/$opl/${outputs[i]}/$name" "$dir/$name" >/dev/null ||
        fail "--opl $opl: ${outputs[i]} written beside $(find "$dir" -mindepth 1 -maxdepth 1 ! -name log.txt -printf '%f\n' | sort | tr '\n' ' ')differs from it alone"
    done
  done
done

# Two emulations side by side corrupted each other within seconds of music, which short runs do not
# reach: the WAV beside the video over a longer run, against the WAV alone.
if command -v ffmpeg >/dev/null; then
  for opl in mame dosbox; do
    mkdir -p "long/$opl"
    timeout 300 "$hdemo" --headless --opl "$opl" --duration 12 --wav "long/$opl/alone.wav" >/dev/null 2>&1 &&
      timeout 300 "$hdemo" --headless --opl "$opl" --duration 12 --wav "long/$opl/out.wav" \
        --video "long/$opl/out.mkv" >/dev/null 2>&1 || fail "the 12 s runs with --opl $opl failed"
    cmp -s "long/$opl/alone.wav" "long/$opl/out.wav" || fail "--opl $opl: 12 s of WAV beside the video differ from it alone"
  done
fi

# The window host, with SDL's dummy sound device playing, writes the same files as the headless one, and
# makes one emulator of the chip for the device and every file; without a device it writes the same.
window_outputs=(wav dro trace)
# window DIR DRIVER OPL: a run of the window host into DIR with SDL's sound driver DRIVER.
window() {
  local dir=$1 driver=$2 opl=$3 args=""
  mkdir -p "$dir"
  for output in "${window_outputs[@]}"; do args="$args $(options_for "$output" "$dir")"; done
  # The display and sound libraries keep allocations to the end, which a leak check would report; the
  # headless runs check this program's own.
  # shellcheck disable=SC2086
  xvfb-run -a env SDL_AUDIODRIVER="$driver" HDEMO_STATISTICS=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" timeout 60 "$hdemo" --opl "$opl" \
    --duration "$seconds" $args >"$dir/log.txt" 2>&1 || fail "the window host with --opl $opl and $driver sound failed"
  grep -q ', 1 emulators of the chip made' "$dir/log.txt" ||
    fail "--opl $opl: the window host with $driver sound made other than one emulator: $(grep statistics "$dir/log.txt")"
  for output in "${window_outputs[@]}"; do
    name=$(file_of "$output")
    cmp -s "alone/$opl/$output/$name" "$dir/$name" ||
      fail "--opl $opl: the window host's $output, with $driver sound, differs from the headless one"
  done
}
if command -v xvfb-run >/dev/null; then
  for opl in nuked mame dosbox; do window "window/$opl" dummy "$opl"; done
  window window/no-device no-such-driver nuked
  grep -q 'no audio device' window/no-device/log.txt || fail "the window host did not say it found no audio device"
else
  echo "xvfb-run is not installed: the window host with a device is skipped"
fi

[ "$failures" -eq 0 ] && echo "every combination of outputs wrote the files each writes alone"
exit $((failures > 0))
