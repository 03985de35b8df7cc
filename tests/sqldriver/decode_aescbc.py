#!/usr/bin/env python3
"""Decrypts a database of the page formats "aes128cbc" and "aes256cbc" (current
form) page by page into a plain database file.

Written from the format description alone, as a check on the codec: hashlib for
MD5 and SHA-256, the openssl command for AES-CBC, RC4 here.

usage: decode_aescbc.py aes128cbc|aes256cbc <password> <encrypted file> <plain file>
"""
import hashlib
import struct
import subprocess
import sys

# The password padding string of the PDF standard security handler
# (ISO 32000-1, 7.6.3.3, Algorithm 2, step a).
PADDING = bytes.fromhex(
    "28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a")
HEADER = b"SQLite format 3\x00"


def padded(password):
    return (password + PADDING)[:32]


def rc4(key, data):
    state = list(range(256))
    j = 0
    for i in range(256):
        j = (j + state[i] + key[i % len(key)]) % 256
        state[i], state[j] = state[j], state[i]
    out = bytearray()
    i = j = 0
    for byte in data:
        i = (i + 1) % 256
        j = (j + state[i]) % 256
        state[i], state[j] = state[j], state[i]
        out.append(byte ^ state[(state[i] + state[j]) % 256])
    return bytes(out)


def md5(data):
    return hashlib.md5(data).digest()


def database_key(cipher, password):
    u = padded(password)
    if cipher == "aes256cbc":
        d = hashlib.sha256(u).digest()
        for _ in range(4001):
            d = hashlib.sha256(d).digest()
        return d
    d = md5(PADDING)
    for _ in range(50):
        d = md5(d)
    x = u
    for i in range(20):
        x = rc4(bytes(b ^ i for b in d), x)
    d = md5(u + x)
    for _ in range(50):
        d = md5(d)
    return d


def page_iv(page):
    """MD5 of four outputs of z <- 40692 z mod 2147483399, from page + 1."""
    z = page + 1
    block = b""
    for _ in range(4):
        z = (40692 * z) % 2147483399
        block += struct.pack("<I", z)
    return md5(block)


def page_key(cipher, key, page):
    material = key + struct.pack("<I", page) + b"pEnK"
    return hashlib.sha256(material).digest() if cipher == "aes256cbc" else md5(material)


def cbc_decrypt(cipher, key, iv, data):
    mode = "-aes-256-cbc" if cipher == "aes256cbc" else "-aes-128-cbc"
    result = subprocess.run(
        ["openssl", "enc", "-d", mode, "-nopad", "-K", key.hex(), "-iv", iv.hex()],
        input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    if len(result.stdout) != len(data):
        raise RuntimeError("openssl returned %d of %d bytes" % (len(result.stdout), len(data)))
    return result.stdout


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("aes128cbc", "aes256cbc"):
        sys.exit(__doc__)
    cipher, password, source, target = sys.argv[1], sys.argv[2].encode(), sys.argv[3], sys.argv[4]
    stored = open(source, "rb").read()
    if stored.startswith(HEADER):
        sys.exit("the file is not encrypted")
    # Bytes 16 to 23 of page 1 stay in the clear: the page size among them.
    page_size = stored[16] * 256 + stored[17] * 65536
    if page_size < 512 or page_size & (page_size - 1) or len(stored) % page_size:
        sys.exit("implausible page size %d" % page_size)
    key = database_key(cipher, password)

    plain = bytearray()
    for index in range(len(stored) // page_size):
        page = index + 1
        data = stored[index * page_size:(index + 1) * page_size]
        k, iv = page_key(cipher, key, page), page_iv(page)
        if page == 1:
            # Bytes 16 to the end were encrypted as a run of their own; the
            # first 8 bytes of that ciphertext stand at 8 to 15.
            rest = cbc_decrypt(cipher, k, iv, data[8:16] + data[24:])
            if rest[:8] != data[16:24]:
                sys.exit("page 1 does not decrypt: wrong password?")
            plain += HEADER + rest
        else:
            plain += cbc_decrypt(cipher, k, iv, data)
    open(target, "wb").write(bytes(plain))


if __name__ == "__main__":
    main()
