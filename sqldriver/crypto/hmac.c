/*
 * Computes HMAC with two hash contexts: the inner one absorbs the message, the outer one the inner
 * digest. Init primes both with the padded key, Update feeds the inner context alone, and Final
 * joins them and wipes the context, so another message needs a new Init. The hash code stored at
 * Init picks the union member in the dispatch helpers and must stay unchanged until Final.
 */
#include "hmac.h"
#include "secure.h"

#include <string.h>

size_t vaultbaseHashLength(int hash)
{
    switch (hash) {
    case VAULTBASE_HASH_SHA1:
        return VAULTBASE_SHA1_DIGEST_LENGTH;
    case VAULTBASE_HASH_SHA256:
        return VAULTBASE_SHA256_DIGEST_LENGTH;
    case VAULTBASE_HASH_SHA512:
        return VAULTBASE_SHA512_DIGEST_LENGTH;
    default:
        return 0;
    }
}

/* SHA-1 shares the 64-byte block of SHA-256, so only SHA-512, with 128 bytes, needs its own case. */
static size_t blockLength(int hash)
{
    return hash == VAULTBASE_HASH_SHA512 ? VAULTBASE_SHA512_BLOCK_LENGTH : VAULTBASE_SHA256_BLOCK_LENGTH;
}

static void hashInit(int hash, VaultbaseHashContext *context)
{
    switch (hash) {
    case VAULTBASE_HASH_SHA1:
        vaultbaseSha1Init(&context->sha1);
        break;
    case VAULTBASE_HASH_SHA256:
        vaultbaseSha256Init(&context->sha256);
        break;
    /* Whatever is not one of the two codes above lands here, so unknown codes must be rejected
       before the call, as vaultbaseHmacInit does. */
    default:
        vaultbaseSha512Init(&context->sha512);
        break;
    }
}

static void hashUpdate(int hash, VaultbaseHashContext *context, const void *data, size_t length)
{
    switch (hash) {
    case VAULTBASE_HASH_SHA1:
        vaultbaseSha1Update(&context->sha1, data, length);
        break;
    case VAULTBASE_HASH_SHA256:
        vaultbaseSha256Update(&context->sha256, data, length);
        break;
    default:
        vaultbaseSha512Update(&context->sha512, data, length);
        break;
    }
}

static void hashFinal(int hash, VaultbaseHashContext *context, unsigned char *digest)
{
    switch (hash) {
    case VAULTBASE_HASH_SHA1:
        vaultbaseSha1Final(&context->sha1, digest);
        break;
    case VAULTBASE_HASH_SHA256:
        vaultbaseSha256Final(&context->sha256, digest);
        break;
    default:
        vaultbaseSha512Final(&context->sha512, digest);
        break;
    }
}

int vaultbaseHmacInit(VaultbaseHmacContext *context, int hash, const void *key, size_t keyLength)
{
    if (vaultbaseHashLength(hash) == 0)
        return -1;
    const size_t block = blockLength(hash);
    unsigned char paddedKey[VAULTBASE_SHA512_BLOCK_LENGTH] = { 0 };
    /* A key of exactly one block is used as it stands; a longer one is replaced by its digest.
       Either way the rest of paddedKey stays zero, which is the padding HMAC needs: with SHA-256,
       a 100-byte key becomes 32 digest bytes and 32 zeros. */
    if (keyLength > block) {
        VaultbaseHashContext keyHash;
        hashInit(hash, &keyHash);
        hashUpdate(hash, &keyHash, key, keyLength);
        hashFinal(hash, &keyHash, paddedKey);
    } else if (keyLength > 0) {
        memcpy(paddedKey, key, keyLength);
    }

    unsigned char pad[VAULTBASE_SHA512_BLOCK_LENGTH];
    context->hash = hash;
    for (size_t i = 0; i < block; ++i)
        pad[i] = (unsigned char)(paddedKey[i] ^ 0x36);
    hashInit(hash, &context->inner);
    hashUpdate(hash, &context->inner, pad, block);
    for (size_t i = 0; i < block; ++i)
        pad[i] = (unsigned char)(paddedKey[i] ^ 0x5c);
    hashInit(hash, &context->outer);
    hashUpdate(hash, &context->outer, pad, block);

    vaultbaseSecureZero(paddedKey, sizeof paddedKey);
    vaultbaseSecureZero(pad, sizeof pad);
    return 0;
}

void vaultbaseHmacUpdate(VaultbaseHmacContext *context, const void *data, size_t length)
{
    hashUpdate(context->hash, &context->inner, data, length);
}

void vaultbaseHmacFinal(VaultbaseHmacContext *context, unsigned char *mac)
{
    unsigned char innerDigest[VAULTBASE_HMAC_MAX_LENGTH];
    const size_t length = vaultbaseHashLength(context->hash);
    hashFinal(context->hash, &context->inner, innerDigest);
    /* The outer context already holds its key block, so adding the inner digest completes H(key
       XOR opad | H(key XOR ipad | message)). */
    hashUpdate(context->hash, &context->outer, innerDigest, length);
    hashFinal(context->hash, &context->outer, mac);
    vaultbaseSecureZero(innerDigest, sizeof innerDigest);
    vaultbaseSecureZero(context, sizeof *context);
}

int vaultbaseHmac(int hash, const void *key, size_t keyLength, const void *data, size_t length, unsigned char *mac)
{
    VaultbaseHmacContext context;
    if (vaultbaseHmacInit(&context, hash, key, keyLength) != 0)
        return -1;
    vaultbaseHmacUpdate(&context, data, length);
    vaultbaseHmacFinal(&context, mac);
    return 0;
}
