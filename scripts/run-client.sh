#!/usr/bin/env bash
# Builds the client and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh"
exec "$top/build/bin/Tessarin.Client" "$@"
