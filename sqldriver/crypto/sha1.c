#include "sha1.h"
#include "blockhash.h"
#include "secure.h"

static inline uint32_t rotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

static void sha1Compress(void *stateWords, const unsigned char *block)
{
    uint32_t *state = (uint32_t *)stateWords;
    uint32_t w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = ((uint32_t)block[4 * t] << 24) | ((uint32_t)block[4 * t + 1] << 16)
            | ((uint32_t)block[4 * t + 2] << 8) | (uint32_t)block[4 * t + 3];
    for (int t = 16; t < 80; ++t)
        w[t] = rotateLeft(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5a827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ed9eba1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8f1bbcdcu;
        } else {
            f = b ^ c ^ d;
            k = 0xca62c1d6u;
        }
        uint32_t temp = rotateLeft(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = rotateLeft(b, 30);
        b = a;
        a = temp;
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
