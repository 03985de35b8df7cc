/*
 * The scheme "chacha20" (id 3): every page is encrypted with ChaCha20 and
 * authenticated with Poly1305 (RFC 8439) under a 32-byte key that
 * PBKDF2-HMAC-SHA256 derives from the password and a 16-byte salt kept in
 * the clear at the start of the file.
 *
 * Stored page with 32 reserved bytes (R; the current form accepts more):
 *   [0, 16) of page 1      the salt
 *   [16, 24) of page 1     header bytes 16 to 23 in the clear (current form)
 *   body                   ciphertext: [24, P - 32) of page 1 in the current
 *                          form, [0, P - 32) otherwise (the legacy form's
 *                          page 1 then has its first 16 bytes overwritten by
 *                          the salt)
 *   [P - 32, P - 16)       nonce block, 16 random bytes new at every write
 *   [P - 16, P)            Poly1305 tag over [0, P - 16)
 * The nonce block gives the nonce (bytes 0-11) and the base counter c (bytes
 * 12-15 little-endian XOR the page number); the keystream block at c is the
 * one-time key: bytes 0-31 the Poly1305 key, 32-63 the key of the body,
 * which is encrypted from counter c + 1. A database without reserved bytes
 * (current form) has no nonce block and no tag: the page IV stands in for
 * the nonce block and the page is not authenticated.
 */
#include "cipherchacha20.h"

#include "aescbc.h"
#include "chacha20.h"
#include "hex.h"
#include "hmac.h"
#include "pageiv.h"
#include "pbkdf2.h"
#include "poly1305.h"
#include "rng.h"
#include "secure.h"

#include <stdint.h>
#include <string.h>

#define CHACHA20_KEY_LENGTH 32
#define CHACHA20_RESERVED 32
#define CHACHA20_LEGACY_KDF_ITER 12345

static const unsigned char sqliteHeader[16] = "SQLite format 3";

typedef struct ChaCha20Cipher {
    int legacy;
    int legacyPageSize;
    int kdfIter;
    int keyLength;
    unsigned char key[CHACHA20_KEY_LENGTH];
    unsigned char salt[VAULTBASE_SALT_LENGTH];
    int noEntropy; /* the salt could not be drawn: no page is written */
} ChaCha20Cipher;

int vaultbaseSchemeSalt(BtShared *btree, int rekey, const unsigned char *supplied,
                        unsigned char salt[VAULTBASE_SALT_LENGTH])
{
    sqlite3_file *file = btree != 0 ? vaultbaseEngineFile(btree) : 0;
    if (!rekey && file != 0 && file->pMethods != 0
        && file->pMethods->xRead(file, salt, VAULTBASE_SALT_LENGTH, 0) == SQLITE_OK) {
        /* A rollback journal left behind holds page 1 as committed: after a
         * rekey that did not finish, its salt is the one the old key needs
         * (page 1 may already carry the new salt). */
        vaultbaseJournalSalt(file, salt);
        if (supplied != 0)
            memcpy(salt, supplied, VAULTBASE_SALT_LENGTH);
        return 1;
    }
    return vaultbase_chacha20_rng(salt, VAULTBASE_SALT_LENGTH) == 0 ? 0 : -1;
}

static void *AllocateChaCha20Cipher(sqlite3 *db)
{
    if (sqlite3_initialize() != SQLITE_OK)
        return 0;
    ChaCha20Cipher *cipher = (ChaCha20Cipher *)sqlite3_malloc64(sizeof(ChaCha20Cipher));
    if (cipher == 0)
        return 0;
    memset(cipher, 0, sizeof *cipher);
    cipher->keyLength = CHACHA20_KEY_LENGTH;
    ParameterSection *table = vaultbaseGetCodecParams(db);
    sqlite3_mutex *mutex = db != 0 ? sqlite3_db_mutex(db) : 0;
    sqlite3_mutex_enter(mutex);
    cipher->legacy = vaultbaseGetCipherParameter(table, "chacha20", "legacy");
    cipher->legacyPageSize = vaultbaseGetCipherParameter(table, "chacha20", "legacy_page_size");
    cipher->kdfIter = vaultbaseGetCipherParameter(table, "chacha20", "kdf_iter");
    sqlite3_mutex_leave(mutex);
    if (cipher->legacy != 0)
        cipher->kdfIter = CHACHA20_LEGACY_KDF_ITER;
    return cipher;
}

static void FreeChaCha20Cipher(void *state)
{
    if (state == 0)
        return;
    vaultbaseSecureZero(state, sizeof(ChaCha20Cipher));
    sqlite3_free(state);
}

static void CloneChaCha20Cipher(void *target, const void *source)
{
    memcpy(target, source, sizeof(ChaCha20Cipher));
}

static int GetLegacyChaCha20Cipher(const void *state)
{
    return ((const ChaCha20Cipher *)state)->legacy;
}

static int GetPageSizeChaCha20Cipher(const void *state)
{
    const ChaCha20Cipher *cipher = (const ChaCha20Cipher *)state;
    return vaultbaseLegacyPageSize(cipher->legacy, cipher->legacyPageSize);
}

static int GetReservedChaCha20Cipher(const void *state)
{
    (void)state;
    return CHACHA20_RESERVED;
}

static const unsigned char *GetSaltChaCha20Cipher(const void *state)
{
    return ((const ChaCha20Cipher *)state)->salt;
}

static void GenerateKeyChaCha20Cipher(void *state, BtShared *btree, const unsigned char *password, int length,
                                      int rekey, const unsigned char *salt)
{
    ChaCha20Cipher *cipher = (ChaCha20Cipher *)state;
    const int saltRule = vaultbaseSchemeSalt(btree, rekey, salt, cipher->salt);
    const int saltFromFile = saltRule == 1;
    cipher->noEntropy = saltRule < 0;

    /* Raw keys: "raw:" and 32 key bytes (48: key and salt), or 64 hexadecimal
     * digits (96: key and salt). A salt taken from the file stays. */
    if (length > 4 && memcmp(password, "raw:", 4) == 0) {
        const unsigned char *raw = password + 4;
        const int rawLength = length - 4;
        if (rawLength == 32 || rawLength == 48) {
            memcpy(cipher->key, raw, CHACHA20_KEY_LENGTH);
            if (rawLength == 48 && !saltFromFile) {
                memcpy(cipher->salt, raw + 32, VAULTBASE_SALT_LENGTH);
                cipher->noEntropy = 0;
            }
            return;
        }
        if ((rawLength == 64 || rawLength == 96) && vaultbaseIsHexText(raw, rawLength)) {
            vaultbaseConvertHex2Bin(raw, 64, cipher->key);
            if (rawLength == 96 && !saltFromFile) {
                vaultbaseConvertHex2Bin(raw + 64, 32, cipher->salt);
                cipher->noEntropy = 0;
            }
            return;
        }
    }
    vaultbasePbkdf2(VAULTBASE_HASH_SHA256, password, (size_t)(length > 0 ? length : 0), cipher->salt,
                    VAULTBASE_SALT_LENGTH, (unsigned)cipher->kdfIter, cipher->key, CHACHA20_KEY_LENGTH);
}

static uint32_t le32(const unsigned char *bytes)
{
    return (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24;
}

/* The one-time key block of a nonce block (or page IV) and the nonce and base
 * counter it gives. */
static uint32_t oneTimeKey(const ChaCha20Cipher *cipher, const unsigned char nonceBlock[16], int page,
                           unsigned char oneTime[64])
{
    const uint32_t counter = le32(nonceBlock + 12) ^ (uint32_t)page;
    vaultbase_chacha20_block(cipher->key, nonceBlock, counter, oneTime);
    return counter;
}

/* The keystream over the body: the no-reserve form's, with the page IV. */
static void noReserveTransform(const ChaCha20Cipher *cipher, int page, unsigned char *data, int length)
{
    unsigned char iv[16];
    unsigned char oneTime[64];
    vaultbaseGenerateInitialVector(page, iv);
    const uint32_t counter = oneTimeKey(cipher, iv, page, oneTime);
    const int start = page == 1 ? 24 : 0;
    vaultbase_chacha20_xor(oneTime + 32, iv, counter + 1, data + start, data + start, (size_t)(length - start));
    vaultbaseSecureZero(oneTime, sizeof oneTime);
}

static int formHolds(const ChaCha20Cipher *cipher, int reserved)
{
    return cipher->legacy ? reserved == CHACHA20_RESERVED : reserved >= CHACHA20_RESERVED;
}

static int bodyStart(const ChaCha20Cipher *cipher, int page)
{
    return page == 1 && !cipher->legacy ? 24 : 0;
}

static int EncryptPageChaCha20Cipher(void *state, int page, unsigned char *data, int length, int reserved)
{
    ChaCha20Cipher *cipher = (ChaCha20Cipher *)state;
    if (cipher->noEntropy)
        return VAULTBASE_NO_ENTROPY;
    if (reserved == 0 && !cipher->legacy) {
        noReserveTransform(cipher, page, data, length);
        if (page == 1)
            memcpy(data, cipher->salt, VAULTBASE_SALT_LENGTH);
        return SQLITE_OK;
    }
    if (!formHolds(cipher, reserved) || length < 2 * CHACHA20_RESERVED)
        return SQLITE_CORRUPT;

    unsigned char nonceBlock[16];
    if (vaultbase_chacha20_rng(nonceBlock, sizeof nonceBlock) != 0)
        return VAULTBASE_NO_ENTROPY;
    unsigned char oneTime[64];
    const uint32_t counter = oneTimeKey(cipher, nonceBlock, page, oneTime);
    const int start = bodyStart(cipher, page);
    const int end = length - CHACHA20_RESERVED;
    memcpy(data + end, nonceBlock, sizeof nonceBlock);
    vaultbase_chacha20_xor(oneTime + 32, nonceBlock, counter + 1, data + start, data + start, (size_t)(end - start));
    if (page == 1)
        memcpy(data, cipher->salt, VAULTBASE_SALT_LENGTH);
    vaultbase_poly1305(oneTime, data, (size_t)(length - 16), data + length - 16);
    vaultbaseSecureZero(oneTime, sizeof oneTime);
    return SQLITE_OK;
}

static int DecryptPageChaCha20Cipher(void *state, int page, unsigned char *data, int length, int reserved, int check)
{
    const ChaCha20Cipher *cipher = (const ChaCha20Cipher *)state;
    const int failure = page == 1 ? SQLITE_NOTADB : SQLITE_CORRUPT;
    if (reserved == 0 && !cipher->legacy) {
        noReserveTransform(cipher, page, data, length);
        if (page == 1)
            memcpy(data, sqliteHeader, sizeof sqliteHeader);
        return SQLITE_OK;
    }
    if (!formHolds(cipher, reserved) || length < 2 * CHACHA20_RESERVED)
        return failure;

    const int end = length - CHACHA20_RESERVED;
    unsigned char oneTime[64];
    const uint32_t counter = oneTimeKey(cipher, data + end, page, oneTime);
    unsigned char tag[16];
    vaultbase_poly1305(oneTime, data, (size_t)(length - 16), tag);
    const int start = bodyStart(cipher, page);
    vaultbase_chacha20_xor(oneTime + 32, data + end, counter + 1, data + start, data + start, (size_t)(end - start));
    vaultbaseSecureZero(oneTime, sizeof oneTime);
    if (check && !vaultbaseConstantTimeEqual(tag, data + length - 16, sizeof tag))
        return failure;
    if (page == 1)
        memcpy(data, sqliteHeader, sizeof sqliteHeader);
    return SQLITE_OK;
}

const CipherSchemeDescriptor vaultbaseChaCha20Descriptor = {
    "chacha20",
    AllocateChaCha20Cipher,
    FreeChaCha20Cipher,
    CloneChaCha20Cipher,
    GetLegacyChaCha20Cipher,
    GetPageSizeChaCha20Cipher,
    GetReservedChaCha20Cipher,
    GetSaltChaCha20Cipher,
    GenerateKeyChaCha20Cipher,
    EncryptPageChaCha20Cipher,
    DecryptPageChaCha20Cipher,
};
