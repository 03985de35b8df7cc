/*
 * The schemes "aes128cbc" (id 1) and "aes256cbc" (id 2): AES-CBC over every
 * page under a page key derived from the database key and the page number,
 * no reserved bytes, no salt. The page formats and key derivations are those
 * of the crypto library (aescbc.h); these are the descriptor operations.
 */
#include "vaultbasecodec_p.h"

#include "aescbc.h"
#include "secure.h"

#include <string.h>

/* Implements the two AES-CBC page schemes as callbacks that the codec reaches through the
   descriptors at the end of each half. An allocated state owns two heap blocks, the scheme struct
   and a separate AES context, and both are wiped before they are freed. Allocation copies the
   configured parameters into the state, key generation then fills in the key, and the page calls
   hand key, context and legacy flag to the crypto library. The two halves differ in key size, in
   the library functions they call and in the extra kdfIter field. */
typedef struct AES128Cipher {
    int legacy;
    int legacyPageSize;
    int keyLength;
    unsigned char key[VAULTBASE_AES128_KEY_LENGTH];
    RijndaelContext *aes;
} AES128Cipher;

typedef struct AES256Cipher {
    int legacy;
    int legacyPageSize;
    /* Only stored and cloned here; the key derivation call is not given this value. */
    int kdfIter;
    int keyLength;
    unsigned char key[VAULTBASE_AES256_KEY_LENGTH];
    RijndaelContext *aes;
} AES256Cipher;

/* A zeroed state with a zeroed (not set up) AES context, or 0. */
static void *allocateState(size_t size, RijndaelContext **context)
{
    /* Allocation can come before SQLite has been initialized, so this makes its allocator ready;
       repeated calls are harmless. */
    if (sqlite3_initialize() != SQLITE_OK)
        return 0;
    void *state = sqlite3_malloc64(size);
    RijndaelContext *aes = (RijndaelContext *)sqlite3_malloc64(sizeof(RijndaelContext));
    /* Both blocks are requested before the test, so one branch covers either failure: sqlite3_free
       ignores a null pointer and releases whichever block was obtained. The caller's context
       pointer is then left unchanged. */
    if (state == 0 || aes == 0) {
        sqlite3_free(state);
        sqlite3_free(aes);
        return 0;
    }
    memset(state, 0, size);
    memset(aes, 0, sizeof *aes);
    *context = aes;
    return state;
}

/* Wipes before freeing, since key bytes would otherwise stay in the heap. The context goes first,
   and state must not be null: both callers test it before they read the context pointer from it. */
static void releaseState(void *state, size_t size, RijndaelContext *aes)
{
    if (aes != 0) {
        vaultbaseSecureZero(aes, sizeof *aes);
        sqlite3_free(aes);
    }
    vaultbaseSecureZero(state, size);
    sqlite3_free(state);
}

/* ---- aes128cbc ------------------------------------------------------------ */

static void *AllocateAES128Cipher(sqlite3 *db)
{
    RijndaelContext *aes = 0;
    AES128Cipher *cipher = (AES128Cipher *)allocateState(sizeof(AES128Cipher), &aes);
    if (cipher == 0)
        return 0;
    cipher->aes = aes;
    cipher->keyLength = VAULTBASE_AES128_KEY_LENGTH;
    ParameterSection *table = vaultbaseGetCodecParams(db);
    /* Without a connection the mutex is null, and SQLite's enter and leave calls do nothing for a
       null mutex. */
    sqlite3_mutex *mutex = db != 0 ? sqlite3_db_mutex(db) : 0;
    sqlite3_mutex_enter(mutex);
    /* Both values are read under one lock, so a change made under the connection's mutex cannot
       fall between them. */
    cipher->legacy = vaultbaseGetCipherParameter(table, "aes128cbc", "legacy");
    cipher->legacyPageSize = vaultbaseGetCipherParameter(table, "aes128cbc", "legacy_page_size");
    sqlite3_mutex_leave(mutex);
    return cipher;
}

static void FreeAES128Cipher(void *state)
{
    AES128Cipher *cipher = (AES128Cipher *)state;
    if (cipher != 0)
        releaseState(cipher, sizeof *cipher, cipher->aes);
}

/* Copies parameters and key but not the aes pointer: each state keeps its own context, so freeing
   one cannot leave the other with a dangling pointer. The target must already have been allocated. */
static void CloneAES128Cipher(void *target, const void *source)
{
    AES128Cipher *to = (AES128Cipher *)target;
    const AES128Cipher *from = (const AES128Cipher *)source;
    to->legacy = from->legacy;
    to->legacyPageSize = from->legacyPageSize;
    to->keyLength = from->keyLength;
    memcpy(to->key, from->key, sizeof to->key);
    vaultbaseSecureZero(to->aes, sizeof *to->aes);
    /* The const covers only the pointer in the source struct, not the context behind it, so
       cloning writes to the source's context too and must not overlap a page operation on it. */
    vaultbaseSecureZero(from->aes, sizeof *from->aes);
}

static int GetLegacyAES128Cipher(const void *state)
{
    return ((const AES128Cipher *)state)->legacy;
}

static int GetPageSizeAES128Cipher(const void *state)
{
    const AES128Cipher *cipher = (const AES128Cipher *)state;
    return vaultbaseLegacyPageSize(cipher->legacy, cipher->legacyPageSize);
}

/* Zero means the page gives up no tail bytes, so there is nowhere to store an IV or a tag. */
static int GetReservedAES128Cipher(const void *state)
{
    (void)state;
    return 0;
}

static const unsigned char *GetSaltAES128Cipher(const void *state)
{
    (void)state;
    return 0;
}

/* The key depends on the password alone, so the file, the rekey flag and a supplied salt have no
   effect. It is written straight into the state; until this runs, the key is the zeros from
   allocateState. */
static void GenerateKeyAES128Cipher(void *state, BtShared *btree, const unsigned char *password, int length,
                                    int rekey, const unsigned char *salt)
{
    (void)btree;
    (void)rekey;
    (void)salt;
    vaultbaseGenerateKeyAES128(password, length, ((AES128Cipher *)state)->key);
}

static int EncryptPageAES128Cipher(void *state, int page, unsigned char *data, int length, int reserved)
{
    AES128Cipher *cipher = (AES128Cipher *)state;
    (void)reserved;
    return vaultbaseEncryptPageAES128(cipher->aes, cipher->key, cipher->legacy, page, data, length);
}

/* With no tag stored in the page, check has nothing to act on; the library's result code is
   returned as it is. */
static int DecryptPageAES128Cipher(void *state, int page, unsigned char *data, int length, int reserved, int check)
{
    AES128Cipher *cipher = (AES128Cipher *)state;
    (void)reserved;
    (void)check;
    return vaultbaseDecryptPageAES128(cipher->aes, cipher->key, cipher->legacy, page, data, length);
}

/* The initializers are positional, so their order must match the fields of CipherSchemeDescriptor. */
const CipherSchemeDescriptor vaultbaseAES128Descriptor = {
    "aes128cbc",
    AllocateAES128Cipher,
    FreeAES128Cipher,
    CloneAES128Cipher,
    GetLegacyAES128Cipher,
    GetPageSizeAES128Cipher,
    GetReservedAES128Cipher,
    GetSaltAES128Cipher,
    GenerateKeyAES128Cipher,
    EncryptPageAES128Cipher,
    DecryptPageAES128Cipher,
};

/* ---- aes256cbc ------------------------------------------------------------ */

static void *AllocateAES256Cipher(sqlite3 *db)
{
    RijndaelContext *aes = 0;
    AES256Cipher *cipher = (AES256Cipher *)allocateState(sizeof(AES256Cipher), &aes);
    if (cipher == 0)
        return 0;
    /* Stored at once, because FreeAES256Cipher finds the context only through this field. */
    cipher->aes = aes;
    cipher->keyLength = VAULTBASE_AES256_KEY_LENGTH;
    ParameterSection *table = vaultbaseGetCodecParams(db);
    sqlite3_mutex *mutex = db != 0 ? sqlite3_db_mutex(db) : 0;
    sqlite3_mutex_enter(mutex);
    cipher->legacy = vaultbaseGetCipherParameter(table, "aes256cbc", "legacy");
    cipher->legacyPageSize = vaultbaseGetCipherParameter(table, "aes256cbc", "legacy_page_size");
    /* Kept in the state; the key derivation always runs 4001 rounds. */
    cipher->kdfIter = vaultbaseGetCipherParameter(table, "aes256cbc", "kdf_iter");
    sqlite3_mutex_leave(mutex);
    return cipher;
}

static void FreeAES256Cipher(void *state)
{
    AES256Cipher *cipher = (AES256Cipher *)state;
    if (cipher != 0)
        releaseState(cipher, sizeof *cipher, cipher->aes);
}

static void CloneAES256Cipher(void *target, const void *source)
{
    AES256Cipher *to = (AES256Cipher *)target;
    const AES256Cipher *from = (const AES256Cipher *)source;
    to->legacy = from->legacy;
    to->legacyPageSize = from->legacyPageSize;
    to->kdfIter = from->kdfIter;
    to->keyLength = from->keyLength;
    /* The key is an array inside the struct, so sizeof gives its full length and the clone can
       work on pages without deriving the key again. */
    memcpy(to->key, from->key, sizeof to->key);
    vaultbaseSecureZero(to->aes, sizeof *to->aes);
    vaultbaseSecureZero(from->aes, sizeof *from->aes);
}

static int GetLegacyAES256Cipher(const void *state)
{
    return ((const AES256Cipher *)state)->legacy;
}

static int GetPageSizeAES256Cipher(const void *state)
{
    const AES256Cipher *cipher = (const AES256Cipher *)state;
    return vaultbaseLegacyPageSize(cipher->legacy, cipher->legacyPageSize);
}

static int GetReservedAES256Cipher(const void *state)
{
    (void)state;
    return 0;
}

static const unsigned char *GetSaltAES256Cipher(const void *state)
{
    (void)state;
    return 0;
}

static void GenerateKeyAES256Cipher(void *state, BtShared *btree, const unsigned char *password, int length,
                                    int rekey, const unsigned char *salt)
{
    (void)btree;
    (void)rekey;
    (void)salt;
    vaultbaseGenerateKeyAES256(password, length, ((AES256Cipher *)state)->key);
}

/* The page number goes to the library because the page key depends on it: the same content on
   pages 2 and 3 is encrypted under different keys. */
static int EncryptPageAES256Cipher(void *state, int page, unsigned char *data, int length, int reserved)
{
    AES256Cipher *cipher = (AES256Cipher *)state;
    (void)reserved;
    return vaultbaseEncryptPageAES256(cipher->aes, cipher->key, cipher->legacy, page, data, length);
}

static int DecryptPageAES256Cipher(void *state, int page, unsigned char *data, int length, int reserved, int check)
{
    AES256Cipher *cipher = (AES256Cipher *)state;
    (void)reserved;
    (void)check;
    return vaultbaseDecryptPageAES256(cipher->aes, cipher->key, cipher->legacy, page, data, length);
}

/* The registry finds this descriptor by position: index 1 in its table is id 2, so moving it there
   would change the id. */
const CipherSchemeDescriptor vaultbaseAES256Descriptor = {
    "aes256cbc",
    AllocateAES256Cipher,
    FreeAES256Cipher,
    CloneAES256Cipher,
    GetLegacyAES256Cipher,
    GetPageSizeAES256Cipher,
    GetReservedAES256Cipher,
    GetSaltAES256Cipher,
    GenerateKeyAES256Cipher,
    EncryptPageAES256Cipher,
    DecryptPageAES256Cipher,
};
