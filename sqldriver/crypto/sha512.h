/* SHA-512 (FIPS 180-4). */
#ifndef VAULTBASE_SHA512_H
#define VAULTBASE_SHA512_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VAULTBASE_SHA512_DIGEST_LENGTH 64
#define VAULTBASE_SHA512_BLOCK_LENGTH 128

typedef struct VaultbaseSha512Context {
    uint64_t state[8];
    uint64_t length;           /* bytes hashed so far */
    unsigned char buffer[128];
    size_t buffered;
} VaultbaseSha512Context;

void vaultbaseSha512Init(VaultbaseSha512Context *context);
void vaultbaseSha512Update(VaultbaseSha512Context *context, const void *data, size_t length);
/* Writes the digest and wipes the context. */
void vaultbaseSha512Final(VaultbaseSha512Context *context, unsigned char digest[VAULTBASE_SHA512_DIGEST_LENGTH]);

void vaultbaseSha512(const void *data, size_t length, unsigned char digest[VAULTBASE_SHA512_DIGEST_LENGTH]);

#ifdef __cplusplus
}
#endif

#endif
