/*
 * The scheme "sqlcipher" (id 4): the SQLCipher page format. Every page is
 * AES-256-CBC under a random IV new at every write and, unless "hmac_use" is
 * 0, authenticated with an HMAC over its ciphertext, the IV and the page
 * number. The database key comes from PBKDF2 over the password and a 16-byte
 * salt kept at the start of the file; the HMAC key from a short PBKDF2 run
 * over the database key and the salt XOR "hmac_salt_mask".
 *
 * "legacy" 0 is the codec's current form, 1 to 4 the SQLCipher format
 * versions (their parameter presets are set by the configuration calls).
 * With S reserved bytes (16 without HMAC, 48 with HMAC-SHA1 or -SHA256, 80
 * with HMAC-SHA512) and n = P - S:
 *   [0, 16) of page 1      the salt (not in plaintext-header mode)
 *   [16, 24) of page 1     header bytes 16 to 23 in the clear (current form)
 *   [O, n)                 ciphertext; O is 24 on page 1 of the current form,
 *                          16 on page 1 of a version, the plaintext header's
 *                          size in version 4 with one, 0 on other pages
 *   [n, n + 16)            the IV
 *   [n + 16, n + 16 + H)   the HMAC, H its length (20, 32 or 64 bytes)
 *   the rest               random bytes
 * A database without reserved bytes (current form) uses the page IV and has
 * no HMAC.
 */
#include "cipherchacha20.h"

#include "aescbc.h"
#include "hex.h"
#include "hmac.h"
#include "pageiv.h"
#include "pbkdf2.h"
#include "rng.h"
#include "secure.h"

#include <string.h>

#define SQLCIPHER_KEY_LENGTH 32
#define SQLCIPHER_IV_LENGTH 16
#define SQLCIPHER_RANDOM_DRAW 64

static const unsigned char sqliteHeader[16] = "SQLite format 3";

typedef struct SQLCipherCipher {
    int legacy;
    int legacyPageSize;
    int kdfIter;
    int fastKdfIter;
    int hmacUse;
    int hmacPgno;
    int hmacSaltMask;
    int kdfAlgorithm;
    int hmacAlgorithm;
    int plaintextHeaderSize;
    int keyLength;
    unsigned char key[SQLCIPHER_KEY_LENGTH];
    unsigned char salt[VAULTBASE_SALT_LENGTH];
    unsigned char hmacKey[SQLCIPHER_KEY_LENGTH];
    /* HMAC keyed with hmacKey (its two padded key blocks hashed once), copied
     * for every page instead of keying again. */
    VaultbaseHmacContext keyedHmac;
    int noEntropy; /* the salt could not be drawn: no page is written */
    RijndaelContext *aes;
} SQLCipherCipher;

/* 0 SHA-1, 1 SHA-256, any other value SHA-512. */
static int hashOf(int algorithm)
{
    return algorithm == 0 ? VAULTBASE_HASH_SHA1 : algorithm == 1 ? VAULTBASE_HASH_SHA256 : VAULTBASE_HASH_SHA512;
}

static void *AllocateSQLCipherCipher(sqlite3 *db)
{
    if (sqlite3_initialize() != SQLITE_OK)
        return 0;
    SQLCipherCipher *cipher = (SQLCipherCipher *)sqlite3_malloc64(sizeof(SQLCipherCipher));
    RijndaelContext *aes = (RijndaelContext *)sqlite3_malloc64(sizeof(RijndaelContext));
    if (cipher == 0 || aes == 0) {
        sqlite3_free(cipher);
        sqlite3_free(aes);
        return 0;
    }
    memset(cipher, 0, sizeof *cipher);
    memset(aes, 0, sizeof *aes);
    cipher->aes = aes;
    cipher->keyLength = SQLCIPHER_KEY_LENGTH;
    ParameterSection *table = vaultbaseGetCodecParams(db);
    sqlite3_mutex *mutex = db != 0 ? sqlite3_db_mutex(db) : 0;
    sqlite3_mutex_enter(mutex);
    cipher->legacy = vaultbaseGetCipherParameter(table, "sqlcipher", "legacy");
    cipher->legacyPageSize = vaultbaseGetCipherParameter(table, "sqlcipher", "legacy_page_size");
    cipher->kdfIter = vaultbaseGetCipherParameter(table, "sqlcipher", "kdf_iter");
    cipher->fastKdfIter = vaultbaseGetCipherParameter(table, "sqlcipher", "fast_kdf_iter");
    cipher->hmacUse = vaultbaseGetCipherParameter(table, "sqlcipher", "hmac_use");
    cipher->hmacPgno = vaultbaseGetCipherParameter(table, "sqlcipher", "hmac_pgno");
    cipher->hmacSaltMask = vaultbaseGetCipherParameter(table, "sqlcipher", "hmac_salt_mask");
    cipher->kdfAlgorithm = vaultbaseGetCipherParameter(table, "sqlcipher", "kdf_algorithm");
    cipher->hmacAlgorithm = vaultbaseGetCipherParameter(table, "sqlcipher", "hmac_algorithm");
    if (cipher->legacy == 4) {
        const int size = vaultbaseGetCipherParameter(table, "sqlcipher", "plaintext_header_size");
        cipher->plaintextHeaderSize = size > 0 && size <= 100 && size % 16 == 0 ? size : 0;
    }
    sqlite3_mutex_leave(mutex);
    return cipher;
}

static void FreeSQLCipherCipher(void *state)
{
    SQLCipherCipher *cipher = (SQLCipherCipher *)state;
    if (cipher == 0)
        return;
    vaultbaseSecureZero(cipher->aes, sizeof *cipher->aes);
    sqlite3_free(cipher->aes);
    vaultbaseSecureZero(cipher, sizeof *cipher);
    sqlite3_free(cipher);
}

static void CloneSQLCipherCipher(void *target, const void *source)
{
    SQLCipherCipher *to = (SQLCipherCipher *)target;
    RijndaelContext *aes = to->aes;
    memcpy(to, source, sizeof *to);
    to->aes = aes;
    vaultbaseSecureZero(aes, sizeof *aes);
}

static int GetLegacySQLCipherCipher(const void *state)
{
    return ((const SQLCipherCipher *)state)->legacy;
}

static int GetPageSizeSQLCipherCipher(const void *state)
{
    const SQLCipherCipher *cipher = (const SQLCipherCipher *)state;
    return vaultbaseLegacyPageSize(cipher->legacy, cipher->legacyPageSize);
}

/* S: the IV and the HMAC rounded up to whole AES blocks. */
static int reservedSize(const SQLCipherCipher *cipher)
{
    if (!cipher->hmacUse)
        return 16;
    return cipher->hmacAlgorithm == 0 || cipher->hmacAlgorithm == 1 ? 48 : 80;
}

static int GetReservedSQLCipherCipher(const void *state)
{
    return reservedSize((const SQLCipherCipher *)state);
}

static const unsigned char *GetSaltSQLCipherCipher(const void *state)
{
    return ((const SQLCipherCipher *)state)->salt;
}

/* "x'" followed by hexDigits hexadecimal digits, in a password of exactly
 * length characters. */
static int isRawKey(const unsigned char *password, int length, int expected, int hexDigits)
{
    return length == expected && (password[0] == 'x' || password[0] == 'X') && password[1] == '\''
        && vaultbaseIsHexText(password + 2, hexDigits);
}

static void GenerateKeySQLCipherCipher(void *state, BtShared *btree, const unsigned char *password, int length,
                                       int rekey, const unsigned char *salt)
{
    SQLCipherCipher *cipher = (SQLCipherCipher *)state;
    cipher->noEntropy = vaultbaseSchemeSalt(btree, rekey, salt, cipher->salt) < 0;

    if (isRawKey(password, length, 67, 64)) {
        vaultbaseConvertHex2Bin(password + 2, 64, cipher->key);
    } else if (isRawKey(password, length, 99, 96)) {
        vaultbaseConvertHex2Bin(password + 2, 64, cipher->key);
        vaultbaseConvertHex2Bin(password + 66, 32, cipher->salt);
        cipher->noEntropy = 0;
    } else {
        vaultbasePbkdf2(hashOf(cipher->kdfAlgorithm), password, (size_t)(length > 0 ? length : 0), cipher->salt,
                        VAULTBASE_SALT_LENGTH, (unsigned)cipher->kdfIter, cipher->key, SQLCIPHER_KEY_LENGTH);
    }
    if (cipher->hmacUse) {
        unsigned char hmacSalt[VAULTBASE_SALT_LENGTH];
        for (int i = 0; i < VAULTBASE_SALT_LENGTH; ++i)
            hmacSalt[i] = (unsigned char)(cipher->salt[i] ^ (cipher->hmacSaltMask & 0xff));
        vaultbasePbkdf2(hashOf(cipher->hmacAlgorithm), cipher->key, SQLCIPHER_KEY_LENGTH, hmacSalt,
                        sizeof hmacSalt, (unsigned)cipher->fastKdfIter, cipher->hmacKey, SQLCIPHER_KEY_LENGTH);
        vaultbaseSecureZero(hmacSalt, sizeof hmacSalt);
        vaultbaseHmacInit(&cipher->keyedHmac, hashOf(cipher->hmacAlgorithm), cipher->hmacKey, sizeof cipher->hmacKey);
    }
}

/* CBC over length bytes in place (ciphertext stealing for a partial block). */
static int cbc(SQLCipherCipher *cipher, int encrypt, const unsigned char *iv, unsigned char *data, int length)
{
    int rc = vaultbaseRijndaelInit(cipher->aes, RIJNDAEL_MODE_CBC, encrypt ? RIJNDAEL_DIR_ENCRYPT : RIJNDAEL_DIR_DECRYPT,
                          cipher->key, RIJNDAEL_KEY32, iv);
    if (rc == RIJNDAEL_SUCCESS)
        rc = encrypt ? vaultbaseRijndaelBlockEncrypt(cipher->aes, data, length * 8, data)
                     : vaultbaseRijndaelBlockDecrypt(cipher->aes, data, length * 8, data);
    vaultbaseSecureZero(cipher->aes, sizeof *cipher->aes);
    return rc < 0 ? SQLITE_ERROR : SQLITE_OK;
}

/* The no-reserve form: the page IV, no HMAC. */
static int noReserveTransform(SQLCipherCipher *cipher, int encrypt, int page, unsigned char *data, int length)
{
    unsigned char iv[16];
    vaultbaseGenerateInitialVector(page, iv);
    const int start = page == 1 ? 24 : 0;
    const int rc = cbc(cipher, encrypt, iv, data + start, length - start);
    if (page == 1)
        memcpy(data, encrypt ? cipher->salt : sqliteHeader, 16);
    return rc;
}

/* O, the first encrypted byte of a page. */
static int firstEncrypted(const SQLCipherCipher *cipher, int page)
{
    if (page != 1)
        return 0;
    if (cipher->legacy == 0)
        return 24;
    return cipher->plaintextHeaderSize > 0 ? cipher->plaintextHeaderSize : 16;
}

static int formHolds(const SQLCipherCipher *cipher, int reserved, int length)
{
    const int size = reservedSize(cipher);
    if (length - size <= firstEncrypted(cipher, 1) + 16)
        return 0;
    return cipher->legacy ? reserved == size : reserved >= size;
}

/* The page HMAC over [O, n + 16) and the page number. */
static void pageHmac(const SQLCipherCipher *cipher, int page, const unsigned char *data, int start, int end,
                     unsigned char *mac)
{
    const unsigned int number = (unsigned int)page;
    unsigned char pgno[4];
    if (cipher->hmacPgno == 2) {
        pgno[0] = (unsigned char)(number >> 24);
        pgno[1] = (unsigned char)(number >> 16);
        pgno[2] = (unsigned char)(number >> 8);
        pgno[3] = (unsigned char)number;
    } else {
        pgno[0] = (unsigned char)number;
        pgno[1] = (unsigned char)(number >> 8);
        pgno[2] = (unsigned char)(number >> 16);
        pgno[3] = (unsigned char)(number >> 24);
    }
    VaultbaseHmacContext context = cipher->keyedHmac;
    vaultbaseHmacUpdate(&context, data + start, (size_t)(end - start));
    vaultbaseHmacUpdate(&context, pgno, sizeof pgno);
    vaultbaseHmacFinal(&context, mac);
}

static int EncryptPageSQLCipherCipher(void *state, int page, unsigned char *data, int length, int reserved)
{
    SQLCipherCipher *cipher = (SQLCipherCipher *)state;
    if (cipher->noEntropy)
        return VAULTBASE_NO_ENTROPY;
    if (reserved == 0 && cipher->legacy == 0)
        return noReserveTransform(cipher, 1, page, data, length);
    if (!formHolds(cipher, reserved, length))
        return SQLITE_CORRUPT;

    const int size = reservedSize(cipher);
    const int n = length - size;
    const int start = firstEncrypted(cipher, page);
    unsigned char draw[SQLCIPHER_RANDOM_DRAW];
    if (vaultbase_chacha20_rng(draw, sizeof draw) != 0)
        return VAULTBASE_NO_ENTROPY;
    const int rc = cbc(cipher, 1, draw, data + start, n - start);
    if (rc != SQLITE_OK)
        return rc;
    /* The IV, then further bytes of the draw where the HMAC leaves room. */
    const int tail = size - SQLCIPHER_IV_LENGTH;
    memcpy(data + n, draw, SQLCIPHER_IV_LENGTH);
    memcpy(data + n + SQLCIPHER_IV_LENGTH, draw + SQLCIPHER_IV_LENGTH,
           (size_t)(tail < SQLCIPHER_RANDOM_DRAW - SQLCIPHER_IV_LENGTH ? tail : SQLCIPHER_RANDOM_DRAW - SQLCIPHER_IV_LENGTH));
    if (page == 1 && cipher->plaintextHeaderSize == 0)
        memcpy(data, cipher->salt, VAULTBASE_SALT_LENGTH);
    if (cipher->hmacUse)
        pageHmac(cipher, page, data, start, n + SQLCIPHER_IV_LENGTH, data + n + SQLCIPHER_IV_LENGTH);
    return SQLITE_OK;
}

static int DecryptPageSQLCipherCipher(void *state, int page, unsigned char *data, int length, int reserved,
                                      int check)
{
    SQLCipherCipher *cipher = (SQLCipherCipher *)state;
    if (reserved == 0 && cipher->legacy == 0)
        return noReserveTransform(cipher, 0, page, data, length);
    const int failure = page == 1 ? SQLITE_NOTADB : SQLITE_CORRUPT;
    if (!formHolds(cipher, reserved, length))
        return failure;

    const int n = length - reservedSize(cipher);
    const int start = firstEncrypted(cipher, page);
    if (cipher->hmacUse && check) {
        unsigned char mac[VAULTBASE_HMAC_MAX_LENGTH];
        pageHmac(cipher, page, data, start, n + SQLCIPHER_IV_LENGTH, mac);
        const size_t macLength = vaultbaseHashLength(hashOf(cipher->hmacAlgorithm));
        if (!vaultbaseConstantTimeEqual(mac, data + n + SQLCIPHER_IV_LENGTH, macLength))
            return failure;
    }
    const int rc = cbc(cipher, 0, data + n, data + start, n - start);
    if (rc != SQLITE_OK)
        return rc;
    if (page == 1 && cipher->plaintextHeaderSize == 0)
        memcpy(data, sqliteHeader, sizeof sqliteHeader);
    return SQLITE_OK;
}

const CipherSchemeDescriptor vaultbaseSQLCipherDescriptor = {
    "sqlcipher",
    AllocateSQLCipherCipher,
    FreeSQLCipherCipher,
    CloneSQLCipherCipher,
    GetLegacySQLCipherCipher,
    GetPageSizeSQLCipherCipher,
    GetReservedSQLCipherCipher,
    GetSaltSQLCipherCipher,
    GenerateKeySQLCipherCipher,
    EncryptPageSQLCipherCipher,
    DecryptPageSQLCipherCipher,
};
