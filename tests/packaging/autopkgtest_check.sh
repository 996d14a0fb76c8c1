#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the autopkgtests of debian/tests/control against a built package the way a machine without
# autopkgtest's virtualisation can: the package unpacked into a scratch root (dpkg-deb -x), its programs
# first on the PATH, each test run from the source tree with an AUTOPKGTEST_TMP of its own, and a path
# under /usr/ in a Test-Command taken from the unpacked package. A test fails on a non-zero status, and
# on output to standard error unless it allows it (Restrictions: allow-stderr), as autopkgtest has it.
#   autopkgtest_check.sh SOURCE_DIR HDEMO.deb
set -euo pipefail
source=$(realpath "$1") deb=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=tests/packaging/fault_count.sh
source "$(dirname "${BASH_SOURCE[0]}")/fault_count.sh"
root=$scratch/root
dpkg-deb -x "$deb" "$root"

# One test: name, command, restrictions.
run_test() {
  local name=$1 command=$2 restrictions=$3 tmp=$scratch/tmp-$1
  mkdir "$tmp"
  if (cd "$source" && PATH=$root/usr/bin:$PATH AUTOPKGTEST_TMP=$tmp bash -c "$command") >"$scratch/$name.out" 2>"$scratch/$name.err"; then
    if [[ $restrictions != *allow-stderr* && -s $scratch/$name.err ]]; then
      fail "the autopkgtest $name wrote to standard error: $(cat "$scratch/$name.err")"
    fi
  else
    fail "the autopkgtest $name failed: $(tail -n 20 "$scratch/$name.out" "$scratch/$name.err")"
  fi
  echo "autopkgtest $name: $(tail -n 1 "$scratch/$name.out")"
}

# The paragraphs of the control file, each as one line of FIELD=VALUE pairs separated by tabs.
tests=0
while IFS=$'\t' read -r -a fields; do
  names='' command='' restrictions='' test_name=''
  for field in "${fields[@]}"; do
    case $field in
      Tests=*) names=${field#Tests=} ;;
      Test-Command=*) command=${field#Test-Command=} ;;
      Restrictions=*) restrictions=${field#Restrictions=} ;;
      Features=*test-name=*) test_name=${field##*test-name=}; test_name=${test_name%%[ ,]*} ;;
    esac
  done
  for name in ${names//,/ }; do
    run_test "$name" "debian/tests/$name" "$restrictions"
    tests=$((tests + 1))
  done
  if [ -n "$command" ]; then
    run_test "${test_name:-command$tests}" "${command// \/usr\// $root/usr/}" "$restrictions"
    tests=$((tests + 1))
  fi
done < <(awk '/^#/ { next } /^[ \t]*$/ { if (line != "") print line; line = ""; next }
  { sub(/: */, "="); line = line (line == "" ? "" : "\t") $0 } END { if (line != "") print line }' "$source/debian/tests/control")
[ $tests -gt 0 ] || fail "debian/tests/control names no test."
[ $failures -eq 0 ]
