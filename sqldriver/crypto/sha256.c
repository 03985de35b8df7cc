/*
 * Computes SHA-256 digests, either in one call or incrementally with Init, Update and Final in
 * that order. The context keeps the eight state words, the pending bytes and the total length
 * between calls. A short-lived descriptor lends these to the shared block-hash code, which handles
 * buffering and padding and is given sha256Compress to run on blocks. Final turns the padded state
 * into bytes and clears the context.
 */
#include "sha256.h"
#include "blockhash.h"
#include "secure.h"

#include <string.h>

/* First 32 bits of the fractional parts of the cube roots of the first 64 primes. */
static const uint32_t roundConstants[64] = {
    0x428a2f98u, 0x71374491u, 0xb5c0fbcfu, 0xe9b5dba5u, 0x3956c25bu, 0x59f111f1u,
    0x923f82a4u, 0xab1c5ed5u, 0xd807aa98u, 0x12835b01u, 0x243185beu, 0x550c7dc3u,
    0x72be5d74u, 0x80deb1feu, 0x9bdc06a7u, 0xc19bf174u, 0xe49b69c1u, 0xefbe4786u,
    0x0fc19dc6u, 0x240ca1ccu, 0x2de92c6fu, 0x4a7484aau, 0x5cb0a9dcu, 0x76f988dau,
    0x983e5152u, 0xa831c66du, 0xb00327c8u, 0xbf597fc7u, 0xc6e00bf3u, 0xd5a79147u,
    0x06ca6351u, 0x14292967u, 0x27b70a85u, 0x2e1b2138u, 0x4d2c6dfcu, 0x53380d13u,
    0x650a7354u, 0x766a0abbu, 0x81c2c92eu, 0x92722c85u, 0xa2bfe8a1u, 0xa81a664bu,
    0xc24b8b70u, 0xc76c51a3u, 0xd192e819u, 0xd6990624u, 0xf40e3585u, 0x106aa070u,
    0x19a4c116u, 0x1e376c08u, 0x2748774cu, 0x34b0bcb5u, 0x391c0cb3u, 0x4ed8aa4au,
    0x5b9cca4fu, 0x682e6ff3u, 0x748f82eeu, 0x78a5636fu, 0x84c87814u, 0x8cc70208u,
    0x90befffau, 0xa4506cebu, 0xbef9a3f7u, 0xc67178f2u,
};

/* Valid for 1 to 31 bits only, since a count of 0 would shift left by the full 32 bits, which is
   undefined. */
static inline uint32_t rotateRight(uint32_t value, int bits)
{
    return (value >> bits) | (value << (32 - bits));
}

static void sha256Compress(void *stateWords, const unsigned char *block)
{
    uint32_t *state = (uint32_t *)stateWords;
    uint32_t w[64];
    for (int t = 0; t < 16; ++t)
        w[t] = ((uint32_t)block[4 * t] << 24) | ((uint32_t)block[4 * t + 1] << 16)
            | ((uint32_t)block[4 * t + 2] << 8) | (uint32_t)block[4 * t + 3];
    /* Each further word needs four earlier ones, so the order must be ascending: w[16] comes from
       w[14], w[9], w[1] and w[0]. Additions wrap modulo 2^32, as the algorithm requires. */
    for (int t = 16; t < 64; ++t) {
        uint32_t s0 = rotateRight(w[t - 15], 7) ^ rotateRight(w[t - 15], 18) ^ (w[t - 15] >> 3);
        uint32_t s1 = rotateRight(w[t - 2], 17) ^ rotateRight(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int t = 0; t < 64; ++t) {
        uint32_t sum1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
        /* A 1 bit in e selects the bit of f, a 0 bit that of g. */
        uint32_t choose = (e & f) ^ (~e & g);
        uint32_t temp1 = h + sum1 + choose + roundConstants[t] + w[t];
        uint32_t sum0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
        /* Each bit is the value that at least two of a, b and c share: 1, 0, 1 gives 1 ^ 0 ^ 0 ^ 0
           without the zero terms, thus 1. */
        uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        uint32_t temp2 = sum0 + majority;
        /* Shifting runs from h down to a so that each variable is copied before it is overwritten;
           e must take the old d before d receives c. */
        h = g;
        g = f;
        f = e;
        e = d + temp1;
        d = c;
        c = b;
        b = a;
        a = temp1 + temp2;
    }
    /* The block's result is added to the incoming state, not stored over it, which chains each
       block to those before it. */
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
    /* The schedule starts with the message block itself, so it must not stay on the stack. */
    vaultbaseSecureZero(w, sizeof w);
}

void vaultbaseSha256Init(VaultbaseSha256Context *context)
{
    /* First 32 bits of the fractional parts of the square roots of the first 8 primes. */
    static const uint32_t initial[8] = { 0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
                                         0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u };
    memcpy(context->state, initial, sizeof initial);
    context->length = 0;
    context->buffered = 0;
}

/* The running state of a context, for the shared buffering and padding. */
static VaultbaseBlockHash blockHash(VaultbaseSha256Context *context)
{
    /* Holds addresses inside the context, which therefore has to stay in place while the
       descriptor is used. */
    const VaultbaseBlockHash hash = { context->state, context->buffer, &context->buffered, &context->length,
                                      sizeof context->buffer, sha256Compress };
    return hash;
}

void vaultbaseSha256Update(VaultbaseSha256Context *context, const void *data, size_t length)
{
    const VaultbaseBlockHash hash = blockHash(context);
    vaultbaseBlockHashUpdate(&hash, data, length);
}

void vaultbaseSha256Final(VaultbaseSha256Context *context, unsigned char digest[VAULTBASE_SHA256_DIGEST_LENGTH])
{
    const VaultbaseBlockHash hash = blockHash(context);
    vaultbaseBlockHashPad(&hash, 8, 0); /* a 64-bit big-endian bit count */
    /* Big-endian output whatever the host's byte order: for i = 2, j = 3 the shift is 0 and the
       low byte of state[2] becomes digest[11]. */
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = (unsigned char)(context->state[i] >> (24 - 8 * j));
    vaultbaseSecureZero(context, sizeof *context);
}

void vaultbaseSha256(const void *data, size_t length, unsigned char digest[VAULTBASE_SHA256_DIGEST_LENGTH])
{
    /* Needs no wipe here, because Final clears it. */
    VaultbaseSha256Context context;
    vaultbaseSha256Init(&context);
    vaultbaseSha256Update(&context, data, length);
    vaultbaseSha256Final(&context, digest);
}
