#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The hdemo command as a user meets it: what ends a headless run, exit statuses and one-line messages,
# and headless runs that give the same files byte for byte. Usage: command_check.sh HDEMO
set -uo pipefail

hdemo=$(realpath "$1")
# shellcheck source=tests/shell_check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell_check.sh"
enter_scratch_folder


expect 0 "" "$hdemo" --headless --keys esc@1 --frames out --every 70
[ -f out/frame_000070.png ] || fail "the run with esc@1 wrote no frame of retrace 70"

expect 0 "" "$hdemo" --help
grep -q -- "--headless" out.txt || fail "--help does not list --headless"
expect 0 "" "$hdemo" --version
grep -q "^hdemo [0-9]" out.txt || fail "--version prints '$(cat out.txt)'"

# Help and version that cannot be written whole fail with a sentence: into a full disk, and with standard
# output closed.
for option in --help --version; do
  "$hdemo" "$option" >/dev/full 2>err.txt
  status=$?
  [ "$status" -eq 1 ] && grep -qx "hdemo: cannot write to standard output: No space left on device" err.txt ||
    fail "$option into a full disk gave the status $status and said: $(cat err.txt)"
  "$hdemo" "$option" >&- 2>err.txt
  status=$?
  [ "$status" -eq 1 ] && grep -qx "hdemo: cannot write to standard output: Bad file descriptor" err.txt ||
    fail "$option with standard output closed gave the status $status and said: $(cat err.txt)"
done

# Started with standard output closed (>&-), as under cron: no output takes its descriptor, so each file
# holds what an ordinary run writes, and "-" for an output is refused before the run.
"$hdemo" --headless --duration 1 --wav closed.wav --dro closed.dro --trace closed.tsv >&- 2>err.txt ||
  fail "a run with standard output closed failed: $(cat err.txt)"
"$hdemo" --headless --duration 1 --wav open.wav --dro open.dro --trace open.tsv
for kind in wav dro tsv; do
  cmp -s "closed.$kind" "open.$kind" || fail "with standard output closed the $kind file differs from an ordinary run's"
done
"$hdemo" --headless --duration 1 --wav mixed.wav --trace - >&- 2>err.txt
status=$?
[ "$status" -eq 2 ] && grep -q "cannot write to standard output: it was closed when the program started" err.txt ||
  fail "--trace - with standard output closed gave the status $status and said: $(cat err.txt)"
[ ! -e mixed.wav ] || fail "--trace - with standard output closed left mixed.wav"

expect 2 "unknown option '--bogus'" "$hdemo" --bogus
expect 2 "bad key schedule entry 'esc@soon'" "$hdemo" --headless --keys esc@soon
expect 2 "cannot read archive 'missing.dat'" "$hdemo" --headless missing.dat
mkdir adir
expect 2 "cannot read archive 'adir'" "$hdemo" --headless adir
touch afile
expect 2 "cannot use 'afile/sub'" "$hdemo" --headless --frames afile/sub --passes 1
expect 2 "--headless" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$hdemo" --passes 1

# A pass boundary and a moment of virtual time end a run without any key.
expect 0 "" "$hdemo" --headless --passes 1 --frames passes --at 1
expect 0 "" "$hdemo" --headless --duration 2.5 --frames duration
[ "$(ls duration | wc -l)" -eq 175 ] || fail "--duration 2.5 wrote $(ls duration | wc -l) frames, not 175"
[ -f duration/frame_000175.png ] || fail "--duration 2.5 did not reach retrace 175"

# Enter pauses until the next key; without a window a schedule that has no key left stops the run.
expect 0 "the key schedule has none left" "$hdemo" --headless --keys enter@1

# Reproducible: the same archive, options and keys give the same files.
for run in a b; do
  expect 0 "" "$hdemo" --headless --keys 'x@0.4,enter@1,space@3,f1@4,esc@5' --frames "same_$run" --every 7 --changed
done
[ "$(ls same_a | wc -l)" -gt 0 ] || fail "the reproducible runs wrote no frames"
diff -r same_a same_b >/dev/null || fail "two runs with the same inputs wrote different frames"

# The trace of a pass lists the pass, the song and every step from 1 to 33 in order, each started and
# ended, with retrace numbers that never go back; the same run twice gives the same trace.
expect 0 "" "$hdemo" --headless --passes 1 --trace trace_a.tsv
expect 0 "" "$hdemo" --headless --passes 1 --trace trace_b.tsv
cmp -s trace_a.tsv trace_b.tsv || fail "two identical runs wrote different traces"
[ "$(head -1 trace_a.tsv)" = "$(printf 'retrace\tseconds\tpass\tstep\tevent\tsubject\tvalue')" ] ||
  fail "the trace's heading is '$(head -1 trace_a.tsv)'"
awk -F'\t' 'NR > 1 && NF != 7 { bad = 1 } END { exit bad }' trace_a.tsv || fail "a trace line has not 7 columns"
[ "$(awk -F'\t' 'NR == 2 { print $5 "|" $6 }' trace_a.tsv)" = "archive|the built-in show" ] ||
  fail "the trace does not name the built-in show: $(sed -n 2p trace_a.tsv)"
awk -F'\t' 'NR > 2 { if ($1 + 0 < last) exit 1; last = $1 + 0 }' trace_a.tsv || fail "retrace numbers go back"
expected_steps=$(seq 1 33 | awk '{ print $1 " start"; print $1 " end" }')
[ "$(awk -F'\t' '$5 == "start" || $5 == "end" { print $4 " " $5 }' trace_a.tsv)" = "$expected_steps" ] ||
  fail "the trace does not list steps 1 to 33, each started and ended, in order"
awk -F'\t' '$5 == "start" && $1 + 0 <= last_start { exit 1 } $5 == "start" { last_start = $1 + 0 }' trace_a.tsv ||
  fail "two scenes start at the same retrace"
[ "$(awk -F'\t' '$4 == 0 && ($5 == "pass" || $5 == "song") { print $3 " " $4 " " $5 " " $6 " " $7 }' trace_a.tsv)" = \
  "$(printf '1 0 pass  \n1 0 song 0 0')" ] || fail "the pass start and its song are not traced before step 1"
grep -qP '\t14\tstart\tscene_ldung 3\t$' trace_a.tsv || fail "step 14 is not traced as scene_ldung 3"

# --start-step: the first pass begins there, the next at step 1; bad values are usage errors.
expect 0 "" "$hdemo" --headless --passes 2 --start-step 14 --trace start.tsv
[ "$(awk -F'\t' '$5 == "start" { print $3 " " $4 " " $6 }' start.tsv | sed -n '1p;21p')" = \
  "$(printf '1 14 scene_ldung 3\n2 1 scene_kalborn_open')" ] || fail "--start-step 14 did not begin with scene_ldung 3"
for bad in 0 34 x 3.5 ""; do
  expect 2 "--start-step needs a whole number from 1 to 33, not '$bad'" "$hdemo" --headless --start-step "$bad"
done

# HDEMO.DAT in any case is the archive; a similar name is passed over, and said so once.
mkdir case && head -c 800 /dev/zero >case/hdemo.dat
(cd case && expect 0 "" "$hdemo" --headless --passes 1 --trace t.tsv)
grep -qP '^0\t0\.000000\t0\t0\tarchive\t.*hdemo\.dat\t$' case/t.tsv || fail "hdemo.dat was not played: $(sed -n 2p case/t.tsv)"
(cd case && expect 0 "" "$hdemo" --help) && grep -q "it plays hdemo.dat" case/out.txt || fail "--help does not say it plays hdemo.dat"
mv case/hdemo.dat case/hdemo.dat.bak
(cd case && expect 0 "'hdemo.dat.bak' is not named HDEMO.DAT" "$hdemo" --headless --passes 1)

# Video through ffmpeg: refused before the run without it; with it, every retrace at the stated rate.
expect 2 "ffmpeg is not installed" env PATH=/nonexistent "$hdemo" --headless --passes 1 --video none.mkv --trace none.tsv
[ ! -e none.mkv ] && [ ! -e none.tsv ] || fail "the run without ffmpeg started"
mkdir failing_bin
printf '#!/bin/sh\nhead -c 600000 <&3 >/dev/null\necho "late.mkv: No space left on device" >&2\nexit 1\n' >failing_bin/ffmpeg
chmod +x failing_bin/ffmpeg
expect 1 "ffmpeg failed to record late.mkv: late.mkv: No space left on device" \
  env PATH="$work/failing_bin:$PATH" "$hdemo" --headless --passes 1 --video late.mkv
leftovers=$(find . -maxdepth 1 -name '*late.mkv*' -printf '%f ')
[ -z "$leftovers" ] || fail "a failed ffmpeg left $leftovers"

# Progress goes to a terminal's standard error only.
expect 0 "" "$hdemo" --headless --passes 1 --wav progress.wav
[ ! -s err.txt ] || fail "a headless run wrote to standard error that is not a terminal: $(cat err.txt)"
if command -v script >/dev/null; then
  script -qec "'$hdemo' --headless --passes 1 --frames progress_frames --every 100" /dev/null >terminal.txt 2>&1 || true
  grep -qE "pass 1, step 33 of 33 \(the logo and the title\), [0-9.]+ s at [0-9.]+x real time; written: [1-9][0-9]* frames" terminal.txt ||
    fail "no progress line on a terminal: $(tr '\r' '\n' <terminal.txt | tail -2)"
fi

if command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null; then
  # The last two steps of a pass, the logo's wave and the title, keep the check short and show pictures.
  expect 0 "" "$hdemo" --headless --passes 1 --start-step 32 --video pass.mkv --frames pass_frames --every 150 \
    --trace pass.tsv
  retraces=$(tail -1 pass.tsv | cut -f1)
  probe() { ffprobe -v error -count_frames -select_streams "$1" -show_entries "stream=$2" -of csv=p=0 "$3"; }
  [ "$(probe v nb_read_frames pass.mkv)" = "$retraces" ] ||
    fail "pass.mkv has $(probe v nb_read_frames pass.mkv) frames, the pass $retraces retraces"
  [ "$(ls pass_frames | wc -l)" -ge 3 ] || fail "the video run wrote $(ls pass_frames | wc -l) frame files"
  for png in pass_frames/frame_*.png; do
    n=${png##*_}; n=$((10#${n%.png}))
    ffmpeg -v error -y -i pass.mkv -vf "select=eq(n\,$((n - 1)))" -frames:v 1 -f rawvideo -pix_fmt rgb24 video.rgb
    ffmpeg -v error -y -i "$png" -f rawvideo -pix_fmt rgb24 png.rgb
    cmp -s video.rgb png.rgb || fail "video frame $n differs from the frame file of retrace $n"
  done
  samples=$(($(ffmpeg -v error -i pass.mkv -map 0:a -f s16le - | wc -c) / 2))
  awk -v s="$samples" -v r="$retraces" 'BEGIN { d = s / 49716 - r * 359200 / 25175000; exit !(d < 0.0143 && d > -0.0143) }' ||
    fail "the sound of pass.mkv ($samples samples) is not as long as its $retraces frames"
  expect 0 "" "$hdemo" --headless --duration 2 --video short.mp4 --video-scale 2
  [ "$(probe v codec_name,width,height,display_aspect_ratio short.mp4)" = "h264,640,400,4:3" ] ||
    fail "short.mp4 has the video stream $(probe v codec_name,width,height,display_aspect_ratio short.mp4)"
  [ "$(probe a codec_name short.mp4)" = "aac" ] || fail "short.mp4 has no AAC sound"
else
  echo "ffmpeg is not installed: the video checks are skipped"
fi

[ "$failures" -eq 0 ] && echo "all hdemo command checks passed"
exit $((failures > 0))
