/* ChaCha20 (RFC 8439, section 2.3 and 2.4): 256-bit key, 96-bit nonce, 32-bit
   block counter. */
#ifndef VAULTBASE_CHACHA20_H
#define VAULTBASE_CHACHA20_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One 64-byte keystream block. */
void vaultbase_chacha20_block(const unsigned char key[32], const unsigned char nonce[12], uint32_t counter,
                              unsigned char block[64]);

/* output = input XOR the keystream from block counter on; the counter advances by
   one per 64 bytes modulo 2^32 and a final partial block uses the start of its
   keystream block. input and output may be the same buffer. */
void vaultbase_chacha20_xor(const unsigned char key[32], const unsigned char nonce[12], uint32_t counter,
                            const unsigned char *input, unsigned char *output, size_t length);

#ifdef __cplusplus
}
#endif

#endif
