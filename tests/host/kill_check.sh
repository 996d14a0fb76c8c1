#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SIGKILL in the middle of writing an output never leaves a partial file under the output's name: hdemo
# writing frames, WAV, DRO, VGM (and video, when it takes --video and ffmpeg is there), and hdemo-tool
# writing an archive and a crunched stream. Each command is killed at a few moments: early, the moment
# its temporary file (".NAME.XXXXXX" beside the output) appears, and a little after. What is then found
# under the output's name must be missing or the same, byte for byte, as an uninterrupted run gives.
# Usage: kill_check.sh HDEMO HDEMO_TOOL SONG.txt (a song text, for a show with music)
set -uo pipefail

hdemo=$(realpath "$1")
tool=$(realpath "$2")
song=$(realpath "$3")
# shellcheck source=tests/shell_check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell_check.sh"
enter_scratch_folder

# Waits up to 20 s for a file matching the pattern, looking as often as it can (a small file is
# written and renamed within milliseconds); true when one appeared.
appears() {
  local pattern=$1 until=$((SECONDS + 20))
  while [ "$SECONDS" -lt "$until" ]; do
    compgen -G "$pattern" >/dev/null && return 0
  done
  return 1
}

# check NAME REFERENCE PATH: PATH (a file, or a folder whose files are checked one by one) holds
# nothing that differs from the reference of an uninterrupted run.
check() {
  local name=$1 reference=$2 path=$3
  if [ -d "$reference" ]; then
    for file in "$path"/*; do
      [ -e "$file" ] || continue
      cmp -s "$file" "$reference/$(basename "$file")" || fail "$name: $(basename "$file") is not whole"
    done
  elif [ -e "$path" ]; then
    cmp -s "$path" "$reference" || fail "$name: $path is there but not whole"
  fi
}

# kill_at NAME OUTPUT TEMPORARY-PATTERN COMMAND...: runs the command once to completion for the
# reference, then kills it at each moment and checks what is left under OUTPUT. A temporary file still
# there after the kill shows that the kill came in the middle of a write.
kill_at() {
  local name=$1 output=$2 temporary=$3
  shift 3
  rm -rf "$output"
  "$@" >/dev/null 2>&1 || { fail "$name: the uninterrupted run failed: $*"; return; }
  [ -e "$output" ] || { fail "$name: the uninterrupted run wrote no $output"; return; }
  mv "$output" reference
  local mid_write=0
  for moment in early temporary temporary temporary after; do
    rm -rf "$output"
    # shellcheck disable=SC2086
    rm -f $temporary
    [ "$name" = frames ] && mkdir -p "$output"
    "$@" >/dev/null 2>&1 &
    local pid=$!
    case $moment in
      early) sleep 0.05 ;;
      temporary) appears "$temporary" ;;
      after) appears "$temporary" && sleep 0.003 ;;
    esac
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    compgen -G "$temporary" >/dev/null && mid_write=$((mid_write + 1))
    check "$name (killed $moment)" reference "$output"
  done
  # Whether a kill lands inside a write depends on how fast the machine is; a run where none did says so
  # but still checked every moment.
  [ "$mid_write" -gt 0 ] || echo "note: $name: no kill came in the middle of a write on this run"
  # shellcheck disable=SC2086
  rm -rf reference "$output" $temporary
}

# A show of the title song alone, so that there is music to write. The sound files are written whole at
# the end of the run, so a long run makes long writes.
"$tool" song compile "$song" -o SONGTIT.AWS >/dev/null || fail "cannot compile $song"
printf 'SONGTIT.AWS SONGTIT.AWS\n' >songs.manifest
"$tool" archive build songs.manifest songs.dat >/dev/null || fail "cannot build the archive of the song"
kill_at wav out.wav ".out.wav.*" "$hdemo" --headless --duration 30 --wav out.wav songs.dat
kill_at dro out.dro ".out.dro.*" "$hdemo" --headless --duration 10000 --dro out.dro songs.dat
kill_at vgm out.vgm ".out.vgm.*" "$hdemo" --headless --duration 10000 --vgm out.vgm songs.dat
kill_at frames frames "frames/.frame_*" "$hdemo" --headless --duration 3 --frames frames songs.dat
if "$hdemo" --help | grep -q -- "--video" && command -v ffmpeg >/dev/null; then
  kill_at video out.mkv ".out.mkv.*" "$hdemo" --headless --duration 10 --video out.mkv songs.dat
else
  echo "skipped: video (hdemo without --video, or no ffmpeg)"
fi

# hdemo-tool: an archive of a large member, and a crunched stream of a large file.
head -c 40000000 /dev/urandom >member.bin
printf 'BIG.BIN member.bin\n' >archive.manifest
kill_at archive out.dat ".out.dat.*" "$tool" archive build archive.manifest out.dat
seq 1 400000 >text.txt
kill_at crunch out.pp ".out.pp.*" "$tool" pp20 crunch --preset fast text.txt out.pp

[ "$failures" -eq 0 ] && echo "every output killed mid-write was missing or whole"
exit $((failures > 0))
