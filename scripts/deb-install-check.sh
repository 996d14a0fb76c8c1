#!/usr/bin/env bash
# Installs the Debian package of a build as a user would (apt-get install ./hdemo_*.deb, which brings in
# its dependencies), checks that the installed hdemo says its version and plays, then removes it and
# checks that none of its files is left. Run by hand, as root or with sudo: it changes the system.
#   scripts/deb-install-check.sh [BUILD_DIR]      (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
if dpkg-query -W -f='${Status}' hdemo 2>/dev/null | grep -q "install ok installed"; then
  echo "scripts/deb-install-check.sh: hdemo is installed already; remove it first (apt-get remove hdemo)." >&2
  exit 2
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"  # apt reads the package as its own sandbox user

(cd "$build" && cpack -G DEB -B "$scratch" >/dev/null)
deb=$(echo "$scratch"/hdemo_*.deb)
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$deb" >/dev/null
mapfile -t files < <(dpkg-query -L hdemo | while read -r path; do [ -f "$path" ] && echo "$path"; done)
version=$(dpkg-query -W -f='${Version}' hdemo)
said=$(/usr/bin/hdemo --version)
(cd "$scratch" && /usr/bin/hdemo --headless --passes 1 --opl none --frames frames --every 5000 >/dev/null)
echo "installed $(basename "$deb"): ${#files[@]} files; $said; $(ls "$scratch/frames" | wc -l) frames of one pass"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq hdemo >/dev/null
left=0
for path in "${files[@]}"; do
  [ -e "$path" ] && { echo "left after removal: $path" >&2; left=$((left + 1)); }
done
[[ $said == "hdemo ${version%-*}" ]] || { echo "hdemo --version says \"$said\", the package is $version" >&2; exit 1; }
[ $left -eq 0 ] && echo "removed: no file left"
