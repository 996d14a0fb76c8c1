#!/usr/bin/env bash
# The hdemo command as a user meets it: what ends a headless run, exit statuses and one-line messages,
# and headless runs that give the same files byte for byte. Usage: command_check.sh HDEMO
set -uo pipefail

hdemo=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect STATUS MESSAGE-PART COMMAND...: the exit status, and a message of one line containing the part.
expect() {
  local status=$1 part=$2
  shift 2
  timeout 60 "$@" >out.txt 2>err.txt
  local got=$?
  [ "$got" -eq "$status" ] || fail "$* exited with $got, not $status: $(cat err.txt)"
  if [ -n "$part" ]; then
    grep -qF -- "$part" err.txt || fail "$*: message lacks '$part': $(cat err.txt)"
    [ "$(wc -l <err.txt)" -eq 1 ] || fail "$*: message is not one line: $(cat err.txt)"
  fi
}

expect 0 "" "$hdemo" --headless --keys esc@1 --frames out --every 70
[ -f out/frame_000070.png ] || fail "the run with esc@1 wrote no frame of retrace 70"

expect 0 "" "$hdemo" --help
grep -q -- "--headless" out.txt || fail "--help does not list --headless"
expect 0 "" "$hdemo" --version
grep -q "^hdemo [0-9]" out.txt || fail "--version prints '$(cat out.txt)'"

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

[ "$failures" -eq 0 ] && echo "all hdemo command checks passed"
exit $((failures > 0))
