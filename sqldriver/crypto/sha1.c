/*
 * Computes SHA-1 digests, in one call or in pieces through Init, repeated Update calls and one
 * Final. Between calls the context carries the state words, a partial block and the byte count.
 * Update and Final wrap pointers to these in a descriptor and leave buffering and padding to the
 * shared block-hash code, which receives sha1Compress as its block function. Final then writes out
 * the state and wipes the context, so a new Init must come before further use.
 */
#include "sha1.h"
#include "blockhash.h"
#include "secure.h"

/* bits must be 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
   value. */
static inline uint32_t rotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

/* The message schedule is kept as a ring of 16 words; the 80 steps run in
   four unrolled groups of 20, one per round function. */
#define SHA1_LOAD(t) \
    (w[t] = ((uint32_t)block[4 * (t)] << 24) | ((uint32_t)block[4 * (t) + 1] << 16) \
        | ((uint32_t)block[4 * (t) + 2] << 8) | (uint32_t)block[4 * (t) + 3])
/* Slots t+13, t+8 and t+2 modulo 16 hold words t-3, t-8 and t-14, and slot t still holds word
   t-16. For t = 16, slots 13, 8, 2 and 0 are combined and the result replaces slot 0. */
#define SHA1_NEXT(t) \
    (w[(t) & 15] = rotateLeft(w[((t) + 13) & 15] ^ w[((t) + 8) & 15] ^ w[((t) + 2) & 15] ^ w[(t) & 15], 1))
/* The new a is written into e and b is rotated in place; the caller then passes the names one
   place on instead of moving values. f must be read before b rotates, and word may be expanded
   only once because it stores into w. */
#define SHA1_STEP(a, b, c, d, e, f, k, word) \
    do { \
        e += rotateLeft(a, 5) + (f) + (k) + (word); \
        b = rotateLeft(b, 30); \
    } while (0)
/* Takes the bit of c where b has a 1 and the bit of d where b has a 0. */
#define SHA1_CH(b, c, d) (((c ^ d) & b) ^ d)
#define SHA1_PARITY(b, c, d) (b ^ c ^ d)
#define SHA1_MAJ(b, c, d) ((b & c) | ((b | c) & d))

static void sha1Compress(void *stateWords, const unsigned char *block)
{
    uint32_t *state = (uint32_t *)stateWords;
    uint32_t w[16];
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    int t = 0;
    /* Five steps bring the names back to their places, hence the stride. The loop loads words 0 to
       14 and leaves t at 15; word 15 and the first four computed words complete the group below. */
    for (; t < 15; t += 5) {
        SHA1_STEP(a, b, c, d, e, SHA1_CH(b, c, d), 0x5a827999u, SHA1_LOAD(t));
        SHA1_STEP(e, a, b, c, d, SHA1_CH(a, b, c), 0x5a827999u, SHA1_LOAD(t + 1));
        SHA1_STEP(d, e, a, b, c, SHA1_CH(e, a, b), 0x5a827999u, SHA1_LOAD(t + 2));
        SHA1_STEP(c, d, e, a, b, SHA1_CH(d, e, a), 0x5a827999u, SHA1_LOAD(t + 3));
        SHA1_STEP(b, c, d, e, a, SHA1_CH(c, d, e), 0x5a827999u, SHA1_LOAD(t + 4));
    }
    SHA1_STEP(a, b, c, d, e, SHA1_CH(b, c, d), 0x5a827999u, SHA1_LOAD(15));
    SHA1_STEP(e, a, b, c, d, SHA1_CH(a, b, c), 0x5a827999u, SHA1_NEXT(16));
    SHA1_STEP(d, e, a, b, c, SHA1_CH(e, a, b), 0x5a827999u, SHA1_NEXT(17));
    SHA1_STEP(c, d, e, a, b, SHA1_CH(d, e, a), 0x5a827999u, SHA1_NEXT(18));
    SHA1_STEP(b, c, d, e, a, SHA1_CH(c, d, e), 0x5a827999u, SHA1_NEXT(19));
    for (t = 20; t < 40; t += 5) {
        SHA1_STEP(a, b, c, d, e, SHA1_PARITY(b, c, d), 0x6ed9eba1u, SHA1_NEXT(t));
        SHA1_STEP(e, a, b, c, d, SHA1_PARITY(a, b, c), 0x6ed9eba1u, SHA1_NEXT(t + 1));
        SHA1_STEP(d, e, a, b, c, SHA1_PARITY(e, a, b), 0x6ed9eba1u, SHA1_NEXT(t + 2));
        SHA1_STEP(c, d, e, a, b, SHA1_PARITY(d, e, a), 0x6ed9eba1u, SHA1_NEXT(t + 3));
        SHA1_STEP(b, c, d, e, a, SHA1_PARITY(c, d, e), 0x6ed9eba1u, SHA1_NEXT(t + 4));
    }
    for (; t < 60; t += 5) {
        SHA1_STEP(a, b, c, d, e, SHA1_MAJ(b, c, d), 0x8f1bbcdcu, SHA1_NEXT(t));
        SHA1_STEP(e, a, b, c, d, SHA1_MAJ(a, b, c), 0x8f1bbcdcu, SHA1_NEXT(t + 1));
        SHA1_STEP(d, e, a, b, c, SHA1_MAJ(e, a, b), 0x8f1bbcdcu, SHA1_NEXT(t + 2));
        SHA1_STEP(c, d, e, a, b, SHA1_MAJ(d, e, a), 0x8f1bbcdcu, SHA1_NEXT(t + 3));
        SHA1_STEP(b, c, d, e, a, SHA1_MAJ(c, d, e), 0x8f1bbcdcu, SHA1_NEXT(t + 4));
    }
    for (; t < 80; t += 5) {
        SHA1_STEP(a, b, c, d, e, SHA1_PARITY(b, c, d), 0xca62c1d6u, SHA1_NEXT(t));
        SHA1_STEP(e, a, b, c, d, SHA1_PARITY(a, b, c), 0xca62c1d6u, SHA1_NEXT(t + 1));
        SHA1_STEP(d, e, a, b, c, SHA1_PARITY(e, a, b), 0xca62c1d6u, SHA1_NEXT(t + 2));
        SHA1_STEP(c, d, e, a, b, SHA1_PARITY(d, e, a), 0xca62c1d6u, SHA1_NEXT(t + 3));
        SHA1_STEP(b, c, d, e, a, SHA1_PARITY(c, d, e), 0xca62c1d6u, SHA1_NEXT(t + 4));
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    vaultbaseSecureZero(w, sizeof w);
}

void vaultbaseSha1Init(VaultbaseSha1Context *context)
{
    context->state[0] = 0x67452301u;
    context->state[1] = 0xefcdab89u;
    context->state[2] = 0x98badcfeu;
    context->state[3] = 0x10325476u;
    context->state[4] = 0xc3d2e1f0u;
    context->length = 0;
    context->buffered = 0;
}

/* The running state of a context, for the shared buffering and padding. */
static VaultbaseBlockHash blockHash(VaultbaseSha1Context *context)
{
    /* The descriptor points into the context, so the shared code changes the caller's state
       directly and the context must outlive it. */
    const VaultbaseBlockHash hash = { context->state, context->buffer, &context->buffered, &context->length,
                                      sizeof context->buffer, sha1Compress };
    return hash;
}

void vaultbaseSha1Update(VaultbaseSha1Context *context, const void *data, size_t length)
{
    const VaultbaseBlockHash hash = blockHash(context);
    vaultbaseBlockHashUpdate(&hash, data, length);
}

void vaultbaseSha1Final(VaultbaseSha1Context *context, unsigned char digest[VAULTBASE_SHA1_DIGEST_LENGTH])
{
    const VaultbaseBlockHash hash = blockHash(context);
    vaultbaseBlockHashPad(&hash, 8, 0); /* a 64-bit big-endian bit count */
    /* Read only after padding, which still changes the state. The high byte goes first: state[1]
       >> 24 lands in digest[4]. */
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = (unsigned char)(context->state[i] >> (24 - 8 * j));
    vaultbaseSecureZero(context, sizeof *context);
}

void vaultbaseSha1(const void *data, size_t length, unsigned char digest[VAULTBASE_SHA1_DIGEST_LENGTH])
{
    VaultbaseSha1Context context;
    vaultbaseSha1Init(&context);
    vaultbaseSha1Update(&context, data, length);
    vaultbaseSha1Final(&context, digest);
}
