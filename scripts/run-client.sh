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
#
# With DEMO_CARD_READER=1 a virtual card reader is started as well: pcscd with
# a vpcd reader (packages pcscd and vsmartcard-vpcd) and the card script of
# tests/cardreader with one MIFARE Classic card (UID DEMO_CARD_UID, default
# 04a1b2c3) in its field. They end with the client.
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

cleanup=()
stop_started() {
    for pid in "${cleanup[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
if [ "${DEMO_CARD_READER:-0}" = 1 ]; then
    driver=/usr/lib/pcsc/drivers/serial/libifdvpcd.so
    if [ ! -f "$driver" ] || ! command -v pcscd >/dev/null; then
        echo "run-client: DEMO_CARD_READER needs pcscd and vsmartcard-vpcd" >&2
    elif [ -e /run/pcscd/pcscd.comm ]; then
        echo "run-client: another pcscd runs; no virtual card reader" >&2
    else
        reader="$demo/card-reader"
        mkdir -p "$reader/conf"
        vpcd_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
        printf 'FRIENDLYNAME "ACS ACR122U PICC Interface"\nDEVICENAME /dev/null:0x%x\nLIBPATH %s\nCHANNELID 0x%x\n' \
            "$vpcd_port" "$driver" "$vpcd_port" >"$reader/conf/vpcd"
        pcscd --foreground --config "$reader/conf" >"$reader/pcscd.log" 2>&1 &
        cleanup+=($!)
        for _ in $(seq 50); do [ -e /run/pcscd/pcscd.comm ] && break; sleep 0.1; done
        python3 "$top/tests/cardreader/vpcdcard.py" --port "$vpcd_port" --uid "${DEMO_CARD_UID:-04a1b2c3}" \
            --state "$reader/card.json" >"$reader/card.log" 2>&1 &
        cleanup+=($!)
        export LIBNFC_AUTO_SCAN=true
        echo "run-client: virtual card reader with a Classic card (log: $reader)"
    fi
fi
if [ "${#cleanup[@]}" -gt 0 ]; then
    trap 'stop_started; kill "${peer:-}" 2>/dev/null || true' EXIT
fi

"$bin/Tessarin.Client" "$@"
