#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The lossless video's candidates side by side on the same minute of the built-in show: hdemo's pipes
# are caught once (a stand-in ffmpeg on PATH keeps what it is fed: 8-bit frames with their palette and
# the sound), then each candidate encodes those files; its wall time, CPU time and size are printed.
# Usage: bench/video_codecs.sh PATH/TO/hdemo [SECONDS]
set -euo pipefail
hdemo=$(realpath "$1")
seconds=${2:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/ffmpeg" <<STANDIN
#!/bin/sh
cat <&4 >"$work/sound.s16" &
cat <&3 >"$work/frames.pal8"
wait
for a; do last=\$a; done
: >"\$last"
STANDIN
chmod +x "$work/bin/ffmpeg"
PATH="$work/bin:$PATH" "$hdemo" --headless --duration "$seconds" --video "$work/caught.mkv"
inputs=(-f rawvideo -pixel_format pal8 -video_size 320x200 -framerate 125875/1796 -i "$work/frames.pal8"
  -f s16le -sample_rate 49716 -ac 1 -i "$work/sound.s16" -map 0:v -map 1:a)
printf '%-34s %10s %8s %8s\n' candidate bytes wall_s cpu_s
candidate() {
  local name=$1
  shift
  /usr/bin/time -f '%e %U %S' -o "$work/time" ffmpeg -v error -y "${inputs[@]}" "$@" "$work/out"
  read -r wall user system <"$work/time"
  printf '%-34s %10d %8.2f %8.2f\n' "$name" "$(stat -c %s "$work/out")" "$wall" "$(echo "$user + $system" | bc)"
}
mkv=(-c:a flac -f matroska)
candidate "ffv1 (bgr0)" -c:v ffv1 -level 3 -pix_fmt bgr0 "${mkv[@]}"
for range in 1 2 4 8; do
  candidate "zmbv me_range $range level 6" -c:v zmbv -me_range "$range" -compression_level 6 "${mkv[@]}"
done
candidate "zmbv me_range 4 level 1" -c:v zmbv -me_range 4 -compression_level 1 "${mkv[@]}"
candidate "zmbv defaults (me_range 8, level 9)" -c:v zmbv "${mkv[@]}"
for preset in ultrafast superfast veryfast medium; do
  candidate "libx264rgb qp 0 $preset" -c:v libx264rgb -qp 0 -preset "$preset" -pix_fmt bgr0 "${mkv[@]}"
done
candidate "utvideo (gbrp)" -c:v utvideo -pix_fmt gbrp "${mkv[@]}"
echo "hdemo itself, end to end:"
for file in show.mkv show.mp4; do
  /usr/bin/time -f "$file %e s wall, %U s user, %M KB" "$hdemo" --headless --duration "$seconds" --video "$work/$file"
  echo "$file $(stat -c %s "$work/$file") bytes"
done
