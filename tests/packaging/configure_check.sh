#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The check that configuring makes of the files from outside the tree: a missing font or program stops it
# with the sentence naming the file and its package, and the files that are there pass.
#   configure_check.sh SOURCE_ROOT
set -uo pipefail
script=$1/cmake/OutsideFiles.cmake
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
check() {  # table-row expected-text-or-empty
  printf '%s\n' "$1" >"$scratch/table.txt"
  cmake -DTABLE="$scratch/table.txt" -DUSE=content -DWHAT="The default show" -P "$script" >"$scratch/out.txt" 2>&1
  local status=$? said
  said=$(tr -s ' \n' ' ' <"$scratch/out.txt")
  if [ -z "$2" ]; then
    [ $status -eq 0 ] || { echo "'$1' stops configuring: $said" >&2; failures=$((failures + 1)); }
  elif [ $status -eq 0 ] || [[ $said != *"$2"* ]]; then
    echo "'$1' does not stop configuring with \"$2\": $said" >&2
    failures=$((failures + 1))
  fi
}
check "content fonts-missing-extra /usr/share/fonts/truetype/missing/Missing-Bold.ttf" \
  "The default show needs /usr/share/fonts/truetype/missing/Missing-Bold.ttf, which the Debian package fonts-missing-extra provides (scripts/quickstart.sh installs it)."
check "content no-such-renderer no-such-renderer" \
  "The default show needs no-such-renderer, which the Debian package no-such-renderer provides"
check "content coreutils /bin/sh" ""
check "content coreutils sh" ""
[ $failures -eq 0 ]
