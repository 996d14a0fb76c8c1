#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix, as `cmake --install` does for a user, and checks what lands:
# every file in its GNU folder (under DESTDIR too), the installed hdemo playing its built-in show from an
# empty folder with the same frames as the build tree's, the manual pages rendering without a warning,
# the desktop entry and the AppStream metadata passing their validators, and the icons at their sizes,
# clear around the emblem.
#   install_check.sh SOURCE_DIR BUILD_DIR VERSION APP_ID "ICON SIZES" (none without the content build)
set -euo pipefail
source=$(realpath "$1") build=$(realpath "$2") version=$3 app_id=$4 icon_sizes=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=tests/packaging/fault_count.sh
source "$(dirname "${BASH_SOURCE[0]}")/fault_count.sh"

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
DESTDIR=$scratch/dest cmake --install "$build" --prefix /opt/hdemo >/dev/null
files="bin/hdemo bin/hdemo-tool share/man/man1/hdemo.1.gz share/man/man1/hdemo-tool.1.gz
  share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml
  share/bash-completion/completions/hdemo share/bash-completion/completions/hdemo-tool
  share/doc/hdemo/copyright share/doc/hdemo/README.md share/doc/hdemo/making-a-show.md
  share/doc/hdemo/song-format.md"
for size in $icon_sizes; do files="$files share/icons/hicolor/${size}x$size/apps/hdemo.png"; done
for file in $files; do
  [ -f "$prefix/$file" ] || fail "cmake --install --prefix put no $file in place."
  [ -f "$scratch/dest/opt/hdemo/$file" ] || fail "cmake --install with DESTDIR put no $file in place."
done

# The installed program needs no file of the build tree: it plays from a folder with nothing in it.
mkdir "$scratch/empty" "$scratch/theirs"
# LeakSanitizer cannot run under ptrace; the build tree's run below keeps the leak check.
(cd "$scratch/empty" && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -o "$scratch/opened.txt" -e trace=%file \
  "$prefix/bin/hdemo" --headless --passes 1 --opl none --frames frames --every 5000) >/dev/null ||
  fail "the installed hdemo failed in an empty folder."
! grep -E "\"($source|$build)[/\"]" "$scratch/opened.txt" >&2 || fail "the installed hdemo looked for files of the tree (above)."
(cd "$scratch/theirs" && "$build/src/host/hdemo" --headless --passes 1 --opl none --frames frames --every 5000) >/dev/null
[ -n "$(ls "$scratch/theirs/frames")" ] || fail "the build tree's hdemo wrote no frames."
diff -r "$scratch/empty/frames" "$scratch/theirs/frames" >/dev/null ||
  fail "the installed hdemo wrote other frames than the build tree's."
[ "$("$prefix/bin/hdemo" --version)" = "hdemo $version" ] || fail "the installed hdemo --version does not say $version."

for page in hdemo hdemo-tool; do
  warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry is not valid."
appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$app_id.metainfo.xml" >"$scratch/appstream.txt" ||
  fail "the AppStream metadata is not valid: $(cat "$scratch/appstream.txt")"
for size in $icon_sizes; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/hdemo.png
  file -b "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "the ${size}x$size icon is not a $size x $size PNG with transparency."
  # The render's background is keyed out: the icon's corners are clear, and so are the lower corners of
  # the emblem's own box (what -trim leaves), where a background left in would show as an opaque box.
  corners="$(identify -format '%[fx:p{0,0}.a] %[fx:p{w-1,0}.a] %[fx:p{0,h-1}.a] %[fx:p{w-1,h-1}.a]' "$icon")"
  corners="$corners $(convert "$icon" -trim -format '%[fx:p{0,h-1}.a] %[fx:p{w-1,h-1}.a]' info:)"
  [ "$corners" = "0 0 0 0 0 0" ] || fail "the ${size}x$size icon is not clear at its corners and the emblem's (alpha $corners)."
done
[ $failures -eq 0 ]
