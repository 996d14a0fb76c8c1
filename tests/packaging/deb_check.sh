#!/usr/bin/env bash
# Builds the Debian package from the build as README.md says (cpack -G DEB) and checks it: lintian finds no
# error, the dependencies come from the binaries' libraries with ffmpeg only suggested, and the programs
# unpacked from it run and say their version.
#   deb_check.sh BUILD_DIR VERSION
set -euo pipefail
build=$(realpath "$1") version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=tests/packaging/fault_count.sh
source "$(dirname "${BASH_SOURCE[0]}")/fault_count.sh"

(cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.txt" 2>&1) || { cat "$scratch/cpack.txt" >&2; exit 1; }
deb=$(echo "$scratch"/hdemo_"$version"-*_*.deb)
[ -f "$deb" ] || { echo "cpack made no hdemo_${version}-*.deb." >&2; exit 1; }

lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>/dev/null || true
! grep '^E:' "$scratch/lintian.txt" >&2 || fail "lintian finds errors in the package (above)."
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16 libadplug libstdc++6; do
  [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
[[ $depends != *ffmpeg* ]] || fail "the package depends on ffmpeg, which only --video needs."
[ "$(dpkg-deb -f "$deb" Suggests)" = ffmpeg ] || fail "the package does not suggest ffmpeg."

dpkg-deb -x "$deb" "$scratch/root"
[ "$("$scratch/root/usr/bin/hdemo" --version)" = "hdemo $version" ] || fail "the packaged hdemo does not say its version."
"$scratch/root/usr/bin/hdemo-tool" --help >/dev/null || fail "the packaged hdemo-tool does not run."
[ $failures -eq 0 ]
