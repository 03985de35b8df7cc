#!/usr/bin/env python3
"""A card reader of the ACR122U kind with a MIFARE Classic 1K card (or, with
--plus, a MIFARE Plus 4K in security level 0) in its field, as a virtual card of vpcd (the virtual PC/SC reader driver).

It connects to vpcd's port and answers in vpcd's framing (2-byte big-endian
length, then the bytes; a 1-byte message is a control: 0 off, 1 on, 2 reset,
4 ATR). The reader's own APDUs: FF 00 48 00 00 asks the firmware (answered
with the bare text, no status word), FF 00 00 00 Lc D4 .. carries a PN532
command, answered D5 .. 90 00. The card keeps its blocks in a JSON file
(--state) that is written after every write, so a test reads the trailers.

  vpcdcard.py --port N [--uid HEX] [--state FILE] [--garble short|junk]
              [--plus ANSWER] [--tell]

With --tell it writes a line "apdu" for every APDU it has answered.

A Plus card answers every WritePerso (A8) and CommitPerso (AA) frame with the
one byte ANSWER in hexadecimal (90 done, 0C refused) and logs the frames it
took in the state file under "perso".

Without --uid no card lies on the reader.
"""
import argparse
import json
import os
import socket
import struct
import sys
import time

FIRMWARE = b"ACR122U207"
ATR = bytes.fromhex("3b800181")
TRANSPORT_TRAILER = bytes.fromhex("ffffffffffffff078069ffffffffffff")
OK = b"\x90\x00"


class Card:
    def __init__(self, uid, state, plus=None):
        self.uid = uid
        self.plus = plus
        self.perso = []
        self.state = state
        self.blocks = {}
        if state and os.path.exists(state):
            with open(state) as f:
                self.blocks = {int(k): bytes.fromhex(v) for k, v in json.load(f).items() if k.isdigit()}
        self.selected = False
        self.sector = None

    def block(self, n):
        if n in self.blocks:
            return self.blocks[n]
        return TRANSPORT_TRAILER if n % 4 == 3 else (self.uid + bytes(16))[:16] if n == 0 else bytes(16)

    def save(self):
        if self.state:
            tmp = self.state + ".tmp"
            content = {str(k): v.hex() for k, v in self.blocks.items()}
            if self.plus is not None:
                content["perso"] = [frame.hex() for frame in self.perso]
            with open(tmp, "w") as f:
                json.dump(content, f)
            os.replace(tmp, self.state)

    def exchange(self, data):
        """A MIFARE command; answers (PN532 status, data)."""
        if not self.selected or not data:
            return 0x01, b""
        cmd = data[0]
        if self.plus is not None:
            if (cmd == 0xA8 and len(data) == 19) or (cmd == 0xAA and len(data) == 1):
                self.perso.append(bytes(data))
                self.save()
                return 0x00, self.plus
            return 0x01, b""
        if cmd in (0x60, 0x61) and len(data) == 12:
            block = data[1]
            if block > 63:
                return 0x14, b""
            trailer = self.block(block // 4 * 4 + 3)
            key = trailer[0:6] if cmd == 0x60 else trailer[10:16]
            if data[2:8] == key and data[8:12] == self.uid[:4]:
                self.sector = block // 4
                return 0x00, b""
            self.sector = None
            self.selected = False  # the card halts until it is selected again
            return 0x14, b""
        if cmd == 0x30 and len(data) == 2:
            if self.sector is None or data[1] // 4 != self.sector:
                return 0x01, b""
            value = self.block(data[1])
            if data[1] % 4 == 3:
                value = bytes(6) + value[6:10] + value[10:16]
            return 0x00, value
        if cmd == 0xA0 and len(data) == 18:
            if self.sector is None or data[1] // 4 != self.sector:
                return 0x01, b""
            self.blocks[data[1]] = bytes(data[2:18])
            self.save()
            return 0x00, b""
        return 0x01, b""


class Reader:
    def __init__(self, card, garble):
        self.card = card
        self.garble = garble

    def pn532(self, cmd, args):
        card = self.card
        if cmd == 0x02:
            return bytes.fromhex("32010607")
        if cmd == 0x06:
            return bytes(len(args) // 2)
        if cmd == 0x4A:
            if card is None or len(args) < 2 or args[1] != 0x00:
                return b"\x00"
            if self.garble:
                return b"\x01\x01"
            card.selected = True
            card.sector = None
            sak = b"\x18" if card.plus is not None else b"\x08"
            return b"\x01\x01\x00\x04" + sak + bytes([len(card.uid)]) + card.uid
        if cmd in (0x44, 0x52):
            if card:
                card.selected = False
                card.sector = None
            return b"\x00"
        if cmd in (0x40, 0x42):
            if card is None:
                return b"\x01"
            data = args[1:] if cmd == 0x40 else args
            status, answer = card.exchange(data)
            return bytes([status]) + answer
        return b""

    def apdu(self, apdu):
        if apdu[:5] == bytes.fromhex("ff00480000"):
            return FIRMWARE
        if apdu[:4] == bytes.fromhex("ff000000") and len(apdu) >= 6 and apdu[5] == 0xD4:
            body = apdu[6:6 + apdu[4] - 1]
            if not body:
                return b"\x6f\x00"
            answer = bytes([0xD5, body[0] + 1]) + self.pn532(body[0], body[1:])
            if self.garble == "short" and body[0] in (0x4A, 0x40):
                return answer[:1]
            if self.garble == "junk" and body[0] in (0x4A, 0x40):
                return os.urandom(3) + OK
            return answer + OK
        if apdu[:2] == b"\xff\x00":
            return OK
        return b"\x6d\x00"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--uid")
    parser.add_argument("--state")
    parser.add_argument("--garble", choices=["short", "junk"])
    parser.add_argument("--plus")
    parser.add_argument("--tell", action="store_true")
    options = parser.parse_args()
    plus = bytes.fromhex(options.plus) if options.plus else None
    card = Card(bytes.fromhex(options.uid), options.state, plus) if options.uid else None
    reader = Reader(card, options.garble)
    # pcscd's socket can be there before its vpcd reader listens on its port:
    # a refused connection is tried again for a while.
    deadline = time.monotonic() + 15
    while True:
        try:
            sock = socket.create_connection(("127.0.0.1", options.port))
            break
        except ConnectionRefusedError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.1)
    print("connected", flush=True)

    def receive(n):
        data = b""
        while len(data) < n:
            chunk = sock.recv(n - len(data))
            if not chunk:
                sys.exit(0)
            data += chunk
        return data

    def send(data):
        sock.sendall(struct.pack(">H", len(data)) + data)

    while True:
        (length,) = struct.unpack(">H", receive(2))
        message = receive(length)
        if length == 1:
            if message[0] == 4:
                send(ATR)
            elif card is not None and message[0] in (0, 2):
                card.selected = False
                card.sector = None
            continue
        send(reader.apdu(message))
        if options.tell:
            print("apdu", flush=True)


if __name__ == "__main__":
    main()
