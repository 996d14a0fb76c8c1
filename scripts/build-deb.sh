#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages, hdemo and hdemo-dbgsym, from debian/ as a distribution would
# (dpkg-buildpackage -us -uc -b), and the source package (dpkg-source -b), in a copy of the tree, so that the build leaves nothing in it and
# nothing beside it: the files of the git tree (tracked, and new ones not ignored; outside git, all but the
# build folders) are copied to a scratch folder, built there, and the packages with their .changes and
# .buildinfo, and the .dsc with its tarballs, moved into OUT.
#   scripts/build-deb.sh [OUT]      (default: build-deb; needs the build list of quickstart.sh and debhelper)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-deb}")
# As many build jobs as cores, unless DEB_BUILD_OPTIONS says how many.
options=${DEB_BUILD_OPTIONS:-}
[[ $options == *parallel=* ]] || options="$options parallel=$(nproc 2>/dev/null || echo 2)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$scratch/hdemo" "$out"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$root" ls-files -z --cached --others --exclude-standard |
    (cd "$root" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    tar -C "$root" --null -T - -cf - | tar -C "$scratch/hdemo" -xf -
else  # an unpacked tarball: everything but the build folders
  tar -C "$root" --exclude='./build*' -cf - . | tar -C "$scratch/hdemo" -xf -
fi
# The source package first, from the clean copy: the tree less debian/ as the upstream tarball, and the
# .dsc with debian/ beside it.
upstream=$(cd "$scratch/hdemo" && dpkg-parsechangelog -S Version | sed 's/-[^-]*$//')
tar -C "$scratch" --exclude=hdemo/debian --transform "s,^hdemo,hdemo-$upstream," -cJf "$scratch/hdemo_$upstream.orig.tar.xz" hdemo
(cd "$scratch" && dpkg-source -b hdemo >"$out/source.log" 2>&1) || { cat "$out/source.log" >&2; exit 1; }
if ! (cd "$scratch/hdemo" && DEB_BUILD_OPTIONS=$options dpkg-buildpackage -us -uc -b \
  >"$out/build.log" 2>&1); then
  tail -n 40 "$out/build.log" >&2
  echo "scripts/build-deb.sh: dpkg-buildpackage failed; its output is in $out/build.log." >&2
  exit 1
fi
mv "$scratch"/*.deb "$scratch"/*.changes "$scratch"/*.buildinfo "$scratch"/*.dsc "$scratch"/*.tar.xz "$out"/
