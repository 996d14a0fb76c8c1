#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuzz/run.sh SECONDS [TARGET...]: fuzzes the chosen targets (all by default) for SECONDS each, as many at
# a time as the machine has cores, then prints a table: executions, executions a second, edges covered,
# corpus size and findings of each. A target keeps fuzzing past a finding (libFuzzer's fork mode), so
# that one run shows them all. Exits with status 1 when there was any finding.
#
# Each target starts from fuzz/corpus/TARGET and its dictionary fuzz/TARGET.dict; what it adds, its log
# and its findings go to BUILD/fuzz-runs/TARGET/{corpus,findings,log}, kept from run to run. A finding is
# fixed at its cause and its input copied into fuzz/corpus/TARGET, which the test suite replays.
#
#   HDEMO_FUZZ_BUILD    the build folder (default build-fuzz), configured by the fuzz preset (clang,
#                       libFuzzer and the sanitizers) if it is not yet
#   HDEMO_FUZZ_JOBS     targets fuzzed at a time (default: the number of cores)
#   HDEMO_FUZZ_TIMEOUT  seconds after which one input counts as a hang (default 10)
set -euo pipefail

if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: fuzz/run.sh SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${HDEMO_FUZZ_BUILD:-$root/build-fuzz}")
jobs=${HDEMO_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
timeout=${HDEMO_FUZZ_TIMEOUT:-10}

if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
fi
if ! output=$(cmake --build "$build" -j "$jobs" 2>&1); then
  echo "$output" >&2
  exit 1
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$build"/fuzz/fuzz_*; do
    name=$(basename "$binary")
    targets+=("${name#fuzz_}")
  done
fi
for target in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/fuzz_$target" ]; then
    echo "fuzz/run.sh: there is no fuzz target \"$target\" (fuzz/$target.cpp)" >&2
    exit 2
  fi
done

fuzz_one() {
  local target=$1 work="$build/fuzz-runs/$1"
  mkdir -p "$work/corpus" "$work/findings"
  local arguments=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds"
    -timeout="$timeout" -rss_limit_mb=2048 -artifact_prefix="$work/findings/" "$work/corpus")
  [ -f "$root/fuzz/$target.dict" ] && arguments=(-dict="$root/fuzz/$target.dict" "${arguments[@]}")
  [ -d "$root/fuzz/corpus/$target" ] && arguments+=("$root/fuzz/corpus/$target")
  # Fork mode runs the inputs in a child in a scratch folder of the current one.
  (cd "$work" && "$build/fuzz/fuzz_$target" "${arguments[@]}") >"$work/log" 2>&1 || true
}

running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  rm -rf "$build/fuzz-runs/$target/findings"
  fuzz_one "$target" &
  running=$((running + 1))
done
wait

# The last status line of a fork-mode log reads "#RUNS: cov: EDGES ft: F corp: N exec/s R ...".
found=0
printf '%-22s %8s %12s %9s %7s %7s %9s\n' target seconds executions exec/s edges corpus findings
for target in "${targets[@]}"; do
  work="$build/fuzz-runs/$target"
  status=$(grep -E '^#[0-9]+: cov:' "$work/log" | tail -1 || true)
  executions=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$status")
  edges=$(sed -E 's/.* cov: ([0-9]+).*/\1/' <<<"$status")
  corpus=$(find "$work/corpus" -type f | wc -l)
  [ -d "$root/fuzz/corpus/$target" ] && corpus=$((corpus + $(find "$root/fuzz/corpus/$target" -type f | wc -l)))
  findings=$(find "$work/findings" -type f | wc -l)
  # A child that died before writing its input (a crash of libFuzzer itself) still counts.
  crashes=$(sed -E 's/.*oom\/timeout\/crash: ([0-9]+)\/([0-9]+)\/([0-9]+).*/\1 \2 \3/' <<<"$status")
  reported=0
  for n in $crashes; do [[ $n =~ ^[0-9]+$ ]] && reported=$((reported + n)); done
  [ "$reported" -gt "$findings" ] && findings=$reported
  if [ -z "$status" ]; then
    printf '%-22s %8s %12s %9s %7s %7s %9s\n' "$target" "$seconds" - - - "$corpus" "no run"
    echo "  see $work/log" >&2
    found=1
    continue
  fi
  printf '%-22s %8s %12s %9s %7s %7s %9s\n' "$target" "$seconds" "$executions" $((executions / seconds)) "$edges" \
    "$corpus" "$findings"
  if [ "$findings" -gt 0 ]; then
    found=1
    find "$work/findings" -type f -printf '  %p\n' >&2
  fi
done
exit "$found"
