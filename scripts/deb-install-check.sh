#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package as a user would (apt-get install ./hdemo_*.deb, which brings in its
# dependencies), checks that the installed hdemo says its version and plays, then purges it together with
# every package its install brought in, and checks that none of its files is left. When a step fails, the
# same purge runs on the way out (a trap), so the system is left with the packages it had. Run by hand, as
# root or with sudo: it changes the system.
#   scripts/deb-install-check.sh [HDEMO.deb]      (default: one built now by scripts/build-deb.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
if dpkg-query -W -f='${Status}' hdemo 2>/dev/null | grep -q "install ok installed"; then
  echo "scripts/deb-install-check.sh: hdemo is installed already; remove it first (apt-get remove hdemo)." >&2
  exit 2
fi
scratch=$(mktemp -d)
chmod 755 "$scratch"  # apt reads the package as its own sandbox user
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 == "ii" { print $2 }' | sort; }
installed >"$scratch/before.txt"
# The packages that are installed now and were not before: hdemo and what it brought in.
purge_new() {
  mapfile -t new < <(comm -13 "$scratch/before.txt" <(installed))
  [ ${#new[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq "${new[@]}" >/dev/null
}
trap 'purge_new; rm -rf "$scratch"' EXIT

if [ $# -gt 0 ]; then
  deb=$(realpath "$1")
else
  "$root/scripts/build-deb.sh" "$scratch/deb" >/dev/null
  deb=$(echo "$scratch"/deb/hdemo_*.deb)
fi
cp "$deb" "$scratch/"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$scratch/$(basename "$deb")" >/dev/null
mapfile -t files < <(dpkg-query -L hdemo | while read -r path; do [ -f "$path" ] && echo "$path"; done)
pulled=$(comm -13 "$scratch/before.txt" <(installed) | awk '!/^hdemo(:|$)/' | wc -l)
version=$(dpkg-query -W -f='${Version}' hdemo)
said=$(/usr/bin/hdemo --version)
(cd "$scratch" && /usr/bin/hdemo --headless --passes 1 --opl none --frames frames --every 5000 >/dev/null)
echo "installed $(basename "$deb") with $pulled packages it needs: ${#files[@]} files; $said; $(ls "$scratch/frames" | wc -l) frames of one pass"
purge_new
left=0
for path in "${files[@]}"; do
  [ -e "$path" ] && { echo "left after removal: $path" >&2; left=$((left + 1)); }
done
[ -z "$(comm -13 "$scratch/before.txt" <(installed))" ] || { echo "packages left after the purge" >&2; exit 1; }
[[ $said == "hdemo ${version%-*}" ]] || { echo "hdemo --version says \"$said\", the package is $version" >&2; exit 1; }
[ $left -eq 0 ] && echo "removed hdemo and the $pulled packages it brought in: no file left"
