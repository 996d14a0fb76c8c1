# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that play the realtime host's sound: start_null_sink FOLDER NAME starts a
# PulseAudio server of the script's own in FOLDER/pulse with one null sink NAME (48 kHz), which takes
# samples by the system's clock as a desktop's sound server does, points SDL and the Pulse clients at it
# and sets null_sink_server to its process id; the caller ends it. Exits with status 2 when it cannot.
start_null_sink() {
  local folder=$1 name=$2 script
  script=$(basename "$0")
  if ! command -v pulseaudio >/dev/null; then
    echo "$script: the sound server is missing: apt-get install pulseaudio (or set SDL_AUDIODRIVER)" >&2
    exit 2
  fi
  mkdir -m 700 "$folder/pulse"
  export XDG_RUNTIME_DIR="$folder/pulse" PULSE_SERVER="unix:$folder/pulse/native" SDL_AUDIODRIVER=pulseaudio
  HOME="$folder/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    -L "module-null-sink sink_name=$name rate=48000" \
    -L "module-native-protocol-unix socket=$folder/pulse/native auth-anonymous=1" 2>"$folder/pulseaudio.txt" &
  null_sink_server=$!
  for ((try = 0; try < 50; ++try)); do [ -S "$folder/pulse/native" ] && return 0; sleep 0.1; done
  echo "$script: the sound server did not start:" >&2
  cat "$folder/pulseaudio.txt" >&2
  kill "$null_sink_server" 2>/dev/null
  exit 2
}
