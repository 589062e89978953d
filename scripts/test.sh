#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build (build-test: the compiler and optimisation of scripts/run.sh, with
# line-only debug information) and once with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan: clang, which also builds the fuzz
# targets there); then runs each fuzz target for a few seconds.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/setup.sh
jobs=$(nproc)

bash scripts/build.sh build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYVORA_DEBUG_INFO=lines
ctest --test-dir build-test --output-on-failure --parallel "$jobs"

bash scripts/build.sh build-asan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DGLYVORA_SANITIZE=ON \
  -DGLYVORA_FUZZ=ON -DGLYVORA_BUILD_BENCH=OFF -DGLYVORA_DEBUG_INFO=lines
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

bash scripts/fuzz.sh 5 build-asan
