#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from debian/ as README.md says (scripts/build-deb.sh: dpkg-buildpackage with
# debhelper, in a copy of the tree) and checks them: hdemo and hdemo-dbgsym of the project's version,
# lintian --pedantic with nothing to say of them or of the source package but what an override explains,
# the dependencies from the binaries' libraries with ffmpeg only suggested, the guides and the copyright
# in place, and the autopkgtests passing against the package.
#   deb_check.sh SOURCE_DIR VERSION
set -euo pipefail
source=$(realpath "$1") version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=tests/packaging/fault_count.sh
source "$(dirname "${BASH_SOURCE[0]}")/fault_count.sh"

"$source/scripts/build-deb.sh" "$scratch/out" >/dev/null
deb=$(echo "$scratch"/out/hdemo_"$version"-*_*.deb)
dbgsym=$(echo "$scratch"/out/hdemo-dbgsym_"$version"-*_*.deb)
dsc=$(echo "$scratch"/out/hdemo_"$version"-*.dsc)
[ -f "$deb" ] || { echo "dpkg-buildpackage made no hdemo_${version}-*.deb: $(ls "$scratch/out")" >&2; exit 1; }
[ -f "$dbgsym" ] || fail "dpkg-buildpackage made no hdemo-dbgsym_${version}-*.deb."

# Every tag, info and pedantic ones too; an overridden tag is not shown.
lintian --pedantic --info --display-experimental --tag-display-limit 0 "$deb" "$dbgsym" "$dsc" 2>/dev/null |
  grep -E '^[EWIPX]:' >"$scratch/lintian.txt" || true
[ ! -s "$scratch/lintian.txt" ] || fail "lintian --pedantic has something to say: $(cat "$scratch/lintian.txt")"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16 libadplug libstdc++6; do
  [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
[[ $depends != *ffmpeg* ]] || fail "the package depends on ffmpeg, which only --video needs."
[ "$(dpkg-deb -f "$deb" Suggests)" = ffmpeg ] || fail "the package does not suggest ffmpeg."
contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for file in ./usr/bin/hdemo ./usr/bin/hdemo-tool ./usr/share/doc/hdemo/copyright ./usr/share/doc/hdemo/changelog.Debian.gz \
  ./usr/share/doc/hdemo/README.md ./usr/share/doc/hdemo/making-a-show.md ./usr/share/doc/hdemo/song-format.md; do
  grep -qx "$file" <<<"$contents" || fail "the package has no $file."
done

dpkg-deb -x "$deb" "$scratch/root"
[ "$("$scratch/root/usr/bin/hdemo" --version)" = "hdemo $version" ] || fail "the packaged hdemo does not say its version."
"$(dirname "${BASH_SOURCE[0]}")/autopkgtest_check.sh" "$source" "$deb" >/dev/null || fail "the autopkgtests fail (above)."
[ $failures -eq 0 ]
