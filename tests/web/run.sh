#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's tests in headless Chromium: tests/web/run.sh WEB_BUILD NATIVE_HDEMO
# WEB_BUILD holds hdemo.html (the web preset, scripts/quickstart.sh web), NATIVE_HDEMO is the native program built with the same
# show, whose headless runs the page is compared with. About four minutes: one test plays 200 s of the show.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
web=$(realpath "${1:?usage: tests/web/run.sh WEB_BUILD NATIVE_HDEMO}")
native=$(realpath "${2:?usage: tests/web/run.sh WEB_BUILD NATIVE_HDEMO}")
command -v npm >/dev/null || { echo "run.sh: npm is missing (Debian's npm package has it)" >&2; exit 1; }
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
# A test that hangs fails after ten minutes; the longest plays 200 s of the show.
HDEMO_WEB=$web HDEMO_NATIVE=$native node --test --test-timeout=600000 "$here/"
