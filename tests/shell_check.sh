# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the process checks of tests/host/ and tests/tools/: a scratch folder of the check's own,
# removed at exit; `fail MESSAGE` says what is wrong and counts it in `failures`, so that a check goes on
# to report every fault; `expect STATUS MESSAGE-PART COMMAND...` runs a command and holds its exit status
# and its one-line message to what is expected.

# Makes the scratch folder $work and goes into it.
enter_scratch_folder() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cd "$work" || exit 1
}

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
