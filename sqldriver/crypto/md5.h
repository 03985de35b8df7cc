/* MD5 (RFC 1321). */
#ifndef VAULTBASE_MD5_H
#define VAULTBASE_MD5_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VAULTBASE_MD5_DIGEST_LENGTH 16

typedef struct VaultbaseMd5Context {
    uint32_t state[4];
    uint64_t length;           /* bytes hashed so far */
    unsigned char buffer[64];
    size_t buffered;
} VaultbaseMd5Context;

void vaultbaseMd5Init(VaultbaseMd5Context *context);
void vaultbaseMd5Update(VaultbaseMd5Context *context, const void *data, size_t length);
/* Writes the digest and wipes the context. */
void vaultbaseMd5Final(VaultbaseMd5Context *context, unsigned char digest[VAULTBASE_MD5_DIGEST_LENGTH]);

/* The MD5 digest of length bytes (a negative length counts as 0). */
void vaultbaseGetMD5Binary(const unsigned char *data, int length, unsigned char digest[VAULTBASE_MD5_DIGEST_LENGTH]);

#ifdef __cplusplus
}
#endif

#endif
