#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole test suite: the release build with warnings as errors, the realtime host checked in a virtual
# X display, the web page, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and a short
# run of every fuzzer; each build is a preset of CMakePresets.json. Expects the packages of quickstart.sh.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)
# Ten targets at 30 s each take under three minutes on two cores.
fuzz_seconds=${HDEMO_FUZZ_SECONDS:-30}

section() { printf '\n=== %s ===\n' "$1"; }

section "release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

section "realtime host in a virtual X display"
tests/host/realtime_check.sh build-ci/src/host/hdemo 60

section "the web page in headless Chromium"
# The page is built with the show of the release build, whose headless runs it is compared with.
scripts/quickstart.sh web build-ci/content/HDEMO.DAT
tests/web/run.sh build-web build-ci/src/host/hdemo

section "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

section "fuzzers, ${fuzz_seconds} s each, ${jobs} at a time"
# Each target also replays its corpus, with every past finding, in the ctest runs above; this only adds
# a short search for new ones. Long searches are fuzz/run.sh by hand (see fuzz/README.md).
HDEMO_FUZZ_BUILD="$root/build-fuzz" HDEMO_FUZZ_JOBS="$jobs" fuzz/run.sh "$fuzz_seconds"
