#!/usr/bin/env bash
# Start-up benchmark of the built program under a private X server with two
# screens. Usage: bench/startup/run.sh [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
certs="$top/build/bench-startup-certs"
[ -s "$certs/server.pem" ] || bash "$top/tests/peer/make-test-certs.sh" "$certs" >/dev/null
exec bash "$top/tests/run-xvfb.sh" 2 "$top/build/bin/bench_startup" "${1:-7}" "$certs"
