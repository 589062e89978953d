#!/usr/bin/env bash
# Installs what is missing, builds and starts Glyvora.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec ./build/src/glyvora "$@"
