#!/usr/bin/env bash
# Runs a command beside N busy loops, to see whether its verdict depends on
# how busy the machine is.
# Usage: scripts/busy.sh [N] -- command [arguments...]
#   N defaults to the number of processors (nproc). Each loop is a shell
#   spinning on `:`, pinned nowhere: it inherits this script's CPU affinity,
#   so `taskset -c 0,1 scripts/busy.sh 2 -- ...` keeps loops and command on
#   the same two processors.
# The loops are killed when the command ends, however it ends (also when this
# script is interrupted), and the script exits with the command's status.
set -uo pipefail

n=$(nproc)
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  n=$1
  shift
fi
if [ $# -eq 0 ] || [ "$1" != "--" ]; then
  echo "usage: $0 [N] -- command [arguments...]" >&2
  exit 2
fi
shift
if [ $# -eq 0 ]; then
  echo "usage: $0 [N] -- command [arguments...]" >&2
  exit 2
fi

loops=()
stop_loops() {
  if [ ${#loops[@]} -gt 0 ]; then
    # KILL, not TERM: a loop still between fork and exec can miss a TERM.
    kill -KILL "${loops[@]}" 2>/dev/null
    wait "${loops[@]}" 2>/dev/null
  fi
  loops=()
}
trap stop_loops EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for ((i = 0; i < n; i++)); do
  sh -c 'while :; do :; done' &
  loops+=($!)
done

"$@"
