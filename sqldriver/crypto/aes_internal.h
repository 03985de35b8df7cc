/* Entry points of the AES instruction path, called only through aes.c. */
#ifndef VAULTBASE_AES_INTERNAL_H
#define VAULTBASE_AES_INTERNAL_H

#include "aes.h"

/* A schedule serves one direction only, chosen by decrypt. */
void vaultbaseAesNiSetKey(VaultbaseAesKey *schedule, const unsigned char *key, int keyLength, int decrypt);
/* chain holds the IV on entry and the last ciphertext block on return, so the next call continues
   the run. */
void vaultbaseAesNiCbcEncrypt(const VaultbaseAesKey *schedule, unsigned char chain[16],
                              const unsigned char *in, unsigned char *out, size_t blocks);
void vaultbaseAesNiCbcDecrypt(const VaultbaseAesKey *schedule, unsigned char chain[16],
                              const unsigned char *in, unsigned char *out, size_t blocks);

#endif
