#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build and once with AddressSanitizer and UndefinedBehaviorSanitizer; then
# runs each fuzz target for a few seconds (about a minute in all).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/setup.sh
jobs=$(nproc)

bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build --output-on-failure --parallel "$jobs"

bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DGLYVORA_SANITIZE=ON -DGLYVORA_BUILD_BENCH=OFF
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

bash scripts/fuzz.sh 5 build-fuzz
