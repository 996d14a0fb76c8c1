#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens hdemo's window on a virtual X display (Xvfb, with xwininfo and xprop of x11-utils) and checks that
# a desktop can tie it to its entry and show its icon: the window's class is what the entry says as
# StartupWMClass and what the entry's file is named after (a Wayland desktop matches the app id so), and
# the window carries _NET_WM_ICON, the installed icon's own pixels.
#   window_check.sh HDEMO DESKTOP_ENTRY [ICON.png]   (no icon without the content build)
set -euo pipefail
if [ -z "${INSIDE_XVFB:-}" ]; then
  export INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
hdemo=$(realpath "$1") entry=$2 icon=${3:-}
scratch=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
# shellcheck source=tests/packaging/fault_count.sh
source "$(dirname "${BASH_SOURCE[0]}")/fault_count.sh"

(cd "$scratch" && exec env -u SDL_VIDEO_X11_WMCLASS SDL_AUDIODRIVER=dummy "$hdemo" --duration 30 2>messages.txt) &
pid=$!
window=
for _ in $(seq 100); do
  window=$(xwininfo -root -tree | awk '/"hdemo/ { print $1; exit }')
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "hdemo opened no window: $(cat "$scratch/messages.txt")" >&2; exit 1; }

# WM_CLASS is the instance and the class, each quoted.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$class" ] || fail "the window has no WM_CLASS."
[ "$class" = "$wm_class" ] || fail "the window's class is \"$class\", the desktop entry's StartupWMClass \"$wm_class\"."
[ "$class.desktop" = "$(basename "$entry")" ] || fail "the window's class \"$class\" does not name the desktop entry $(basename "$entry")."

if [ -n "$icon" ]; then
  # _NET_WM_ICON is width, height, then a cardinal per pixel, alpha in the top byte and blue in the lowest.
  xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*=//' | tr ',' '\n' | awk 'NF { print $1 }' \
    >"$scratch/window_icon.txt"
  read -r width height < <(identify -format '%w %h\n' "$icon")
  { echo "$width" && echo "$height" && convert "$icon" -depth 8 rgba:- | od -An -v -tu1 |
    awk '{ for (i = 1; i <= NF; i++) b[n++] = $i } END {
      for (p = 0; p < n; p += 4) printf "%.0f\n", ((b[p + 3] * 256 + b[p]) * 256 + b[p + 1]) * 256 + b[p + 2] }'; } \
    >"$scratch/installed_icon.txt"
  if ! grep -qx '[0-9][0-9]*' <(head -1 "$scratch/window_icon.txt"); then
    fail "the window has no _NET_WM_ICON."
  elif ! cmp -s "$scratch/window_icon.txt" "$scratch/installed_icon.txt"; then
    fail "the window's icon is not the $width x $height icon $icon ($(head -2 "$scratch/window_icon.txt" | xargs) in the window)."
  fi
fi
[ $failures -eq 0 ]
