#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every tracked C++ file (.cpp, .h) and JavaScript file (.js, .mjs) is formatted as .clang-format says.
# Usage: check-format.sh [ROOT]; lists the files that differ and exits 1 if there is one. `clang-format -i
# FILE` mends one; clang-format 14 takes .mjs for C++, so a module is mended with
# `clang-format -i --assume-filename=x.js FILE`.
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (Debian package clang-format)"
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t cpp_files < <(git ls-files '*.cpp' '*.h')
  mapfile -t js_files < <(git ls-files '*.js' '*.mjs')
else
  mapfile -t cpp_files < <(find src tests fuzz bench -name '*.cpp' -o -name '*.h' | sort)
  mapfile -t js_files < <(find web tests bench -name '*.js' -o -name '*.mjs' | sort)
fi
# One run over each language; each difference is reported as FILE:LINE:COLUMN: error: ...
status=0
check() {  # clang-format options..., then the files
  local report
  if ! report=$(clang-format --dry-run -Werror "$@" 2>&1); then
    grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u |
      sed 's/$/ is not formatted as .clang-format says/'
    grep -q ': error' <<<"$report" || echo "$report"
    status=1
  fi
}
# (clang-format with no file would read its standard input.)
[ ${#cpp_files[@]} -eq 0 ] || check "${cpp_files[@]}"
[ ${#js_files[@]} -eq 0 ] || check --assume-filename=x.js "${js_files[@]}"
[ "$status" -eq 0 ] && echo "all $((${#cpp_files[@]} + ${#js_files[@]})) source files are formatted"
exit "$status"
