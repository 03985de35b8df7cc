#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/: everything,
# or only the targets given ("--target NAME...", as scripts/run-client.sh does).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$top/build" -j "$(nproc)" "$@"
