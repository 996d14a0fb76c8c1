#!/usr/bin/env bash
# The whole test suite: the release build with warnings as errors, the realtime host checked in a virtual
# X display, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of every
# fuzzer. Expects the packages of quickstart.sh.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${HDEMO_FUZZ_SECONDS:-60}

section() { printf '\n=== %s ===\n' "$1"; }

section "release build and tests"
cmake -S . -B build-ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHDEMO_WERROR=ON -DHDEMO_BENCH=ON >/dev/null
cmake --build build-ci -j "$jobs"
ctest --test-dir build-ci --output-on-failure -j "$jobs"

section "realtime host in a virtual X display"
tests/host/realtime_check.sh build-ci/src/host/hdemo 60

section "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHDEMO_WERROR=ON -DHDEMO_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"

section "fuzzers, ${fuzz_seconds} s each"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHDEMO_FUZZ=ON -DHDEMO_SANITIZE=ON \
  -DHDEMO_CONTENT=OFF \
  -DHDEMO_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs"
shopt -s nullglob
fuzzers=(build-fuzz/fuzz/fuzz_*)
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  name=${name#fuzz_}
  scratch=$(mktemp -d)
  echo "fuzzing $name"
  corpora=("$scratch")
  [ -d "fuzz/corpus/$name" ] && corpora+=("fuzz/corpus/$name")
  "$fuzzer" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$scratch/" \
    "${corpora[@]}" >"$scratch.log" 2>&1 || { tail -50 "$scratch.log"; ls "$scratch"/crash-* 2>/dev/null; exit 1; }
  rm -rf "$scratch" "$scratch.log"
done
echo "fuzzed ${#fuzzers[@]} targets"
