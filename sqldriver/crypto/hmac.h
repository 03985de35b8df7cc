/* HMAC (RFC 2104) over SHA-1, SHA-256 or SHA-512. */
#ifndef VAULTBASE_HMAC_H
#define VAULTBASE_HMAC_H

#include "sha1.h"
#include "sha256.h"
#include "sha512.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Hash codes, in the numbering of the codec's "kdf_algorithm" and "hmac_algorithm". */
enum {
    VAULTBASE_HASH_SHA1 = 0,
    VAULTBASE_HASH_SHA256 = 1,
    VAULTBASE_HASH_SHA512 = 2
};

#define VAULTBASE_HMAC_MAX_LENGTH VAULTBASE_SHA512_DIGEST_LENGTH

typedef union VaultbaseHashContext {
    VaultbaseSha1Context sha1;
    VaultbaseSha256Context sha256;
    VaultbaseSha512Context sha512;
} VaultbaseHashContext;

typedef struct VaultbaseHmacContext {
    int hash;
    VaultbaseHashContext inner;   /* keyed with key XOR ipad, then the message */
    VaultbaseHashContext outer;   /* keyed with key XOR opad */
} VaultbaseHmacContext;

/* Digest length of a hash code: 20, 32 or 64; 0 for an unknown code. */
size_t vaultbaseHashLength(int hash);

/* 0 on success, -1 for an unknown hash code. A key longer than the hash's block
   is hashed first, as RFC 2104 says. */
int vaultbaseHmacInit(VaultbaseHmacContext *context, int hash, const void *key, size_t keyLength);
void vaultbaseHmacUpdate(VaultbaseHmacContext *context, const void *data, size_t length);
/* Writes vaultbaseHashLength(hash) bytes and wipes the context. */
void vaultbaseHmacFinal(VaultbaseHmacContext *context, unsigned char *mac);

/* One-shot form; 0 on success, -1 for an unknown hash code. */
int vaultbaseHmac(int hash, const void *key, size_t keyLength, const void *data, size_t length, unsigned char *mac);

#ifdef __cplusplus
}
#endif

#endif
