#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# hdemo-tool as a process: what only the whole program shows, such as a standard output that cannot be
# written, or the memory a run takes. Usage: command_check.sh HDEMO-TOOL SONG.txt [capped]; with "capped"
# the large archives are read under a 200 MB address-space limit (the sanitizers' builds reserve far more
# address space, so they leave it out).
set -uo pipefail

tool=$(realpath "$1")
song_text=$(realpath "$2")
# shellcheck source=tests/shell_check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell_check.sh"
enter_scratch_folder

"$tool" song compile "$song_text" -o song.aws || fail "the song text does not compile"
printf '# a manifest\nSONG.AWS song.aws\n' >archive.manifest
"$tool" archive build archive.manifest show.dat >/dev/null || fail "the archive does not build"

# A listing or text that cannot be written whole is a failure with one sentence, not status 0.
if [ -e /dev/full ]; then
  while read -r line; do
    read -ra command <<<"$line"
    timeout 60 "$tool" "${command[@]}" >/dev/full 2>err.txt
    status=$?
    [ "$status" -eq 1 ] || fail "$line > /dev/full exited with $status, not 1"
    grep -q "^hdemo-tool: cannot write to standard output: " err.txt || fail "$line > /dev/full: $(cat err.txt)"
  done <<'CASES'
song decompile song.aws
song dump song.aws
archive list show.dat
--help
CASES
else
  echo "no /dev/full here: the write failures are not checked"
fi

# An archive is read by its directory and a member at a time: a member of gigabytes (a hole in a sparse
# file) is listed and checked without being read, and extracted through a small buffer.
if [ "${3:-}" = capped ]; then
  make_archive() {  # make_archive FILE MEMBER-BYTES: one member, "BIG", of that many bytes
    { printf 'BIG\0\0\0\0\0\0\0\0\0\x20\x03\0\0\0\0\0\0\0\0\0\0\0\0\0\0'
      printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(( ($2 + 800) & 255 )) $(( (($2 + 800) >> 8) & 255 )) \
        $(( (($2 + 800) >> 16) & 255 )) $(( (($2 + 800) >> 24) & 255 )))"
    } >"$1"
    truncate -s $(($2 + 800)) "$1"
  }
  make_archive huge.dat $((3 << 30))
  make_archive large.dat $((300 << 20))
  for line in "archive list huge.dat" "archive check huge.dat" "archive extract large.dat out"; do
    read -ra command <<<"$line"
    (ulimit -v 200000 && timeout 60 "$tool" "${command[@]}" >/dev/null 2>err.txt) ||
      fail "$line under 200 MB: $(cat err.txt)"
  done
  cmp -s <(head -c $((300 << 20)) /dev/zero) out/BIG || fail "the extracted member differs from the archive's"
fi

[ "$failures" -eq 0 ] || exit 1
