#!/usr/bin/env bash
# Runs each libFuzzer target on its seed corpus for a bounded time. The
# targets are built in a clang tree with AddressSanitizer and
# UndefinedBehaviorSanitizer (-DGLYVORA_FUZZ=ON): the test command's
# sanitizer tree, or, when BUILD_DIR holds no tree yet, one of their own.
# New inputs the fuzzer finds go to a scratch folder, never into the
# committed seeds; a crash leaves its input in the build tree and fails.
# All targets run at once, each for the time given.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-6}
dir=$(realpath -m "${2:-$here/build-fuzz}")
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGLYVORA_FUZZ=ON -DGLYVORA_BUILD_TESTS=OFF -DGLYVORA_BUILD_BENCH=OFF
fi
cmake --build "$dir" --parallel "$(nproc)" --target glyvora_fuzzers

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export LSAN_OPTIONS=suppressions=$here/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
work=$dir/fuzz-runs
mkdir -p "$work"
# The targets run side by side, one process each (a libFuzzer run uses one
# core), and report in order once all have ended.
names=()
pids=()
for seeds in "$here"/tests/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  scratch=$work/$name
  mkdir -p "$scratch"
  # Quiet unless something is found; the last lines give the executions.
  (cd "$work" && exec "$dir/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=65536 \
     -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 "$scratch" "$seeds") > "$work/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
status=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  echo "== fuzz_$name (${seconds}s)"
  if ! wait "${pids[$i]}"; then
    tail -n 60 "$work/$name.log"
    status=1
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ *DONE)' "$work/$name.log" || true
done
exit $status
