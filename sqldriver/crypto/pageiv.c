/*
 * Turns a seed into a 16-byte IV by hashing four successive generator outputs, so equal seeds give
 * equal IVs.
 */
#include "pageiv.h"
#include "md5.h"

#include <stdint.h>

void vaultbaseGenerateInitialVector(int seed, unsigned char iv[16])
{
    enum { multiplier = 40692, quotient = 52774, remainder = 3791, modulus = 2147483399 };
    unsigned char block[16];
    /* seed + 1 wraps as a 32-bit value instead of overflowing. */
    int32_t z = (int32_t)((uint32_t)seed + 1u);
    for (int k = 0; k < 4; ++k) {
        /* As 40692 · 52774 + 3791 is the modulus, both products fit in 32 signed bits; a negative
           difference is brought back by adding the modulus. Seed 0 gives z = 1, then 40692. */
        z = (z % quotient) * multiplier - (z / quotient) * remainder;
        if (z < 0)
            z += modulus;
        const uint32_t word = (uint32_t)z;
        block[4 * k] = (unsigned char)word;
        block[4 * k + 1] = (unsigned char)(word >> 8);
        block[4 * k + 2] = (unsigned char)(word >> 16);
        block[4 * k + 3] = (unsigned char)(word >> 24);
    }
    vaultbaseGetMD5Binary(block, (int)sizeof block, iv);
}
