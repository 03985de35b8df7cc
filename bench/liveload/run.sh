#!/usr/bin/env bash
# The live load benchmark under a private X server. Usage:
#   bench/liveload/run.sh [software|opengl] [LOAD] [REST] [RATE] [MARKS]
# software (the default): one screen, Qt Quick's software renderer, as the
# tests run; opengl: two screens under Mesa's OpenGL, the journal on the first
# and the visor on the second, as an operator's workstation shows them.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
mode=software
case "${1:-}" in software | opengl) mode=$1; shift ;; esac
certs="$top/build/test-certs"
[ -s "$certs/server.pem" ] || bash "$top/tests/peer/make-test-certs.sh" "$certs" >/dev/null
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$top/build/bench-liveload/$mode/config"
mkdir -p "$XDG_CONFIG_HOME"
if [ "$mode" = opengl ]; then
    unset QT_QUICK_BACKEND
    export TESSARIN_BENCH_SCREENS=2
    exec bash "$top/tests/run-xvfb.sh" 2 "$top/build/bin/bench_liveload" "$@"
fi
export QT_QUICK_BACKEND=software
exec bash "$top/tests/run-xvfb.sh" 1 "$top/build/bin/bench_liveload" "$@"
