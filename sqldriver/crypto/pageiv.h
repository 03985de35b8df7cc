/* The page IV of the page ciphers: a function of the page number only. */
#ifndef VAULTBASE_PAGEIV_H
#define VAULTBASE_PAGEIV_H

#ifdef __cplusplus
extern "C" {
#endif

/* Four outputs of the multiplicative congruential generator
   z <- 40692 · z mod 2147483399 (L'Ecuyer 1988, by Schrage's decomposition),
   started from seed + 1 in 32-bit signed arithmetic, stored little-endian in a
   16-byte block whose MD5 digest is the IV. The schemes pass the page number as
   seed (page numbers above 2^31 - 1 arrive as negative values). */
void vaultbaseGenerateInitialVector(int seed, unsigned char iv[16]);

#ifdef __cplusplus
}
#endif

#endif
