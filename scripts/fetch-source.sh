#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/fetch-source.sh PACKAGE VERSION DEST: the Debian source package PACKAGE of version VERSION
# (`dpkg-query -W -f='${source:Version}' BINARY-PACKAGE` gives the installed one), unpacked into DEST.
#
# It leaves the system's apt alone: apt-get runs with a sources list of its own, the system's deb entries
# as deb-src, and keeps its package lists, cache and downloads in DEST.apt/, which it removes afterwards.
# The system's configuration is read but its update hooks are left out, so nothing outside DEST and
# DEST.apt/ is written, and no root is needed.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: scripts/fetch-source.sh PACKAGE VERSION DEST" >&2
  exit 2
fi
package=$1
version=$2
dest=$(realpath -m "$3")
work=$dest.apt
for tool in apt-get dpkg-source; do
  command -v "$tool" >/dev/null || { echo "fetch-source.sh: $tool is missing (Debian package dpkg-dev has dpkg-source)" >&2; exit 1; }
done
rm -rf "$work" "$dest"
mkdir -p "$work/sources.list.d" "$work/apt.conf.d" "$work/lists/partial" "$work/cache/archives/partial" "$work/download"
trap 'rm -rf "$work"' EXIT

# The system's deb entries as deb-src: one-line entries of sources.list and *.list, and the stanzas of
# *.sources whose types hold deb.
etc=/etc/apt
for list in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
  if [ -f "$list" ]; then sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list"; fi
done >"$work/sources.list"
for sources in "$etc"/sources.list.d/*.sources; do
  [ -f "$sources" ] || continue
  awk 'BEGIN { RS = ""; FS = "\n" }
       { deb = 0; stanza = ""
         for (i = 1; i <= NF; i++) {
           line = $i
           if (line ~ /^Types:/) {
             if (line ~ /[: \t]deb([ \t]|$)/) deb = 1
             line = "Types: deb-src"
           }
           stanza = stanza line "\n"
         }
         if (deb) print stanza }' "$sources" >"$work/sources.list.d/$(basename "$sources")"
done

# The system's configuration parts, then one that clears the hooks that would refresh the system's caches
# after an update.
for part in "$etc"/apt.conf.d/*; do
  if [ -f "$part" ]; then ln -s "$part" "$work/apt.conf.d/"; fi
done
cat >"$work/apt.conf.d/zz-private-fetch" <<'EOF'
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
EOF
cat >"$work/apt.conf" <<EOF
Dir::Etc::Parts "$work/apt.conf.d";
Dir::Etc::SourceList "$work/sources.list";
Dir::Etc::SourceParts "$work/sources.list.d";
Dir::State::Lists "$work/lists";
Dir::Cache "$work/cache";
APT::Sandbox::User "$(id -un)";
EOF
export APT_CONFIG=$work/apt.conf

# A repository without sources is only a warning of the update; a package that none has fails the fetch.
apt-get update -qq || true
if ! (cd "$work/download" && apt-get source -qq --download-only "$package=$version"); then
  echo "fetch-source.sh: apt could not fetch the source package $package $version" >&2
  exit 1
fi
# apt has checked the files against the signed index; dpkg-source's own check of the uploader's signature
# has no keyring to check against, so its words are shown only when the unpacking fails.
if ! dpkg-source -q --no-copy -x "$work"/download/"${package}"_*.dsc "$dest" >"$work/unpack.log" 2>&1; then
  cat "$work/unpack.log" >&2
  echo "fetch-source.sh: dpkg-source could not unpack $package $version" >&2
  exit 1
fi
echo "fetch-source.sh: $package $version unpacked into $dest"
