/*
 * Hashes data in 64-byte blocks into a 128-bit state. The context holds the state, the unfinished
 * block and the byte count; the shared block-hash helpers reach these through pointers and get
 * md5Compress as the function for one block. Init comes first, then Update as often as needed,
 * then Final, which pads, writes the digest and wipes the context.
 */
#include "md5.h"
#include "blockhash.h"
#include "secure.h"

/* T[i] = floor(2^32 · |sin(i + 1)|). */
static const uint32_t sineTable[64] = {
    0xd76aa478u, 0xe8c7b756u, 0x242070dbu, 0xc1bdceeeu, 0xf57c0fafu, 0x4787c62au,
    0xa8304613u, 0xfd469501u, 0x698098d8u, 0x8b44f7afu, 0xffff5bb1u, 0x895cd7beu,
    0x6b901122u, 0xfd987193u, 0xa679438eu, 0x49b40821u, 0xf61e2562u, 0xc040b340u,
    0x265e5a51u, 0xe9b6c7aau, 0xd62f105du, 0x02441453u, 0xd8a1e681u, 0xe7d3fbc8u,
    0x21e1cde6u, 0xc33707d6u, 0xf4d50d87u, 0x455a14edu, 0xa9e3e905u, 0xfcefa3f8u,
    0x676f02d9u, 0x8d2a4c8au, 0xfffa3942u, 0x8771f681u, 0x6d9d6122u, 0xfde5380cu,
    0xa4beea44u, 0x4bdecfa9u, 0xf6bb4b60u, 0xbebfbc70u, 0x289b7ec6u, 0xeaa127fau,
    0xd4ef3085u, 0x04881d05u, 0xd9d4d039u, 0xe6db99e5u, 0x1fa27cf8u, 0xc4ac5665u,
    0xf4292244u, 0x432aff97u, 0xab9423a7u, 0xfc93a039u, 0x655b59c3u, 0x8f0ccc92u,
    0xffeff47du, 0x85845dd1u, 0x6fa87e4fu, 0xfe2ce6e0u, 0xa3014314u, 0x4e0811a1u,
    0xf7537e82u, 0xbd3af235u, 0x2ad7d2bbu, 0xeb86d391u,
};

/* Left-rotation amounts, one row per round of 16 steps. */
static const int shifts[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

/* bits must be 1 to 31, since a shift by 32 is undefined; the table holds 4 to 23. */
static inline uint32_t rotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

static void md5Compress(void *stateWords, const unsigned char *block)
{
    uint32_t *state = (uint32_t *)stateWords;
    uint32_t x[16];
    /* Words are put together byte by byte as little-endian, so the result depends neither on the
       machine's byte order nor on the alignment of block. */
    for (int i = 0; i < 16; ++i)
        x[i] = (uint32_t)block[4 * i] | ((uint32_t)block[4 * i + 1] << 8) | ((uint32_t)block[4 * i + 2] << 16)
            | ((uint32_t)block[4 * i + 3] << 24);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        /* Each round has its own mixing function and visits the 16 words once in its own order: g
           runs 1, 6, 11 from step 16, then 5, 8, 11 from step 32, and 0, 7, 14 from step 48. */
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        /* Worked out before the shuffle below, because it needs the old a and b. */
        uint32_t rotated = b + rotateLeft(a + f + sineTable[i] + x[g], shifts[i]);
        a = d;
        d = c;
        c = b;
        b = rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    vaultbaseSecureZero(x, sizeof x);
}

void vaultbaseMd5Init(VaultbaseMd5Context *context)
{
    context->state[0] = 0x67452301u;
    context->state[1] = 0xefcdab89u;
    context->state[2] = 0x98badcfeu;
    context->state[3] = 0x10325476u;
    context->length = 0;
    context->buffered = 0;
}

/* The running state of a context, for the shared buffering and padding. */
static VaultbaseBlockHash blockHash(VaultbaseMd5Context *context)
{
    /* The descriptor points into the context, so changes made through it land there, and it must
       not outlive the context. */
    const VaultbaseBlockHash hash = { context->state, context->buffer, &context->buffered, &context->length,
                                      sizeof context->buffer, md5Compress };
    return hash;
}

void vaultbaseMd5Update(VaultbaseMd5Context *context, const void *data, size_t length)
{
    const VaultbaseBlockHash hash = blockHash(context);
    vaultbaseBlockHashUpdate(&hash, data, length);
}

void vaultbaseMd5Final(VaultbaseMd5Context *context, unsigned char digest[VAULTBASE_MD5_DIGEST_LENGTH])
{
    const VaultbaseBlockHash hash = blockHash(context);
    vaultbaseBlockHashPad(&hash, 8, 1); /* a 64-bit little-endian bit count */
    /* Each state word goes out low byte first: 0x67452301 would give 01 23 45 67. */
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = (unsigned char)(context->state[i] >> (8 * j));
    vaultbaseSecureZero(context, sizeof *context);
}

void vaultbaseGetMD5Binary(const unsigned char *data, int length, unsigned char digest[VAULTBASE_MD5_DIGEST_LENGTH])
{
    VaultbaseMd5Context context;
    vaultbaseMd5Init(&context);
    /* The test also keeps a negative length from turning into a huge size_t. */
    if (length > 0)
        vaultbaseMd5Update(&context, data, (size_t)length);
    vaultbaseMd5Final(&context, digest);
}
