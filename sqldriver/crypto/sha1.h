/* SHA-1 (FIPS 180-4). */
#ifndef VAULTBASE_SHA1_H
#define VAULTBASE_SHA1_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VAULTBASE_SHA1_DIGEST_LENGTH 20
/* Must equal the size of buffer below, which the implementation passes on as the block size. */
#define VAULTBASE_SHA1_BLOCK_LENGTH 64

typedef struct VaultbaseSha1Context {
    uint32_t state[5];
    uint64_t length;           /* bytes hashed so far */
    unsigned char buffer[64];
    /* Bytes of an unfinished block now waiting in buffer. */
    size_t buffered;
} VaultbaseSha1Context;

void vaultbaseSha1Init(VaultbaseSha1Context *context);
/* Can be called repeatedly between Init and Final to hash a message in pieces. */
void vaultbaseSha1Update(VaultbaseSha1Context *context, const void *data, size_t length);
/* Writes the digest and wipes the context. */
void vaultbaseSha1Final(VaultbaseSha1Context *context, unsigned char digest[VAULTBASE_SHA1_DIGEST_LENGTH]);

void vaultbaseSha1(const void *data, size_t length, unsigned char digest[VAULTBASE_SHA1_DIGEST_LENGTH]);

#ifdef __cplusplus
}
#endif

#endif
