#!/usr/bin/env python3
"""Decrypts a database of the page formats "sqlcipher" (SQLCipher versions 1 to
4), "chacha20" (current and legacy form) and "rc4" page by page into a plain
database file, checking every page's HMAC or Poly1305 tag on the way.

Written from the format description alone, as a check on the codec: hashlib
and hmac for SHA-1/256/512, HMAC and PBKDF2, the openssl command for
AES-256-CBC, ChaCha20 and Poly1305 here after RFC 8439, RC4 from
decode_aescbc.py.

usage: decode_schemes.py sqlcipher|chacha20|rc4 <password> <encrypted file> <plain file> [name=value ...]
  sqlcipher: legacy (1-4, default 4), page_size, kdf_iter, fast_kdf_iter, hmac_use,
             hmac_pgno, hmac_salt_mask, kdf_algorithm, hmac_algorithm,
             plaintext_header_size, salt (32 hexadecimal digits)
  chacha20:  legacy (0 or 1), page_size (legacy form), kdf_iter
  rc4:       page_size (default 4096)
The password "hex:<digits>" stands for the bytes the digits give.
"""
import hashlib
import hmac
import struct
import subprocess
import sys

from decode_aescbc import HEADER, rc4

HASHES = {0: "sha1", 1: "sha256", 2: "sha512"}
# SQLCipher versions: page size, PBKDF2 iterations, HMAC on, KDF and HMAC hash.
VERSIONS = {
    1: (1024, 4000, 0, 0, 0),
    2: (1024, 4000, 1, 0, 0),
    3: (1024, 64000, 1, 0, 0),
    4: (4096, 256000, 1, 2, 2),
}
HEX_DIGITS = set(b"0123456789abcdefABCDEF")


def fail(message):
    sys.exit(message)


def is_hex(data):
    return all(c in HEX_DIGITS for c in data)


def aes_cbc_decrypt(key, iv, data):
    result = subprocess.run(
        ["openssl", "enc", "-d", "-aes-256-cbc", "-nopad", "-K", key.hex(), "-iv", iv.hex()],
        input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    if len(result.stdout) != len(data):
        raise RuntimeError("openssl returned %d of %d bytes" % (len(result.stdout), len(data)))
    return result.stdout


# ---- ChaCha20 and Poly1305 (RFC 8439, sections 2.3 to 2.5) -------------------

MASK = 0xffffffff


def rotl(v, n):
    return ((v << n) & MASK) | (v >> (32 - n))


def quarter(s, a, b, c, d):
    s[a] = (s[a] + s[b]) & MASK
    s[d] = rotl(s[d] ^ s[a], 16)
    s[c] = (s[c] + s[d]) & MASK
    s[b] = rotl(s[b] ^ s[c], 12)
    s[a] = (s[a] + s[b]) & MASK
    s[d] = rotl(s[d] ^ s[a], 8)
    s[c] = (s[c] + s[d]) & MASK
    s[b] = rotl(s[b] ^ s[c], 7)


def chacha20_block(key, counter, nonce):
    state = [0x61707865, 0x3320646e, 0x79622d32, 0x6b206574]
    state += list(struct.unpack("<8I", key)) + [counter & MASK] + list(struct.unpack("<3I", nonce))
    work = list(state)
    for _ in range(10):
        quarter(work, 0, 4, 8, 12)
        quarter(work, 1, 5, 9, 13)
        quarter(work, 2, 6, 10, 14)
        quarter(work, 3, 7, 11, 15)
        quarter(work, 0, 5, 10, 15)
        quarter(work, 1, 6, 11, 12)
        quarter(work, 2, 7, 8, 13)
        quarter(work, 3, 4, 9, 14)
    return struct.pack("<16I", *[(w + s) & MASK for w, s in zip(work, state)])


def chacha20_xor(key, counter, nonce, data):
    out = bytearray()
    for offset in range(0, len(data), 64):
        stream = chacha20_block(key, (counter + offset // 64) & MASK, nonce)
        out += bytes(a ^ b for a, b in zip(data[offset:offset + 64], stream))
    return bytes(out)


def poly1305(key, message):
    r = int.from_bytes(key[:16], "little") & 0x0ffffffc0ffffffc0ffffffc0fffffff
    s = int.from_bytes(key[16:], "little")
    p = (1 << 130) - 5
    acc = 0
    for offset in range(0, len(message), 16):
        block = message[offset:offset + 16] + b"\x01"
        acc = (acc + int.from_bytes(block, "little")) * r % p
    return ((acc + s) & ((1 << 128) - 1)).to_bytes(16, "little")


# ---- The schemes ---------------------------------------------------------------

def sqlcipher_pages(password, stored, options):
    legacy = int(options.get("legacy", 4))
    if legacy not in VERSIONS:
        fail("only the SQLCipher versions 1 to 4 are decoded")
    page_size, kdf_iter, hmac_use, kdf_algorithm, hmac_algorithm = VERSIONS[legacy]
    page_size = int(options.get("page_size", page_size))
    kdf_iter = int(options.get("kdf_iter", kdf_iter))
    hmac_use = int(options.get("hmac_use", hmac_use))
    kdf_algorithm = int(options.get("kdf_algorithm", kdf_algorithm))
    hmac_algorithm = int(options.get("hmac_algorithm", hmac_algorithm))
    fast_kdf_iter = int(options.get("fast_kdf_iter", 2))
    hmac_pgno = int(options.get("hmac_pgno", 1))
    salt_mask = int(options.get("hmac_salt_mask", 0x3a)) & 0xff
    header_size = int(options.get("plaintext_header_size", 0)) if legacy == 4 else 0
    if header_size > 100 or header_size % 16:
        header_size = 0
    kdf_hash = HASHES.get(kdf_algorithm, "sha512")
    hmac_hash = HASHES.get(hmac_algorithm, "sha512")

    salt = bytes.fromhex(options["salt"]) if "salt" in options else stored[:16]
    if len(password) == 67 and password[:2] in (b"x'", b"X'") and is_hex(password[2:66]):
        key = bytes.fromhex(password[2:66].decode())
    elif len(password) == 99 and password[:2] in (b"x'", b"X'") and is_hex(password[2:98]):
        key = bytes.fromhex(password[2:66].decode())
        salt = bytes.fromhex(password[66:98].decode())
    else:
        key = hashlib.pbkdf2_hmac(kdf_hash, password, salt, kdf_iter, 32)
    hmac_key = hashlib.pbkdf2_hmac(hmac_hash, key, bytes(b ^ salt_mask for b in salt), fast_kdf_iter, 32)

    mac_length = hashlib.new(hmac_hash).digest_size
    reserved = 16 if not hmac_use else (48 if mac_length <= 32 else 80)
    n = page_size - reserved
    for index in range(len(stored) // page_size):
        page = index + 1
        data = stored[index * page_size:(index + 1) * page_size]
        start = 0 if page > 1 else (header_size or 16)
        if hmac_use:
            number = struct.pack(">I" if hmac_pgno == 2 else "<I", page)
            expected = hmac.new(hmac_key, data[start:n + 16] + number, hmac_hash).digest()
            if not hmac.compare_digest(expected, data[n + 16:n + 16 + mac_length]):
                fail("page %d: HMAC mismatch" % page)
        plain = aes_cbc_decrypt(key, data[n:n + 16], data[start:n])
        head = data[:start] if page > 1 or header_size else HEADER
        yield head + plain + data[n:]


def chacha20_pages(password, stored, options):
    legacy = int(options.get("legacy", 0))
    if legacy:
        page_size = int(options.get("page_size", 4096))
        kdf_iter = 12345
    else:
        page_size = stored[16] * 256 + stored[17] * 65536
        kdf_iter = int(options.get("kdf_iter", 64007))
        if stored[20] != 32:
            fail("page 1 shows %d reserved bytes, not 32" % stored[20])
    salt = stored[:16]
    raw = password[4:] if password[:4] == b"raw:" else None
    if raw is not None and len(raw) in (32, 48):
        key = raw[:32]
    elif raw is not None and len(raw) in (64, 96) and is_hex(raw):
        key = bytes.fromhex(raw[:64].decode())
    else:
        key = hashlib.pbkdf2_hmac("sha256", password, salt, kdf_iter, 32)

    end = page_size - 32
    for index in range(len(stored) // page_size):
        page = index + 1
        data = stored[index * page_size:(index + 1) * page_size]
        block = data[end:end + 16]
        nonce = block[:12]
        counter = struct.unpack("<I", block[12:16])[0] ^ page
        one_time = chacha20_block(key, counter, nonce)
        if poly1305(one_time[:32], data[:page_size - 16]) != data[page_size - 16:]:
            fail("page %d: tag mismatch" % page)
        start = 24 if page == 1 and not legacy else 0
        plain = chacha20_xor(one_time[32:], counter + 1, nonce, data[start:end])
        if page == 1:
            plain = HEADER + (data[16:24] if not legacy else b"") + plain[16 if legacy else 0:]
        yield plain + data[end:]


def rc4_pages(password, stored, options):
    page_size = int(options.get("page_size", 4096))
    key = hashlib.sha1(password).digest()[:16]
    for index in range(len(stored) // page_size):
        yield rc4(key, stored[index * page_size:(index + 1) * page_size])


SCHEMES = {"sqlcipher": sqlcipher_pages, "chacha20": chacha20_pages, "rc4": rc4_pages}


def main():
    if len(sys.argv) < 5 or sys.argv[1] not in SCHEMES:
        sys.exit(__doc__)
    scheme, source, target = sys.argv[1], sys.argv[3], sys.argv[4]
    password = sys.argv[2].encode()
    if password.startswith(b"hex:"):
        password = bytes.fromhex(password[4:].decode())
    options = dict(argument.split("=", 1) for argument in sys.argv[5:])
    stored = open(source, "rb").read()
    if stored.startswith(HEADER) and not int(options.get("plaintext_header_size", 0)):
        sys.exit("the file is not encrypted")
    plain = b"".join(SCHEMES[scheme](password, stored, options))
    if not plain.startswith(HEADER):
        sys.exit("page 1 does not decrypt: wrong password?")
    open(target, "wb").write(plain)


if __name__ == "__main__":
    main()
