#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Outputs that never destroy a file, and stops that are said: outputs refused at set-up (the archive, a
# file two outputs name, a folder, a WAV that would pass 4 GiB) with nothing touched; a failed run that
# leaves the files already there as they were; SIGINT and SIGTERM that finish every output as a shorter
# file, and a second signal that leaves no temporary file behind (hdemo-tool's too); a symbolic link
# followed, standard output as "-", and a device written as a device; a full disk under the video and
# the WAV. The device and full-disk cases run as root in a private mount namespace with a small tmpfs;
# elsewhere they are skipped, which is said.
# Usage: output_safety.sh HDEMO HDEMO_TOOL
set -uo pipefail

hdemo=$(realpath "$1")
tool=$(realpath "$2")
# shellcheck source=tests/shell_check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell_check.sh"
enter_scratch_folder

# No hidden temporary file is left in the folder.
no_temporaries() {
  [ -z "$(find "${1:-.}" -maxdepth 1 -name '.*.??????' | head -1)" ] ||
    fail "$2 left $(find "${1:-.}" -maxdepth 1 -name '.*.??????')"
}
# traced PID TRACE EVENT: waits until the run PID has written an EVENT line (pass, start, end...) into the
# temporary file of its trace TRACE; false if it ends first. Its signal handlers are in place by then: they
# come before the show starts.
traced() {
  local pid=$1 temporaries=".$2.*" event=$3
  # shellcheck disable=SC2086
  until awk -F'\t' -v event="$event" '$5 == event { found = 1 } END { exit !found }' $temporaries 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.01
  done
}
# WAV FILE: the header's lengths agree with the file's size.
whole_wav() {
  local size riff data
  size=$(stat -c %s "$1")
  riff=$(od -An -tu4 -j4 -N4 "$1" | tr -d ' ')
  data=$(od -An -tu4 -j40 -N4 "$1" | tr -d ' ')
  [ "$riff" -eq $((size - 8)) ] && [ "$data" -eq $((size - 44)) ] ||
    fail "$1: the header says $riff and $data bytes in a file of $size"
}

"$hdemo" --headless --duration 1 --wav ref.wav --dro ref.dro >/dev/null 2>&1 || fail "the reference run failed"
printf 'old trace\n' >keep.tsv
printf 'old wav\n' >keep.wav
printf 'old dro\n' >keep.dro
keep_sum=$(cat keep.* | md5sum)
# An archive of one member of one byte: a directory entry naming it at offset 800, then 49 empty ones.
{ printf 'ONE.BIN\0\0\0\0\0\040\003\0\0'; head -c 784 /dev/zero; printf 'x'; } >A.DAT
cp A.DAT archive.bak
mkdir folder show
cp A.DAT show/HDEMO.DAT

# Refused before the run, with nothing written.
expect 2 "--trace A.DAT is the archive being played" "$hdemo" --headless --passes 1 --trace A.DAT A.DAT
expect 2 "--wav ./folder/../A.DAT is the archive being played" "$hdemo" --headless --wav ./folder/../A.DAT A.DAT
(cd show && expect 2 "--vgm HDEMO.DAT is the archive being played" "$hdemo" --headless --duration 1 --vgm HDEMO.DAT)
cmp -s A.DAT archive.bak && cmp -s show/HDEMO.DAT archive.bak || fail "an archive was written over"
expect 2 "--wav and --dro both write ./keep.wav" "$hdemo" --headless --duration 1 --wav keep.wav --dro ./keep.wav
expect 2 "--dro and --trace both write" "$hdemo" --headless --duration 1 --dro keep.dro --trace "$work/keep.dro"
expect 2 "--wav frames_here is the folder for frames" "$hdemo" --headless --duration 1 --wav frames_here \
  --frames frames_here
expect 2 "folder: cannot write: Is a directory" "$hdemo" --headless --duration 1 --wav folder
expect 2 "a WAV file holds at most" "$hdemo" --headless --duration 50000 --wav keep.wav
expect 2 "the folder missing does not exist" "$hdemo" --headless --duration 1 --trace keep.tsv --wav missing/x.wav
[ "$(cat keep.* | md5sum)" = "$keep_sum" ] || fail "a run refused at set-up changed an existing file"
no_temporaries . "a refused run"

# A run that fails keeps every file as it was: an ffmpeg that fails, a frame that cannot be written.
if "$hdemo" --help | grep -q -- "--video"; then
  mkdir failing_bin
  printf '#!/bin/sh\nhead -c 600000 <&3 >/dev/null\necho "late.mkv: No space left on device" >&2\nexit 1\n' \
    >failing_bin/ffmpeg
  chmod +x failing_bin/ffmpeg
  expect 1 "No space left on device" env PATH="$work/failing_bin:$PATH" "$hdemo" --headless --duration 20 \
    --video late.mkv --wav keep.wav --dro keep.dro --trace keep.tsv
fi
mkdir -p frames/frame_000009.png  # a folder where a frame goes
expect 0 "" "$hdemo" --headless --duration 0.5 --frames reused --every 9
expect 2 "the folder 'reused' holds frames already" "$hdemo" --headless --duration 1 \
  --frames reused --every 9
expect 1 "frame_000009.png" "$hdemo" --headless --duration 20 --frames frames --every 9 --wav keep.wav --trace keep.tsv
[ "$(cat keep.* | md5sum)" = "$keep_sum" ] || fail "a failed run changed an existing file"
no_temporaries . "a failed run"

# SIGINT and SIGTERM: every output finished as a shorter, whole file, said, and the status of the signal.
# Each comes once the first scene has ended, when every output holds some of the run.
video=()
command -v ffmpeg >/dev/null && video=(--video stopped.mkv)
for signal in INT TERM; do
  rm -f stopped.*
  "$hdemo" --headless --duration 600 --wav stopped.wav --dro stopped.dro --trace stopped.tsv "${video[@]}" \
    2>err.txt &
  pid=$!
  traced "$pid" stopped.tsv end || fail "the run for SIG$signal ended before its first scene did: $(cat err.txt)"
  kill "-$signal" "$pid"
  timeout 20 tail --pid="$pid" -f /dev/null || fail "SIG$signal did not stop the run"
  wait "$pid"
  status=$?
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal gave the status $status"
  grep -qE "^hdemo: stopped by SIG$signal at [0-9]+\.[0-9] s; the outputs hold the run up to there$" err.txt ||
    fail "SIG$signal was not said: $(cat err.txt)"
  whole_wav stopped.wav
  [ -s stopped.dro ] && [ -s stopped.tsv ] || fail "SIG$signal left no DRO or trace"
  if [ "${#video[@]}" -gt 0 ]; then
    ffprobe -v error -show_entries format=duration -of csv=p=0 stopped.mkv >/dev/null 2>&1 ||
      fail "SIG$signal left a video that ffprobe cannot read"
  fi
  no_temporaries . "SIG$signal"
done

# A second signal ends the run at once, with an ffmpeg that no longer reads, and leaves nothing behind.
if [ "${#video[@]}" -gt 0 ]; then
  mkdir hung_bin
  printf '#!/bin/sh\nwhile :; do sleep 1; done\n' >hung_bin/ffmpeg
  chmod +x hung_bin/ffmpeg
  PATH="$work/hung_bin:$PATH" "$hdemo" --headless --duration 600 --video hung.mkv --wav hung.wav --trace hung.tsv \
    2>err.txt &
  pid=$!
  traced "$pid" hung.tsv pass || fail "the run with the ffmpeg that does not read ended at once: $(cat err.txt)"
  # Two signals of different kinds, so that neither is merged into the other while pending.
  kill -INT "$pid"
  kill -TERM "$pid"
  timeout 5 tail --pid="$pid" -f /dev/null || fail "the second signal did not end the run"
  wait "$pid"
  status=$?
  [ "$status" -eq 130 ] || [ "$status" -eq 143 ] || fail "the second signal gave the status $status"
  no_temporaries . "the second signal"
  [ ! -e hung.mkv ] && [ ! -e hung.wav ] && [ ! -e hung.tsv ] || fail "the second signal put a file in place"
  # The killed child may take a moment to go on a loaded machine.
  for _ in $(seq 30); do pgrep -f "$work/hung_bin" >/dev/null || break; sleep 0.1; done
  pgrep -f "$work/hung_bin" >/dev/null && fail "the ffmpeg that did not read is still running"
fi

# hdemo-tool removes its temporary file on a signal.
head -c 100000000 /dev/zero >member.bin
printf 'BIG.BIN member.bin\n' >big.manifest
"$tool" archive build big.manifest big.dat >/dev/null 2>&1 &
pid=$!
until compgen -G ".big.dat.*" >/dev/null || ! kill -0 "$pid" 2>/dev/null; do :; done
kill -INT "$pid" 2>/dev/null
wait "$pid"
status=$?
if [ "$status" -eq 130 ]; then
  no_temporaries . "an interrupted archive build"
else
  echo "note: the archive build ended before the signal came (status $status)"
fi

# A symbolic link is followed and its target replaced; "-" is standard output.
ln -s real.wav link.wav
expect 0 "" "$hdemo" --headless --duration 1 --wav link.wav
[ -L link.wav ] && cmp -s real.wav ref.wav || fail "the link was replaced, or its target not written"
"$hdemo" --headless --duration 1 --wav - --dro ref_again.dro >piped.wav 2>/dev/null || fail "--wav - failed"
cmp -s piped.wav ref.wav && cmp -s ref_again.dro ref.dro || fail "--wav - wrote other bytes than a file"
expect 1 "/dev/full: cannot write: No space left on device" "$hdemo" --headless --duration 1 --wav /dev/full

# As root, in a mount namespace of its own: /dev/null stays a device; a full disk fails within moments.
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  cat >private.sh <<EOS
set -u
mount -t tmpfs -o size=1m tmpfs /dev && mknod -m 666 /dev/null c 1 3 || exit 3
"$hdemo" --headless --duration 1 --wav /dev/null --dro /dev/null --trace /dev/null || exit 4
[ -c /dev/null ] || exit 5
mkdir -p "$work/full" && mount -t tmpfs -o size=2m tmpfs "$work/full" || exit 3
status=0
for output in "--wav $work/full/w.wav" "--video $work/full/v.mkv"; do
  case "\$output" in *mkv) command -v ffmpeg >/dev/null || continue ;; esac
  timeout 30 "$hdemo" --headless --duration 60 \$output 2>>"$work/full.txt"
  [ \$? -eq 1 ] || status=6
done
ls -A "$work/full" >"$work/full_left.txt"
exit \$status
EOS
  unshare -m sh private.sh
  case $? in
    0) ;;
    3) echo "skipped: no tmpfs could be mounted in the private mount namespace" ;;
    4) fail "a run writing to /dev/null failed" ;;
    5) fail "/dev/null is no longer a device after a run wrote to it" ;;
    *) fail "a run onto a full disk did not fail with status 1: $(cat full.txt)" ;;
  esac
  [ ! -s full_left.txt ] || fail "a run onto a full disk left $(cat full_left.txt)"
  [ ! -s full.txt ] || grep -qv "No space left on device" full.txt &&
    fail "a full disk was not said: $(cat full.txt)"
else
  echo "skipped: /dev/null and a full disk need root and unshare -m for a private mount namespace"
fi

[ "$failures" -eq 0 ] && echo "all output safety checks passed"
exit $((failures > 0))
