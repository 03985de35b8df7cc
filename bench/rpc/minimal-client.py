#!/usr/bin/env python3
"""A minimal remote-call client for the benchmark, written apart from the
client: Python's ssl module, frames packed and cut here, one call at a time
with a blocking read for its reply.

Usage: minimal-client.py PORT CERT KEY CA LOGIN_HEX CALL_HEX MODE AMOUNT
  LOGIN_HEX  the login's parameter map as the codec writes it, in hex
  CALL_HEX   the parameter map of the measured call "selectData(section, params)"
  MODE       "calls": AMOUNT calls, then the figures;
             "seconds": prints "ready", waits for a line on standard input,
             then calls for AMOUNT seconds
Prints one line: "calls N rate R median_us M max_us X cpu_s C", where C is the
processor time the process used for the calls.
"""
import socket
import ssl
import struct
import sys
import time
import uuid
import zlib

LOGIN = b"login(login, password)"
CALL = b"selectData(section, params)"


def frame(function, params):
    uid = ("{%s}" % uuid.uuid4()).encode("ascii")
    payload = b"CMD" + uid + struct.pack(">I", len(function)) + function + params
    block = struct.pack(">I", len(payload)) + zlib.compress(payload, 1)
    return uid, struct.pack(">i", len(block)) + block


class Reader:
    def __init__(self, connection):
        self.connection = connection
        self.buffer = bytearray()

    def reply_to(self, uid):
        """Reads frames until the reply or error reply to uid; its tag."""
        while True:
            while len(self.buffer) >= 4:
                (length,) = struct.unpack_from(">i", self.buffer, 0)
                if len(self.buffer) - 4 < length:
                    break
                block = bytes(self.buffer[8 : 4 + length])
                del self.buffer[: 4 + length]
                payload = zlib.decompress(block)
                tag, reply_uid = payload[:3], payload[3:41]
                if reply_uid == uid and tag not in (b"EVT", b"NTF"):
                    return tag
            data = self.connection.recv(1 << 16)
            if not data:
                raise OSError("connection closed")
            self.buffer += data


def connect(port, certificate, key, authority):
    """A TLS connection to the server on loopback, with this client's certificate."""
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(certificate, key)
    context.load_verify_locations(authority)
    context.check_hostname = False
    raw = socket.create_connection(("127.0.0.1", int(port)))
    raw.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return context.wrap_socket(raw)


def main():
    if len(sys.argv) != 9:
        sys.stderr.write(__doc__)
        return 2
    port, certificate, key, authority, login_hex, call_hex, mode, amount = sys.argv[1:9]
    connection = connect(port, certificate, key, authority)
    reader = Reader(connection)

    uid, data = frame(LOGIN, bytes.fromhex(login_hex))
    connection.sendall(data)
    if reader.reply_to(uid) != b"RPL":
        sys.stderr.write("minimal-client: login refused\n")
        return 1
    params = bytes.fromhex(call_hex)
    if mode == "seconds":
        print("ready", flush=True)
        sys.stdin.readline()
        deadline = time.perf_counter() + float(amount)
        calls = None
    else:
        deadline = None
        calls = int(amount)

    trips = []
    started = time.perf_counter()
    cpu = time.process_time()
    while (calls is not None and len(trips) < calls) or (deadline is not None and time.perf_counter() < deadline):
        one = time.perf_counter()
        uid, data = frame(CALL, params)
        connection.sendall(data)
        reader.reply_to(uid)
        trips.append(time.perf_counter() - one)
    elapsed = time.perf_counter() - started
    cpu = time.process_time() - cpu
    trips.sort()
    print("calls %d rate %.0f median_us %.0f max_us %.0f cpu_s %.6f"
          % (len(trips), len(trips) / elapsed, trips[len(trips) // 2] * 1e6, trips[-1] * 1e6, cpu), flush=True)
    connection.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
