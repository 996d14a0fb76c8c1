#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds every file from outside the tree that the build and the tests read (scripts/packages/outside-files.txt)
# against the package lists that scripts/quickstart.sh installs: dpkg must say that
# the file belongs to the package the table names (or to a package it depends on, as clang++ belongs to
# clang-14), and that package must be in a list. So a package that is here only because someone installed
# it by hand fails the test, naming the file and the package. Also checks that every path a POV-Ray scene
# names, and POV-Ray's include folder when a scene takes an include from there, is in the table.
#   ownership_check.sh SOURCE_ROOT
set -euo pipefail
root=$1
packages_dir=$root/scripts/packages
table=$packages_dir/outside-files.txt

listed=" $("$root/scripts/quickstart.sh" packages | tr '\n' ' ')"
# shellcheck source=tests/packaging/fault_count.sh
source "$(dirname "${BASH_SOURCE[0]}")/fault_count.sh"

# The packaged file for a table entry: a path as it is, a program in the folders Debian installs into.
packaged_path() {
  case $1 in
    /*) if [ -e "$1" ]; then echo "$1"; fi ;;
    *) for dir in /usr/bin /usr/sbin /bin /sbin; do
         if [ -e "$dir/$1" ]; then echo "$dir/$1"; return; fi
       done ;;
  esac
}

# The packages dpkg says own a path, trying the path itself, where its links lead, and the folder the
# merged /usr makes it (dpkg knows /bin/sh, not /usr/bin/sh).
owners() {
  local path
  for path in "$1" "$(realpath "$1")" "${1#/usr}"; do
    dpkg-query -S "$path" 2>/dev/null | sed -n 's/^\([^:,]*\).*: .*/\1/p' | grep . && return
  done
  true
}

depends_of() {
  dpkg-query -W -f='${Depends},${Pre-Depends}' "$1" 2>/dev/null | tr ',|' '\n\n' | sed 's/(.*//; s/:any//' | awk 'NF { print $1 }'
}

while read -r use package what; do
  path=$(packaged_path "$what")
  if [ -z "$path" ]; then
    fail "$what is missing: the package $package provides it (the $use list of scripts/quickstart.sh)."
    continue
  fi
  owner_list=$(owners "$path")
  if [ -z "$owner_list" ]; then
    fail "$path belongs to no Debian package: it was installed by hand; $package should provide it."
    continue
  fi
  provided=no
  for owner in $owner_list; do
    if [ "$owner" = "$package" ] || depends_of "$package" | grep -qx "$owner"; then
      provided=yes
    fi
  done
  [ $provided = yes ] || fail "$path belongs to $owner_list, not to $package as scripts/packages/outside-files.txt says."
  [[ $listed == *" $package "* ]] ||
    fail "$path comes from the package $package, which no list of scripts/quickstart.sh names (the file serves the $use)."
done < <(awk '{ sub(/#.*/, "") } NF' "$table")

# Every absolute path in the POV-Ray scenes (the fonts they set type in) has its row.
while read -r path; do
  grep -q "[[:space:]]$path\$" "$table" || fail "content/povray names $path, which scripts/packages/outside-files.txt does not list."
done < <(grep -rhoE '"/[^"]+"' "$root/content/povray" | tr -d '"' | sort -u)

# Every include of a scene is in its own folder or in POV-Ray's include folder (Debian's povray-includes),
# which then has its row.
povray_includes=/usr/share/povray-3.7/include
for scene in "$root"/content/povray/*/*.pov "$root"/content/povray/*/*.inc; do
  for name in $(sed -n 's/^[[:space:]]*#include[[:space:]]*"\([^"]*\)".*/\1/p' "$scene"); do
    [ -e "$(dirname "$scene")/$name" ] && continue
    if [ ! -e "$povray_includes/$name" ]; then
      fail "$scene includes $name, which neither its folder nor $povray_includes holds."
    elif ! grep -q "[[:space:]]$povray_includes\$" "$table"; then
      fail "$scene includes $name from $povray_includes, which scripts/packages/outside-files.txt does not list."
    fi
  done
done

[ $failures -eq 0 ]
