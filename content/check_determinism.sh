#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the default show again from its sources in a scratch folder (every render, every member, the
# archive) and compares the archive with the one the build made: the build must give the same bytes
# every time.
#   check_determinism.sh REBUILD_LIST GENERATOR TOOL TEXTS EXPECTED_HDEMO.DAT
set -euo pipefail
list=$1 generator=$2 tool=$3 texts=$4 expected=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/renders" "$scratch/members"
jobs=$(nproc 2>/dev/null || echo 2)

: >"$scratch/renders.list"
: >"$scratch/HDEMO.manifest"
: >"$scratch/render_jobs"
: >"$scratch/member_jobs"
while read -r kind name rest; do
  case $kind in
    render)
      read -r folder width height key <<<"$rest"
      printf '%s %s %s %s %s\n' "$name" "$scratch/renders/$name.png" "$width" "$height" "$key" >>"$scratch/renders.list"
      printf '%s\0%s\0%s\0%s\0%s\0' "$folder" "$name" "$width" "$height" "$scratch/renders/$name.png" >>"$scratch/render_jobs"
      ;;
    member)
      printf '%s\n' "$name" >>"$scratch/member_jobs"
      printf '%s members/%s\n' "$name" "$name" >>"$scratch/HDEMO.manifest"
      ;;
    song)
      "$tool" song compile "$rest" -o "$scratch/members/$name" >/dev/null
      printf '%s members/%s\n' "$name" "$name" >>"$scratch/HDEMO.manifest"
      ;;
  esac
done <"$list"

render_one() {  # folder name width height output
  (cd "$1" && povray "+I$2.pov" "+O$5" "+W$3" "+H$4" +FN8 +A0.2 +AM2 +R3 -J +Q11 -D -V +WT2 +L. \
    "Declare=Width=$3" "Declare=Height=$4" >"$5.log" 2>&1) || { cat "$5.log"; return 1; }
}
export -f render_one
xargs -0 -n 5 -P "$jobs" bash -c 'render_one "$@"' _ <"$scratch/render_jobs"
xargs -P "$jobs" -I{} "$generator" {} "$scratch/members/{}" --renders "$scratch/renders.list" --texts "$texts" \
  <"$scratch/member_jobs"

# The manifest in the build's order: the build lists the members in the same order as the list.
"$tool" archive build "$scratch/HDEMO.manifest" "$scratch/HDEMO.DAT" >/dev/null
if ! cmp "$scratch/HDEMO.DAT" "$expected"; then
  echo "the show made again from its sources differs from $expected" >&2
  exit 1
fi
echo "made again from its sources: the same $(stat -c %s "$expected") bytes"
