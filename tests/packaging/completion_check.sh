#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Completes command lines with the bash completion of both programs, as bash would on Tab, and checks the
# offers: options and values from the programs' help, hdemo-tool's groups, commands and their options,
# and file names by the extension the argument takes.
#   completion_check.sh COMPLETION_FILE BIN_DIR
set -uo pipefail
completion=$1
PATH=$2:$PATH
source /usr/share/bash-completion/bash_completion || exit 1
# shellcheck source=/dev/null  # the completion under test, named by the caller
source "$completion" || exit 1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" && mkdir frames && touch SHOW.DAT show.wav song.AWS song.txt picture.png notes.md

failures=0
# expect "COMMAND LINE" "words that must be offered" ["words that must not"]
expect() {
  local line=$1 function
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line COMP_POINT=${#line}
  COMPREPLY=()
  function=$(complete -p "${COMP_WORDS[0]}" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local offered=" ${COMPREPLY[*]} " word
  for word in $2; do
    [[ $offered == *" $word "* ]] || { echo "'$line': $word not offered (offered:$offered)" >&2; failures=$((failures + 1)); }
  done
  for word in ${3:-}; do
    [[ $offered != *" $word "* ]] || { echo "'$line': $word offered" >&2; failures=$((failures + 1)); }
  done
}

expect "hdemo --he" "--help --headless"
expect "hdemo --opl " "nuked mame dosbox none"
expect "hdemo " "SHOW.DAT" "show.wav notes.md"
expect "hdemo --wav " "show.wav" "SHOW.DAT"
expect "hdemo --frames " "frames" "SHOW.DAT"
expect "hdemo-tool " "archive pp20 nvf picture song"
expect "hdemo-tool archive " "list extract build check sheet"
expect "hdemo-tool archive check --" "--all-members"
expect "hdemo-tool archive check " "SHOW.DAT" "song.AWS"
expect "hdemo-tool song " "compile decompile render export"
expect "hdemo-tool song compile " "song.txt" "song.AWS"
expect "hdemo-tool song render " "song.AWS" "song.txt"
expect "hdemo-tool song render song.AWS --opl " "nuked mame"
expect "hdemo-tool nvf build --preset " "fast best auto"
expect "hdemo-tool picture build " "picture.png" "SHOW.DAT"
[ $failures -eq 0 ]
