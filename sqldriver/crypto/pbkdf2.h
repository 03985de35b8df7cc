/* PBKDF2 (RFC 8018, section 5.2) with HMAC over SHA-1, SHA-256 or SHA-512. */
#ifndef VAULTBASE_PBKDF2_H
#define VAULTBASE_PBKDF2_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Derives keyLength bytes. hash is a VAULTBASE_HASH_* code of hmac.h.
   0 on success; -1 for an unknown hash code or no iterations. */
int vaultbasePbkdf2(int hash, const void *password, size_t passwordLength, const void *salt, size_t saltLength,
                    unsigned int iterations, unsigned char *key, size_t keyLength);

#ifdef __cplusplus
}
#endif

#endif
