#!/usr/bin/env bash
# First start of a newcomer: the time scripts/run-client.sh spends building a
# clean build directory before it starts the client (the target tessarin_run),
# printed beside the time of the full build (everything, tests and benchmarks
# included) of another clean build directory.
# Usage: bench/startup/first-start.sh [JOBS]   (default: the number of cores)
# The compiler cache is left out (CCACHE_DISABLE=1) unless FIRST_START_CCACHE=1,
# since a fresh clone has nothing cached.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${1:-$(nproc)}
work=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-first-start.XXXXXX")
trap 'rm -rf "$work"' EXIT
[ "${FIRST_START_CCACHE:-0}" = 1 ] || export CCACHE_DISABLE=1

# Seconds (with milliseconds) to configure and build the targets given in a
# clean directory; the build's own output goes to a log beside it.
build_seconds() {
    local dir=$1
    shift
    local start end
    start=$(date +%s.%N)
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$dir.log" 2>&1
    cmake --build "$dir" -j "$jobs" "$@" >>"$dir.log" 2>&1
    end=$(date +%s.%N)
    echo "$start $end" | awk '{ printf "%.1f", $2 - $1 }'
}

commands() { ninja -C "$1" -t commands "$2" | wc -l; }

run=$(build_seconds "$work/run" --target tessarin_run)
full=$(build_seconds "$work/full")
printf 'first start (run-client.sh, target tessarin_run): %8s s, %4d build commands\n' \
    "$run" "$(commands "$work/run" tessarin_run)"
printf 'full build (build.sh, every target):              %8s s, %4d build commands\n' \
    "$full" "$(commands "$work/full" all)"
echo "$run $full" | awk '{ printf "ratio first start / full build: %.2f (%d jobs)\n", $1 / $2, '"$jobs"' }'
