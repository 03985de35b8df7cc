/* Entry point of the AVX2 compression function, called only through sha512.c. */
#ifndef VAULTBASE_SHA512_INTERNAL_H
#define VAULTBASE_SHA512_INTERNAL_H

#include <stdint.h>

/* Folds one 128-byte block into state; constants are the 80 round constants. */
void vaultbaseSha512CompressAvx2(uint64_t state[8], const unsigned char *block, const uint64_t constants[80]);

#endif
