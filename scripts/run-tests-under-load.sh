#!/usr/bin/env bash
# Builds everything and runs every test beside a processor load: one busy
# stress-ng worker per core of the machine, as on a workstation that compiles
# or plays video meanwhile, or a CI runner shared with other jobs.
# Usage: scripts/run-tests-under-load.sh [CTEST ARGS...]
#   TESSARIN_LOAD_WORKERS  busy workers (default: the number of cores)
#   TESSARIN_TEST_CPUS     pin the tests to these cores (a taskset list, e.g. 0-3);
#                          the load stays on every core
# Prints the suite's time and each failing test; exits non-zero when one fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh"

workers=${TESSARIN_LOAD_WORKERS:-$(nproc --all)}
stress-ng --cpu "$workers" --cpu-method all --timeout 0 --quiet &
load=$!
trap 'kill "$load" 2>/dev/null || true; wait "$load" 2>/dev/null || true' EXIT

pin=()
jobs=$(nproc --all)
if [ -n "${TESSARIN_TEST_CPUS:-}" ]; then
    pin=(taskset -c "$TESSARIN_TEST_CPUS")
    jobs=$("${pin[@]}" nproc)
fi

log=$(mktemp "${TMPDIR:-/tmp}/tessarin-load-tests.XXXXXX")
cd "$top/build"
start=$(date +%s)
status=0
"${pin[@]}" ctest --output-on-failure -j "$jobs" "$@" 2>&1 | tee "$log" || status=$?
end=$(date +%s)

echo
echo "under load: $workers busy workers, tests on ${TESSARIN_TEST_CPUS:-every core} (-j $jobs), $((end - start)) s"
if grep -q 'The following tests FAILED' "$log"; then
    echo "failing tests:"
    sed -n '/The following tests FAILED/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' || true
fi
rm -f "$log"
exit "$status"
