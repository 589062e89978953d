#!/usr/bin/env bash
# Runs the tests of both trees the test command builds (build-test and
# build-asan) several times quiet and as many times beside a busy loop per
# processor (scripts/busy.sh), and prints how each run went: a verdict that
# depends on how busy the machine is shows here. The trees must be built
# (bash scripts/test.sh, or scripts/build.sh with its options).
# Usage: scripts/loaded-tests.sh [RUNS] [quiet|busy|both]
#   RUNS defaults to 5, the mode to both. Processors are those this script
#   may use (nproc), so `taskset -c 0,1 bash scripts/loaded-tests.sh` tries
#   two: the tests, their tools and the loops all stay on those two.
# Each run's whole output is kept in build-test/loaded-runs/; the script
# fails when any run failed.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
runs=${1:-5}
mode=${2:-both}
jobs=$(nproc)
logs=$here/build-test/loaded-runs
mkdir -p "$logs"
for tree in build-test build-asan; do
  if [ ! -f "$tree/CTestTestfile.cmake" ]; then
    echo "$tree is not built: run bash scripts/test.sh first" >&2
    exit 2
  fi
done

case $mode in
  quiet) loads=(quiet) ;;
  busy) loads=(busy) ;;
  both) loads=(quiet busy) ;;
  *) echo "usage: $0 [RUNS] [quiet|busy|both]" >&2; exit 2 ;;
esac

failed=0
echo "$jobs processors; $(date -u +%FT%TZ)"
for load in "${loads[@]}"; do
  for ((run = 1; run <= runs; run++)); do
    line="$load $run/$runs:"
    for tree in build-test build-asan; do
      log=$logs/$load-$run-$tree.log
      command=(ctest --test-dir "$tree" --output-on-failure --parallel "$jobs")
      if [ "$load" = busy ]; then
        command=(bash scripts/busy.sh "$jobs" -- "${command[@]}")
      fi
      start=$SECONDS
      if "${command[@]}" > "$log" 2>&1; then
        verdict=passed
      else
        verdict="FAILED ($(sed -n '/tests FAILED:/,$p' "$log" | grep -Eo '[0-9]+ - [A-Za-z0-9_]+' | cut -d' ' -f3 | paste -sd' ' -))"
        failed=1
      fi
      line+=" $tree $verdict in $((SECONDS - start)) s;"
    done
    echo "$line"
  done
done
exit $failed
