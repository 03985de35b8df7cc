/* Arithmetic modulo 2^130 - 5 in five 26-bit limbs with 64-bit products. */
#include "poly1305.h"
#include "secure.h"

#include <stdint.h>
#include <string.h>

static inline uint32_t loadLittleEndian(const unsigned char *p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

static inline void storeLittleEndian(unsigned char *p, uint32_t value)
{
    p[0] = (unsigned char)value;
    p[1] = (unsigned char)(value >> 8);
    p[2] = (unsigned char)(value >> 16);
    p[3] = (unsigned char)(value >> 24);
}

enum { limbMask = 0x3ffffff };

/* h = (h + block + highBit · 2^128) · r mod 2^130 - 5, partially reduced. */
static void poly1305Block(uint32_t h[5], const uint32_t r[5], const unsigned char block[16], uint32_t highBit)
{
    /* Limb products of weight 2^130 and above fold back multiplied by 5, because 2^130 ≡ 5; these
       precomputed multiples put that straight into the sums below. r[0] needs none, as no limb of
       h lifts its product that far. */
    const uint32_t s1 = r[1] * 5, s2 = r[2] * 5, s3 = r[3] * 5, s4 = r[4] * 5;

    /* The 128 bits are cut at multiples of 26: limb 1 starts at bit 26, which is bit 2 of byte 3,
       hence the load at 3 and the shift by 2. highBit lands on bit 24 of limb 4, that is 104 + 24
       = 128. */
    h[0] += loadLittleEndian(block) & limbMask;
    h[1] += (loadLittleEndian(block + 3) >> 2) & limbMask;
    h[2] += (loadLittleEndian(block + 6) >> 4) & limbMask;
    h[3] += (loadLittleEndian(block + 9) >> 6) & limbMask;
    h[4] += (loadLittleEndian(block + 12) >> 8) | (highBit << 24);

    uint64_t d0 = (uint64_t)h[0] * r[0] + (uint64_t)h[1] * s4 + (uint64_t)h[2] * s3 + (uint64_t)h[3] * s2
        + (uint64_t)h[4] * s1;
    uint64_t d1 = (uint64_t)h[0] * r[1] + (uint64_t)h[1] * r[0] + (uint64_t)h[2] * s4 + (uint64_t)h[3] * s3
        + (uint64_t)h[4] * s2;
    uint64_t d2 = (uint64_t)h[0] * r[2] + (uint64_t)h[1] * r[1] + (uint64_t)h[2] * r[0] + (uint64_t)h[3] * s4
        + (uint64_t)h[4] * s3;
    uint64_t d3 = (uint64_t)h[0] * r[3] + (uint64_t)h[1] * r[2] + (uint64_t)h[2] * r[1] + (uint64_t)h[3] * r[0]
        + (uint64_t)h[4] * s4;
    uint64_t d4 = (uint64_t)h[0] * r[4] + (uint64_t)h[1] * r[3] + (uint64_t)h[2] * r[2] + (uint64_t)h[3] * r[1]
        + (uint64_t)h[4] * r[0];

    d1 += d0 >> 26;
    h[0] = (uint32_t)d0 & limbMask;
    d2 += d1 >> 26;
    h[1] = (uint32_t)d1 & limbMask;
    d3 += d2 >> 26;
    h[2] = (uint32_t)d2 & limbMask;
    d4 += d3 >> 26;
    h[3] = (uint32_t)d3 & limbMask;
    h[4] = (uint32_t)d4 & limbMask;
    /* 2^130 ≡ 5 */
    h[0] += (uint32_t)(d4 >> 26) * 5;
    /* The carry chain stops here: h[1] may end slightly above 26 bits, which the 64-bit sums of
       the next block absorb and the final carry in vaultbase_poly1305 clears. */
    h[1] += h[0] >> 26;
    h[0] &= limbMask;
}

/* An empty message leaves h at 0, so the tag is then the second half of the key. */
void vaultbase_poly1305(const unsigned char key[32], const unsigned char *message, size_t length,
                        unsigned char tag[16])
{
    /* r with the clamping of RFC 8439 applied limb by limb. */
    uint32_t r[5];
    r[0] = loadLittleEndian(key) & 0x3ffffff;
    r[1] = (loadLittleEndian(key + 3) >> 2) & 0x3ffff03;
    r[2] = (loadLittleEndian(key + 6) >> 4) & 0x3ffc0ff;
    r[3] = (loadLittleEndian(key + 9) >> 6) & 0x3f03fff;
    r[4] = (loadLittleEndian(key + 12) >> 8) & 0x00fffff;

    uint32_t h[5] = { 0, 0, 0, 0, 0 };
    for (; length >= 16; message += 16, length -= 16)
        poly1305Block(h, r, message, 1);
    /* A short last block carries its end marker inside the 16 bytes, so highBit is 0. With 5 bytes
       left, last[5] = 1 stands for 2^40, just past the data. */
    if (length > 0) {
        unsigned char last[16] = { 0 };
        memcpy(last, message, length);
        last[length] = 1;
        poly1305Block(h, r, last, 0);
        vaultbaseSecureZero(last, sizeof last);
    }

    /* Carry fully, then subtract p once if h ≥ p, without branching on h. */
    uint32_t carry;
    /* Starts at h[1], the one limb that a block can leave over 26 bits. */
    carry = h[1] >> 26;
    h[1] &= limbMask;
    h[2] += carry;
    carry = h[2] >> 26;
    h[2] &= limbMask;
    h[3] += carry;
    carry = h[3] >> 26;
    h[3] &= limbMask;
    h[4] += carry;
    carry = h[4] >> 26;
    h[4] &= limbMask;
    h[0] += carry * 5;
    carry = h[0] >> 26;
    h[0] &= limbMask;
    h[1] += carry;

    uint32_t g[5];
    /* g = h + 5 - 2^130, which is h - p. */
    g[0] = h[0] + 5;
    carry = g[0] >> 26;
    g[0] &= limbMask;
    g[1] = h[1] + carry;
    carry = g[1] >> 26;
    g[1] &= limbMask;
    g[2] = h[2] + carry;
    carry = g[2] >> 26;
    g[2] &= limbMask;
    g[3] = h[3] + carry;
    carry = g[3] >> 26;
    g[3] &= limbMask;
    g[4] = h[4] + carry - (1u << 26);

    /* g[4] wrapped below zero when h < p: keep h then. */
    const uint32_t useG = (g[4] >> 31) - 1;
    /* useG is all ones when g[4] did not wrap and 0 when it did, so exactly one of the two values
       passes the masks. */
    for (int i = 0; i < 5; ++i)
        h[i] = (h[i] & ~useG) | (g[i] & useG);

    /* Packs 26-bit limbs into 32-bit words: w0 takes h[0] and 6 bits of h[1], w1 the other 20 and
       12 bits of h[2]. Bits 128 and 129 fall off the top of w3, in keeping with the reduction mod
       2^128. */
    const uint32_t w0 = h[0] | (h[1] << 26);
    const uint32_t w1 = (h[1] >> 6) | (h[2] << 20);
    const uint32_t w2 = (h[2] >> 12) | (h[3] << 14);
    const uint32_t w3 = (h[3] >> 18) | (h[4] << 8);

    /* tag = (h + s) mod 2^128 */
    uint64_t sum = (uint64_t)w0 + loadLittleEndian(key + 16);
    storeLittleEndian(tag, (uint32_t)sum);
    /* The high half of sum carries into the next word; what is left after the last word is
       dropped. */
    sum = (uint64_t)w1 + loadLittleEndian(key + 20) + (sum >> 32);
    storeLittleEndian(tag + 4, (uint32_t)sum);
    sum = (uint64_t)w2 + loadLittleEndian(key + 24) + (sum >> 32);
    storeLittleEndian(tag + 8, (uint32_t)sum);
    sum = (uint64_t)w3 + loadLittleEndian(key + 28) + (sum >> 32);
    storeLittleEndian(tag + 12, (uint32_t)sum);

    vaultbaseSecureZero(r, sizeof r);
    vaultbaseSecureZero(h, sizeof h);
    vaultbaseSecureZero(g, sizeof g);
}
