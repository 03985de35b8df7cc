#!/usr/bin/env bash
# Runs a test under a private X server with Mesa's software OpenGL.
# Usage: run-xvfb.sh SCREENS PROGRAM [ARGS...]
# Each -screen entry is an X screen of its own, which Qt shows as one more
# QScreen, 1280x1024x24 unless TESSARIN_XVFB_SCREEN names another size. The
# server picks a free display number itself (-displayfd), so many of these can
# start at once.
set -euo pipefail
screens=$1; shift
size=${TESSARIN_XVFB_SCREEN:-1280x1024x24}
args=()
for ((i = 0; i < screens; i++)); do args+=(-screen "$i" "$size"); done

tmp=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
mkfifo "$tmp/fd"
Xvfb -displayfd 3 "${args[@]}" +extension GLX +render -noreset -nolisten tcp 3>"$tmp/fd" >"$tmp/xvfb.log" 2>&1 &
xpid=$!
read -r display <"$tmp/fd" || { cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"
export LIBGL_ALWAYS_SOFTWARE=1
"$@"
