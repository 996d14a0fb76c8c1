#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds the manual pages to the programs' own help, both ways: every option of `hdemo --help` is described
# in hdemo(1) and the page describes no option the program lacks; every command of every `hdemo-tool`
# group has its entry in hdemo-tool(1), with the options of its usage line, and the page has no entry
# for a command the tool lacks. Every environment variable the native programs read or set (getenv,
# setenv in src/, but the web page's host) is in hdemo(1)'s ENVIRONMENT. Both pages render without a
# warning.
#   manual_check.sh HDEMO HDEMO_TOOL HDEMO.1 HDEMO-TOOL.1 SOURCE_DIR
set -euo pipefail
hdemo=$1 tool=$2 hdemo_page=$3 tool_page=$4 source=$5
# shellcheck source=tests/packaging/fault_count.sh
source "$(dirname "${BASH_SOURCE[0]}")/fault_count.sh"
# Lines only in the first sorted list, or only in the second, each said in its own words.
differ() {  # list-a list-b message-for-a message-for-b
  while read -r item; do fail "$item: $3"; done < <(comm -23 <(sort -u <<<"$1") <(sort -u <<<"$2"))
  while read -r item; do fail "$item: $4"; done < <(comm -13 <(sort -u <<<"$1") <(sort -u <<<"$2"))
}
unescape() { sed 's/\\f[BIR]//g; s/\\-/-/g'; }

help_options=$("$hdemo" --help | grep -oE '^  --[a-z-]+')
help_options=$(sed 's/^ *//' <<<"$help_options")
page_options=$(grep -A1 '^\.TP' "$hdemo_page" | grep -E '^\.BI? \\-\\-' | unescape | awk '{ print $2 }')
differ "$help_options" "$page_options" "in hdemo --help but not described in $hdemo_page" \
  "described in $hdemo_page but not an option of hdemo --help"

# "GROUP COMMAND --option --option..." per command, from the help and from the page's entries.
help_commands=$(
  for group in $("$tool" --help | awk '/^groups:/ { on = 1; next } on && /^  [a-z0-9]/ { print $1 }'); do
    "$tool" "$group" --help | awk -v g="$group" '/^commands:/ { on = 1; next } on && /^  [a-z]/ {
      line = g " " $1; for (i = 2; i <= NF; i++) if ($i ~ /--/) { gsub(/[][|]/, " ", $i); split($i, w, " ");
      for (j in w) if (w[j] ~ /^--/) line = line " " w[j] } print line }'
  done)
help_commands=$(while read -r group command options; do
  echo "$group $command $(tr ' ' '\n' <<<"$options" | sort -u | xargs)"
done <<<"$help_commands")
page_commands=$(grep -A1 '^\.TP' "$tool_page" | grep '^\\fB[a-z0-9]* [a-z]*\\fR' | unescape | while read -r group command rest; do
  echo "$group $command $(grep -oE -- '--[a-z-]+' <<<"$rest" | sort -u | xargs)"
done)
differ "$help_commands" "$page_commands" "so hdemo-tool --help gives it, not so $tool_page" \
  "so $tool_page gives it, not so hdemo-tool --help"

read_variables=$(grep -rhoE --exclude-dir=web '\b(getenv|setenv)\("[A-Z0-9_]+"' "$source/src" | sed 's/.*("//; s/"$//' | sort -u)
page_variables=$(sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$hdemo_page" | grep -A1 '^\.TP' | grep -E '^\.BR? ' |
  sed 's/^\.BR\? //; s/"[^"]*"//g' | tr ' ' '\n' | grep -E '^[A-Z0-9_]+$' | sort -u)
while read -r variable; do
  fail "$variable: read by the programs, but not in the ENVIRONMENT of $hdemo_page"
done < <(comm -23 <(echo "$read_variables") <(echo "$page_variables"))

for page in "$hdemo_page" "$tool_page"; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
[ $failures -eq 0 ]
