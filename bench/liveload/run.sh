#!/usr/bin/env bash
# The live load benchmark under a private X server with Qt Quick's software
# renderer, as the tests run. Usage: bench/liveload/run.sh [LOAD] [REST] [RATE] [MARKS]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
certs="$top/build/test-certs"
[ -s "$certs/server.pem" ] || bash "$top/tests/peer/make-test-certs.sh" "$certs" >/dev/null
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
export XDG_CONFIG_HOME="$top/build/bench-liveload/config"
mkdir -p "$XDG_CONFIG_HOME"
exec bash "$top/tests/run-xvfb.sh" 1 "$top/build/bin/bench_liveload" "$@"
