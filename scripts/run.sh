#!/usr/bin/env bash
# Installs what is missing, builds and starts Glyvora (the program alone, in
# build/, with full debug information).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --parallel "$(nproc)" --target glyvora
exec ./build/src/glyvora "$@"
