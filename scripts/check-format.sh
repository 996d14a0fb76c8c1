#!/usr/bin/env bash
# Every tracked .cpp and .h file is formatted as .clang-format says. Usage: check-format.sh [ROOT]; lists
# the files that differ (clang-format -i FILE mends one) and exits 1 if there is one.
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (Debian package clang-format)"
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests fuzz bench -name '*.cpp' -o -name '*.h' | sort)
fi
# One run over all files; each difference is reported as FILE:LINE:COLUMN: error: ...
if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u |
    sed 's/$/ is not formatted as .clang-format says/'
  grep -q ': error' <<<"$report" || echo "$report"
  exit 1
fi
echo "all ${#files[@]} source files are formatted"
