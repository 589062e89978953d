#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build and once with AddressSanitizer and UndefinedBehaviorSanitizer, which
# also builds the fuzz targets; then runs each fuzz target for a few seconds.
# Both trees are the program of scripts/run.sh (clang, the same optimisation
# for the normal one) but for line-only debug information and shared
# libraries, which keep the ninety test programs cheap to link. The sanitizer
# tree is built without precompiled headers: a file that uses a Qt class
# without including it then fails there, as it would with g++.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/setup.sh
jobs=$(nproc)
common=(-DCMAKE_CXX_COMPILER=clang++ -DGLYVORA_DEBUG_INFO=lines -DBUILD_SHARED_LIBS=ON)

bash scripts/build.sh build-test "${common[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build-test --output-on-failure --parallel "$jobs"

bash scripts/build.sh build-asan "${common[@]}" -DCMAKE_BUILD_TYPE=Debug -DGLYVORA_SANITIZE=ON \
  -DGLYVORA_FUZZ=ON -DGLYVORA_BUILD_BENCH=OFF -DGLYVORA_PRECOMPILE_HEADERS=OFF
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

bash scripts/fuzz.sh 5 build-asan
