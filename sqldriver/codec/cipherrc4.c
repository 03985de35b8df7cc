/*
 * The scheme "rc4" (id 5), legacy only: every page, page 1 with its header,
 * is XORed with the same RC4 keystream under the first 16 bytes of SHA-1 of
 * the password. No salt, no reserved bytes, no per-page variation and no
 * authentication; since no byte stays in the clear, the page size comes from
 * "legacy_page_size".
 */
#include "vaultbasecodec_p.h"

#include "aescbc.h"
#include "rc4.h"
#include "secure.h"
#include "sha1.h"

#include <string.h>

#define RC4_KEY_LENGTH 16

typedef struct RC4Cipher {
    int legacy;
    int legacyPageSize;
    int keyLength;
    unsigned char key[RC4_KEY_LENGTH];
} RC4Cipher;

static void *AllocateRC4Cipher(sqlite3 *db)
{
    if (sqlite3_initialize() != SQLITE_OK)
        return 0;
    RC4Cipher *cipher = (RC4Cipher *)sqlite3_malloc64(sizeof(RC4Cipher));
    if (cipher == 0)
        return 0;
    memset(cipher, 0, sizeof *cipher);
    cipher->keyLength = RC4_KEY_LENGTH;
    ParameterSection *table = vaultbaseGetCodecParams(db);
    sqlite3_mutex *mutex = db != 0 ? sqlite3_db_mutex(db) : 0;
    sqlite3_mutex_enter(mutex);
    cipher->legacy = vaultbaseGetCipherParameter(table, "rc4", "legacy");
    cipher->legacyPageSize = vaultbaseGetCipherParameter(table, "rc4", "legacy_page_size");
    sqlite3_mutex_leave(mutex);
    return cipher;
}

static void FreeRC4Cipher(void *state)
{
    if (state == 0)
        return;
    vaultbaseSecureZero(state, sizeof(RC4Cipher));
    sqlite3_free(state);
}

static void CloneRC4Cipher(void *target, const void *source)
{
    memcpy(target, source, sizeof(RC4Cipher));
}

static int GetLegacyRC4Cipher(const void *state)
{
    return ((const RC4Cipher *)state)->legacy;
}

static int GetPageSizeRC4Cipher(const void *state)
{
    /* The scheme is legacy only: a valid page size is always imposed. */
    return vaultbaseLegacyPageSize(1, ((const RC4Cipher *)state)->legacyPageSize);
}

static int GetReservedRC4Cipher(const void *state)
{
    (void)state;
    return 0;
}

static const unsigned char *GetSaltRC4Cipher(const void *state)
{
    (void)state;
    return 0;
}

static void GenerateKeyRC4Cipher(void *state, BtShared *btree, const unsigned char *password, int length, int rekey,
                                 const unsigned char *salt)
{
    (void)btree;
    (void)rekey;
    (void)salt;
    unsigned char digest[VAULTBASE_SHA1_DIGEST_LENGTH];
    vaultbaseSha1(password, (size_t)(length > 0 ? length : 0), digest);
    memcpy(((RC4Cipher *)state)->key, digest, RC4_KEY_LENGTH);
    vaultbaseSecureZero(digest, sizeof digest);
}

static int EncryptPageRC4Cipher(void *state, int page, unsigned char *data, int length, int reserved)
{
    (void)page;
    (void)reserved;
    const RC4Cipher *cipher = (const RC4Cipher *)state;
    vaultbaseRC4(cipher->key, cipher->keyLength, data, length, data);
    return SQLITE_OK;
}

static int DecryptPageRC4Cipher(void *state, int page, unsigned char *data, int length, int reserved, int check)
{
    (void)check;
    return EncryptPageRC4Cipher(state, page, data, length, reserved);
}

const CipherSchemeDescriptor vaultbaseRC4Descriptor = {
    "rc4",
    AllocateRC4Cipher,
    FreeRC4Cipher,
    CloneRC4Cipher,
    GetLegacyRC4Cipher,
    GetPageSizeRC4Cipher,
    GetReservedRC4Cipher,
    GetSaltRC4Cipher,
    GenerateKeyRC4Cipher,
    EncryptPageRC4Cipher,
    DecryptPageRC4Cipher,
};
