#!/usr/bin/env bash
# Builds the remote-call fuzz target with clang and libFuzzer (address
# sanitizer on) and runs it for a fixed number of inputs.
#   bash bench/rpc/run-fuzz.sh [RUNS] [BUILD_DIR]
# RUNS defaults to 200000; the target and its corpus go to BUILD_DIR
# (default build-rpc/fuzz under the source tree).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
runs=${1:-200000}
out=${2:-$top/build-rpc/fuzz}
rpc=$top/client/rpc
mkdir -p "$out/corpus"

clang++-14 -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  $(pkg-config --cflags Qt5Core) -I"$rpc" \
  "$here/fuzz_rpc.cpp" "$rpc/cconverter.cpp" "$rpc/crpc.cpp" "$rpc/crpcframe.cpp" "$rpc/crpcframereader.cpp" \
  $(pkg-config --libs Qt5Core) -lz -o "$out/fuzz_rpc"

# Seeds: maps and tables in the codec's layout, frames of every kind, and two
# frames in one stream.
python3 - "$out/corpus" <<'PY'
import struct, sys, zlib, os
out = sys.argv[1]
def text(s):
    b = s.encode('utf-16-be'); return struct.pack('>I', len(b)) + b
def int_variant(v): return struct.pack('>IbI', 2, 0, v & 0xffffffff)
def text_variant(s): return struct.pack('>Ib', 10, 0) + text(s)
def map_(entries):
    body = b''.join(text(k) + v for k, v in sorted(entries.items(), reverse=True))
    return struct.pack('>I', len(entries)) + body
def table(rows):
    return struct.pack('>I', len(rows)) + b''.join(struct.pack('>I', len(r)) + b''.join(r) for r in rows)
uid = b'{12345678-9abc-def0-1234-56789abcdef0}'
def payload(tag, header, body): return tag + uid + struct.pack('>i', len(header)) + header + body
def frame(p):
    block = struct.pack('>I', len(p)) + zlib.compress(p, 9); return struct.pack('>i', len(block)) + block
event = map_({'operation': text_variant('insert'), 'id': int_variant(6), 'name': text_variant('x')})
rows = table([[int_variant(1), text_variant('a')], [int_variant(2)]])
seeds = {
    'map': event,
    'nested': map_({'m': struct.pack('>Ib', 8, 0) + map_({'k': int_variant(1)}),
                    'l': struct.pack('>IbI', 9, 0, 2) + int_variant(1) + text_variant('x')}),
    'table': rows,
    'reply': frame(payload(b'RPL', b'id:Std\nname:Std\n&id\nname', rows)),
    'event': frame(payload(b'EVT', b'Persons', event)),
    'error': frame(payload(b'ERR', struct.pack('>i', 0x1000003), b'text')),
    'two': frame(payload(b'NTF', b'', map_({'type': int_variant(2), 'text': text_variant('t')})))
           + frame(payload(b'RPL', b'', b'')),
    'payload': payload(b'EVT', b'Persons', event),
}
for name, data in seeds.items():
    with open(os.path.join(out, 'seed-' + name), 'wb') as f:
        f.write(data)
PY

cd "$out"
ASAN_OPTIONS=detect_leaks=0 ./fuzz_rpc -runs="$runs" -max_len=4096 -malloc_limit_mb=64 -rss_limit_mb=1024 \
  -print_final_stats=1 corpus 2>&1 | tee fuzz.log | grep -E "^(#[0-9]+ +DONE|Done|stat::number_of_executed_units|==[0-9]+==ERROR)" || true
grep -q "Done $runs runs" fuzz.log || { echo "fuzzing stopped early, see $out/fuzz.log"; exit 1; }
