/* RC4: the key schedule over the key bytes repeated, then the keystream from its
   first byte (nothing discarded). */
#ifndef VAULTBASE_RC4_H
#define VAULTBASE_RC4_H

#ifdef __cplusplus
extern "C" {
#endif

/* output = input XOR the keystream of the key; every call starts afresh from the
   key schedule. input and output may be the same buffer. Nothing is written when
   the key is missing or its length is not positive. */
void vaultbaseRC4(const unsigned char *key, int keyLength, const unsigned char *input, int length,
                  unsigned char *output);

#ifdef __cplusplus
}
#endif

#endif
