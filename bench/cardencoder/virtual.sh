#!/usr/bin/env bash
# The card encoder's figures through libnfc, pcscd and a vpcd reader whose
# Classic 1K card is tests/cardreader/vpcdcard.py:
#   bench/cardencoder/virtual.sh [build dir] [seconds]
# Needs no other pcscd running (it listens on /run/pcscd).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
seconds=${2:-5}
[ -e /run/pcscd/pcscd.comm ] && { echo "another pcscd runs" >&2; exit 1; }
work=$(mktemp -d)
port=$((0x8C00 + RANDOM % 200))
mkdir -p "$work/conf"
printf 'FRIENDLYNAME "ACS ACR122U PICC Interface"\nDEVICENAME /dev/null:0x%x\nLIBPATH /usr/lib/pcsc/drivers/serial/libifdvpcd.so\nCHANNELID 0x%x\n' \
  "$port" "$port" > "$work/conf/vpcd"
pcscd --foreground --config "$work/conf" > "$work/pcscd.log" 2>&1 &
pcscd_pid=$!
card_pid=
cleanup() {
  [ -n "$card_pid" ] && kill "$card_pid" 2>/dev/null || true
  kill "$pcscd_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e /run/pcscd/pcscd.comm ] && break; sleep 0.1; done
python3 "$top/tests/cardreader/vpcdcard.py" --port "$port" --uid 3a4b5c6d > "$work/card.log" 2>&1 &
card_pid=$!
sleep 1
"$build/bin/bench_cardencoder" virtual "$seconds" 2> >(grep -v usbbus >&2)
