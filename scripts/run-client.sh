#!/usr/bin/env bash
# Builds what it starts (the client with its driver plug-ins and translation,
# the test peer and the demo tool: the target tessarin_run) and starts the client.
#
# When the operator account (DEMO_OPERATOR, default "admin") has no server
# connection point of its own, the client is given something to talk to: the
# standalone test peer is started on 127.0.0.1 (port DEMO_PORT, default 47010)
# with the demo scenario and certificates of its own, the client is told to
# trust their authority (group "tls" of the user's settings) and the operator
# gets a connection point "Demo server" to it. The peer ends with the client.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh" --target tessarin_run

bin="$top/build/bin"
demo="$top/build/demo"
scenario="$top/tests/demo/demo-scenario.json"
port=${DEMO_PORT:-47010}
operator=${DEMO_OPERATOR:-admin}

if [ ! -s "$demo/certs/server.pem" ] || [ ! -s "$demo/certs/ca.pem" ]; then
    bash "$top/tests/peer/make-test-certs.sh" "$demo/certs" >/dev/null
fi

status=0
"$bin/tessarin-demo-point" --operator "$operator" --port "$port" --scenario "$scenario" \
    --trust "$demo/certs/ca.pem" || status=$?
case $status in
0)
    mkdir -p "$demo"
    "$bin/tessarin-peer" --scenario "$scenario" --certificate "$demo/certs/server.pem" \
        --key "$demo/certs/server.key" --port "$port" >"$demo/peer.log" 2>&1 &
    peer=$!
    trap 'kill "$peer" 2>/dev/null || true; wait "$peer" 2>/dev/null || true' EXIT
    echo "run-client: demo peer on 127.0.0.1:$port (log: $demo/peer.log); log in as $operator"
    ;;
3) echo "run-client: $operator has connection points of their own; no demo peer" ;;
*) echo "run-client: the demo connection point could not be made (code $status)" >&2 ;;
esac

"$bin/Tessarin.Client" "$@"
