#include "chacha20.h"
#include "secure.h"

static inline uint32_t rotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

static inline uint32_t loadLittleEndian(const unsigned char *p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

#define QUARTER_ROUND(a, b, c, d)                                                                                  \
    do {                                                                                                           \
        a += b;                                                                                                    \
        d = rotateLeft(d ^ a, 16);                                                                                 \
        c += d;                                                                                                    \
        b = rotateLeft(b ^ c, 12);                                                                                 \
        a += b;                                                                                                    \
        d = rotateLeft(d ^ a, 8);                                                                                  \
        c += d;                                                                                                    \
        b = rotateLeft(b ^ c, 7);                                                                                  \
    } while (0)

void vaultbase_chacha20_block(const unsigned char key[32], const unsigned char nonce[12], uint32_t counter,
                              unsigned char block[64])
{
    uint32_t input[16];
    uint32_t x[16];
    /* "expand 32-byte k" */
    input[0] = 0x61707865u;
    input[1] = 0x3320646eu;
    input[2] = 0x79622d32u;
    input[3] = 0x6b206574u;
    for (int i = 0; i < 8; ++i)
        input[4 + i] = loadLittleEndian(key + 4 * i);
    input[12] = counter;
    for (int i = 0; i < 3; ++i)
        input[13 + i] = loadLittleEndian(nonce + 4 * i);

    for (int i = 0; i < 16; ++i)
        x[i] = input[i];
    for (int i = 0; i < 10; ++i) {
        QUARTER_ROUND(x[0], x[4], x[8], x[12]);
        QUARTER_ROUND(x[1], x[5], x[9], x[13]);
        QUARTER_ROUND(x[2], x[6], x[10], x[14]);
        QUARTER_ROUND(x[3], x[7], x[11], x[15]);
        QUARTER_ROUND(x[0], x[5], x[10], x[15]);
        QUARTER_ROUND(x[1], x[6], x[11], x[12]);
        QUARTER_ROUND(x[2], x[7], x[8], x[13]);
        QUARTER_ROUND(x[3], x[4], x[9], x[14]);
    }
    for (int i = 0; i < 16; ++i) {
        const uint32_t word = x[i] + input[i];
        block[4 * i] = (unsigned char)word;
        block[4 * i + 1] = (unsigned char)(word >> 8);
        block[4 * i + 2] = (unsigned char)(word >> 16);
        block[4 * i + 3] = (unsigned char)(word >> 24);
    }
    vaultbaseSecureZero(input, sizeof input);
    vaultbaseSecureZero(x, sizeof x);
}

void vaultbase_chacha20_xor(const unsigned char key[32], const unsigned char nonce[12], uint32_t counter,
                            const unsigned char *input, unsigned char *output, size_t length)
{
    unsigned char keystream[64];
    while (length > 0) {
        vaultbase_chacha20_block(key, nonce, counter, keystream);
        const size_t take = length < 64 ? length : 64;
        for (size_t i = 0; i < take; ++i)
            output[i] = (unsigned char)(input[i] ^ keystream[i]);
        input += take;
        output += take;
        length -= take;
        ++counter;
    }
    vaultbaseSecureZero(keystream, sizeof keystream);
}
