#!/usr/bin/env bash
# Runs a test under a private X server with Mesa's software OpenGL.
# Usage: run-xvfb.sh SCREENS PROGRAM [ARGS...]
set -euo pipefail
screens=$1; shift
args=()
for ((i = 0; i < screens; i++)); do args+=(-screen "$i" 1280x1024x24); done
# Several -screen entries give separate X screens; Xinerama joins them so Qt
# sees them as screens of one display.
[ "$screens" -gt 1 ] && args+=(+xinerama)
exec xvfb-run -a -s "${args[*]} +extension GLX +render -noreset" "$@"
