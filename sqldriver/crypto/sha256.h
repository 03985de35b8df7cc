/* SHA-256 (FIPS 180-4). */
#ifndef VAULTBASE_SHA256_H
#define VAULTBASE_SHA256_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Eight state words of four bytes each. */
#define VAULTBASE_SHA256_DIGEST_LENGTH 32
#define VAULTBASE_SHA256_BLOCK_LENGTH 64

typedef struct VaultbaseSha256Context {
    uint32_t state[8];
    uint64_t length;           /* bytes hashed so far */
    unsigned char buffer[64];
    /* Count of bytes held in buffer until a block is complete; Init sets it to 0. */
    size_t buffered;
} VaultbaseSha256Context;

void vaultbaseSha256Init(VaultbaseSha256Context *context);
void vaultbaseSha256Update(VaultbaseSha256Context *context, const void *data, size_t length);
/* Writes the digest and wipes the context. */
void vaultbaseSha256Final(VaultbaseSha256Context *context, unsigned char digest[VAULTBASE_SHA256_DIGEST_LENGTH]);

/* One-call form for data that is all in memory; it runs Init, Update and Final on a local context. */
void vaultbaseSha256(const void *data, size_t length, unsigned char digest[VAULTBASE_SHA256_DIGEST_LENGTH]);

#ifdef __cplusplus
}
#endif

#endif
