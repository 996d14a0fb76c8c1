#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages twice, each in a copy of the tree at a path of its own (scripts/build-deb.sh),
# and checks that the two builds give the same bytes: every .deb, hdemo-dbgsym's too. dpkg-buildpackage
# takes SOURCE_DATE_EPOCH from debian/changelog, so the builds need not run at the same moment. By hand:
# the test suite builds the package once (debian_package_is_clean), and two builds take twice as long.
#   scripts/deb-reproducible.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for build in first second; do
  start=$(date +%s)
  "$root/scripts/build-deb.sh" "$scratch/$build" >/dev/null
  echo "the $build build: $(($(date +%s) - start)) s"
done
differ=0
for deb in "$scratch"/first/*.deb; do
  name=$(basename "$deb")
  if cmp -s "$deb" "$scratch/second/$name"; then
    echo "the same bytes: $name ($(sha256sum <"$deb" | cut -c1-16))"
  else
    echo "the two builds differ: $name" >&2
    differ=1
  fi
done
[ $differ -eq 0 ]
