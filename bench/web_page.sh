#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's costs beside the native window host's, with the sound of both played into a private
# PulseAudio null sink, as a desktop's sound server takes it: bench/web_page.sh WEB_BUILD NATIVE_HDEMO [SECONDS]
# (bench/web_page.mjs does the measuring; it also runs the native host with SDL's dummy sound device).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: bench/web_page.sh WEB_BUILD NATIVE_HDEMO [SECONDS]" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=scripts/null_sink.sh
source "$root/scripts/null_sink.sh"
start_null_sink "$work" bench
trap 'kill "$null_sink_server" 2>/dev/null; wait "$null_sink_server" 2>/dev/null; rm -rf "$work"' EXIT
HDEMO_SOUND_SERVER=$null_sink_server node "$root/bench/web_page.mjs" "$@"
