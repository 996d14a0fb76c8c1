#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds debian/control's Build-Depends to scripts/quickstart.sh: they are its build list (less
# build-essential, which every Debian build has) and debhelper (debhelper-compat), which a list must
# install too; and dpkg-checkbuilddeps finds them all installed on the machine the lists made.
#   build_depends_check.sh SOURCE_DIR
set -euo pipefail
source=$(realpath "$1")
# shellcheck source=tests/packaging/fault_count.sh
source "$(dirname "${BASH_SOURCE[0]}")/fault_count.sh"

build_depends=$(awk '/^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, "") } on && /^[^ ]/ && !/^Build-Depends/ { on = 0 }
  on { print }' "$source/debian/control" | tr ',' '\n' | sed 's/(.*//; s/debhelper-compat/debhelper/' | awk 'NF { print $1 }' | sort -u)
build_list=$( (grep -vx build-essential <("$source/scripts/quickstart.sh" packages build); echo debhelper) | sort -u)
while read -r package; do
  fail "$package is in debian/control's Build-Depends but not in the build list of scripts/quickstart.sh."
done < <(comm -23 <(echo "$build_depends") <(echo "$build_list"))
while read -r package; do
  fail "$package is in the build list of scripts/quickstart.sh but not in debian/control's Build-Depends."
done < <(comm -13 <(echo "$build_depends") <(echo "$build_list"))
"$source/scripts/quickstart.sh" packages | grep -qx debhelper ||
  fail "no list of scripts/quickstart.sh installs debhelper, which the package build needs."
(cd "$source" && dpkg-checkbuilddeps) || fail "dpkg-checkbuilddeps finds the Build-Depends above missing."
[ $failures -eq 0 ]
