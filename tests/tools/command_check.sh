#!/usr/bin/env bash
# hdemo-tool as a process: what only the whole program shows, such as a standard output that cannot be
# written. Usage: command_check.sh HDEMO-TOOL SONG.txt
set -uo pipefail

tool=$(realpath "$1")
song_text=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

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

[ "$failures" -eq 0 ] || exit 1
