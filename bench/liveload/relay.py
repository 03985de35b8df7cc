#!/usr/bin/env python3
"""A minimal event relay beside the live load benchmark, written apart from the
client: it logs in to the same server as a client of its own and takes every
pushed event as the client does (TLS through Python's ssl module, the zlib
block inflated, the parameter map decoded from Qt's data stream format version
18), then writes the map again in the same format, as a relay would before
passing it on. The frames and the login come from bench/rpc/minimal-client.py.

Usage: relay.py PORT CERT KEY CA LOGIN_HEX
Prints "ready" once logged in. Each line read from standard input is answered
with "events N bytes B differing D": the events taken so far, the bytes of
their maps, and how many maps did not come out as the same bytes again. Ends
when standard input closes.
"""
import importlib.util
import os
import struct
import sys
import threading
import zlib

_here = os.path.dirname(os.path.abspath(__file__))
_source = importlib.util.spec_from_file_location(
    "minimal_client", os.path.join(_here, "..", "rpc", "minimal-client.py"))
minimal_client = importlib.util.module_from_spec(_source)
_source.loader.exec_module(minimal_client)

# Type ids of the values a pushed event carries (QMetaType).
BOOL, INT, UINT, LONGLONG, ULONGLONG, DOUBLE = 1, 2, 3, 4, 5, 6
MAP, LIST, STRING, BYTEARRAY, DATE, TIME, DATETIME = 8, 9, 10, 12, 14, 15, 16
NULL_LENGTH = 0xFFFFFFFF

FIXED = {BOOL: ">?", INT: ">i", UINT: ">I", LONGLONG: ">q", ULONGLONG: ">Q", DOUBLE: ">d",
         DATE: ">q", TIME: ">I"}


class Decoder:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, fmt):
        (value,) = struct.unpack_from(fmt, self.data, self.at)
        self.at += struct.calcsize(fmt)
        return value

    def raw(self):
        length = self.take(">I")
        if length == NULL_LENGTH:
            return None
        value = self.data[self.at:self.at + length]
        if len(value) != length:
            raise ValueError("cut short")
        self.at += length
        return value

    def string(self):
        value = self.raw()
        return None if value is None else value.decode("utf-16-be")

    def map(self):
        # Kept in the order of the bytes (the writer's, greatest key first).
        return [(self.string(), self.variant()) for _ in range(self.take(">I"))]

    def variant(self):
        kind = self.take(">I")
        null = self.take(">b")
        if kind in FIXED:
            value = self.take(FIXED[kind])
        elif kind == DATETIME:
            value = (self.take(">q"), self.take(">I"), self.take(">b"))
            if value[2] == 2:  # an offset from UTC follows
                value += (self.take(">i"),)
            elif value[2] == 3:
                raise ValueError("a time zone by name")
        elif kind == STRING:
            value = self.string()
        elif kind == BYTEARRAY:
            value = self.raw()
        elif kind == MAP:
            value = self.map()
        elif kind == LIST:
            value = [self.variant() for _ in range(self.take(">I"))]
        else:
            raise ValueError("type %d" % kind)
        return (kind, null, value)


def encode_raw(value):
    if value is None:
        return struct.pack(">I", NULL_LENGTH)
    return struct.pack(">I", len(value)) + value


def encode_string(text):
    return encode_raw(None if text is None else text.encode("utf-16-be"))


def encode_map(entries):
    return struct.pack(">I", len(entries)) + b"".join(encode_string(key) + encode_variant(value)
                                                      for key, value in entries)


def encode_variant(variant):
    kind, null, value = variant
    head = struct.pack(">Ib", kind, null)
    if kind in FIXED:
        return head + struct.pack(FIXED[kind], value)
    if kind == DATETIME:
        return head + struct.pack(">qIb", *value[:3]) + (struct.pack(">i", value[3]) if len(value) > 3 else b"")
    if kind == STRING:
        return head + encode_string(value)
    if kind == BYTEARRAY:
        return head + encode_raw(value)
    if kind == MAP:
        return head + encode_map(value)
    return head + struct.pack(">I", len(value)) + b"".join(encode_variant(item) for item in value)


class EventReader(minimal_client.Reader):
    def payload(self):
        """The next frame's payload, inflated; None once the connection ends."""
        while True:
            if len(self.buffer) >= 4:
                (length,) = struct.unpack_from(">i", self.buffer, 0)
                if len(self.buffer) - 4 >= length:
                    block = bytes(self.buffer[8:4 + length])
                    del self.buffer[:4 + length]
                    return zlib.decompress(block)
            data = self.connection.recv(1 << 16)
            if not data:
                return None
            self.buffer += data


def main():
    if len(sys.argv) != 6:
        sys.stderr.write(__doc__)
        return 2
    port, certificate, key, authority, login_hex = sys.argv[1:6]
    connection = minimal_client.connect(port, certificate, key, authority)
    reader = EventReader(connection)
    uid, data = minimal_client.frame(minimal_client.LOGIN, bytes.fromhex(login_hex))
    connection.sendall(data)
    if reader.reply_to(uid) != b"RPL":
        sys.stderr.write("relay: login refused\n")
        return 1

    counts = {"events": 0, "bytes": 0, "differing": 0}
    lock = threading.Lock()

    def answer():
        for _ in sys.stdin:
            with lock:
                print("events %(events)d bytes %(bytes)d differing %(differing)d" % counts, flush=True)
        os._exit(0)

    print("ready", flush=True)
    threading.Thread(target=answer, daemon=True).start()
    while True:
        payload = reader.payload()
        if payload is None:
            break
        if payload[:3] != b"EVT":
            continue
        (header_length,) = struct.unpack_from(">i", payload, 41)
        body = payload[45 + header_length:]
        try:
            again = encode_map(Decoder(body).map())
        except (ValueError, struct.error, UnicodeDecodeError):
            again = b""
        with lock:
            counts["events"] += 1
            counts["bytes"] += len(body)
            counts["differing"] += again != body
    # The server has gone: the figures are still asked for.
    threading.Event().wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
