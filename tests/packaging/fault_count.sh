# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the packaging checks: `fail MESSAGE` says what is wrong and counts it, so that a check goes on
# to report every fault and ends with `[ $failures -eq 0 ]`.
failures=0
fail() {
  echo "$*" >&2
  failures=$((failures + 1))
}
