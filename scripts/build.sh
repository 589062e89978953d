#!/usr/bin/env bash
# Configures and builds one build tree with Ninja.
# Usage: scripts/build.sh BUILD_DIR [extra cmake arguments...]
# Configuring runs every time, so options given later reach a tree configured
# before (CMake only regenerates what the options change).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$here" -B "$dir" -G Ninja "$@" > /dev/null
cmake --build "$dir" --parallel "$(nproc)"
