#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every tracked shell script (*.sh, or a file that starts with a sh or bash #! line) passes shellcheck at
# warning level. Usage: check-shell.sh [ROOT]; prints the findings and exits 1 if there is one. Folders
# whose name starts with a dot are not the project's and are left out.
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
if ! command -v shellcheck >/dev/null; then
  echo "shellcheck is not installed (Debian package shellcheck)"
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t candidates < <(git ls-files ':!:.*/**')
else
  mapfile -t candidates < <(find . -path './.*' -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||' | sort)
fi
scripts=()
for file in "${candidates[@]}"; do
  if [[ $file == *.sh ]] || head -n 1 "$file" 2>/dev/null | grep -qE '^#!.*[/ ](ba)?sh([[:space:]]|$)'; then
    scripts+=("$file")
  fi
done
shellcheck --severity=warning "${scripts[@]}"
echo "all ${#scripts[@]} shell scripts pass shellcheck"
