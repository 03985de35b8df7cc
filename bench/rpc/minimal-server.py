#!/usr/bin/env python3
"""A minimal remote-call server for the benchmark, written apart from the test
peer: Python's ssl module serves the TLS side, the frames are cut and packed
here. Every call is answered with a successful reply of one small table row;
nothing is checked beyond the frame layout.

Usage: minimal-server.py CERT KEY CA [DELAY_MS]
  DELAY_MS  answers the calls of each read this many milliseconds after it
            (default 0: at once)
Prints "listening on 127.0.0.1:PORT" once it accepts connections, and serves
until its standard input closes.
"""
import socket
import ssl
import struct
import sys
import threading
import time
import zlib

METADATA = b"id:Std\nname:Std\n&id\nname"


def qt_string(text):
    data = text.encode("utf-16-be")
    return struct.pack(">I", len(data)) + data


def small_table():
    # One row of two values as Qt's data stream writes variants: the int 1 and
    # the text "Ivanov Ivan".
    row = struct.pack(">I", 2)
    row += struct.pack(">IbI", 2, 0, 1)
    row += struct.pack(">Ib", 10, 0) + qt_string("Ivanov Ivan")
    return struct.pack(">I", 1) + row


BODY = small_table()
HEADER = struct.pack(">I", len(METADATA)) + METADATA


def reply_frame(uid):
    payload = b"RPL" + uid + HEADER + BODY
    block = struct.pack(">I", len(payload)) + zlib.compress(payload, 1)
    return struct.pack(">i", len(block)) + block


def serve(connection, delay):
    buffer = bytearray()
    try:
        while True:
            data = connection.recv(1 << 20)
            if not data:
                return
            buffer += data
            replies = []
            offset = 0
            while len(buffer) - offset >= 4:
                (length,) = struct.unpack_from(">i", buffer, offset)
                if length < 4 or len(buffer) - offset - 4 < length:
                    if length < 4:
                        return
                    break
                block = bytes(buffer[offset + 4 + 4 : offset + 4 + length])
                offset += 4 + length
                payload = zlib.decompress(block)
                if len(payload) < 43 or payload[:3] != b"CMD":
                    continue
                replies.append(reply_frame(payload[3:41]))
            del buffer[:offset]
            if replies:
                if delay > 0:
                    time.sleep(delay)
                connection.sendall(b"".join(replies))
    except (OSError, ssl.SSLError, zlib.error):
        return
    finally:
        try:
            connection.close()
        except OSError:
            pass


def main():
    if len(sys.argv) not in (4, 5):
        sys.stderr.write(__doc__)
        return 2
    certificate, key, authority = sys.argv[1:4]
    delay = float(sys.argv[4]) / 1000.0 if len(sys.argv) == 5 else 0.0
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(certificate, key)
    context.load_verify_locations(authority)
    context.verify_mode = ssl.CERT_REQUIRED

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)

    def accept():
        while True:
            try:
                raw, _ = listener.accept()
            except OSError:
                return
            raw.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            try:
                connection = context.wrap_socket(raw, server_side=True)
            except (OSError, ssl.SSLError):
                raw.close()
                continue
            threading.Thread(target=serve, args=(connection, delay), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    print("listening on 127.0.0.1:%d" % listener.getsockname()[1], flush=True)
    sys.stdin.read()
    listener.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
