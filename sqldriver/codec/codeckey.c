/*
 * Keys: sqlite3_key, sqlite3_key_v2, sqlite3_rekey and sqlite3_rekey_v2,
 * keys given as URI parameters of a file name, the KEY clause of ATTACH, and
 * the rewrite or rebuild of every page that a rekey performs.
 */
#include "vaultbasecodec_p.h"

#include "hex.h"
#include "secure.h"

#include <string.h>

#define KEY_LENGTH_MASK 0x3fffffff

int vaultbaseSchemaIndex(sqlite3 *db, const char *schema)
{
    if (db == 0 || schema == 0)
        return -1;
    for (int i = 0;; ++i) {
        const char *name = sqlite3_db_name(db, i);
        if (name == 0)
            return -1;
        if (sqlite3_stricmp(name, schema) == 0)
            return i;
    }
}

static void setErrorWithName(sqlite3 *db, int rc, const char *format, const char *name)
{
    char *message = sqlite3_mprintf(format, name);
    vaultbaseEngineError(db, rc, message);
    sqlite3_free(message);
}

int sqlite3_key(sqlite3 *db, const void *key, int keyLength)
{
    return sqlite3_key_v2(db, "main", key, keyLength);
}

int sqlite3_key_v2(sqlite3 *db, const char *schema, const void *key, int keyLength)
{
    if (key != 0 && keyLength < 0)
        keyLength = (int)(strlen((const char *)key) & KEY_LENGTH_MASK);
    if (db == 0 || key == 0 || keyLength < 0)
        return SQLITE_ERROR;
    const char *fileName = sqlite3_db_filename(db, schema != 0 ? schema : "main");
    if (vaultbaseGetCodecParams(db) == 0 && fileName != 0)
        vaultbaseConfigureFromUri(db, fileName, 0);
    int index = 0;
    if (schema != 0) {
        index = vaultbaseSchemaIndex(db, schema);
        if (index < 0) {
            setErrorWithName(db, SQLITE_ERROR, "Key failed. Database '%s' not found.", schema);
            return SQLITE_ERROR;
        }
    }
    return vaultbaseCodecAttach(db, index, key, keyLength);
}

int sqlite3_rekey(sqlite3 *db, const void *key, int keyLength)
{
    return sqlite3_rekey_v2(db, "main", key, keyLength);
}

typedef struct RekeyState {
    Codec *codec;
    int restored;
} RekeyState;

/* Puts the ciphers back as they were before the rekey: the old key (or the
 * plain state) stays. Runs before the engine rolls the rewrite back, so that
 * the journal is played back under the old key. */
static void restoreCiphers(void *argument)
{
    RekeyState *state = (RekeyState *)argument;
    Codec *codec = state->codec;
    if (state->restored)
        return;
    state->restored = 1;
    if (codec->readCipherPresent) {
        vaultbaseCopyCipher(codec, 1);
        codec->writeCipherPresent = 1;
    } else {
        /* A plain database being keyed: it is written plainly again. */
        codec->encrypted = 0;
    }
    codec->readReserved = -1;
    codec->writeReserved = -1;
}

/* The write cipher of a rekey of an encrypted database: the database keeps
 * its scheme, its scheme's parameters and its hmac check and WAL form, each
 * unless the connection's configuration set it since the key was applied. */
static int setupRekeyCipher(sqlite3 *db, Codec *codec, const void *key, int keyLength)
{
    const int cipherChanged = vaultbaseParameterChanged(db, "global", "cipher");
    const int cipherId = cipherChanged ? vaultbaseGetCipherType(db) : codec->readCipherId;
    const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(cipherId);
    if (cipherChanged || scheme == 0 || codec->readCipher == 0
        || vaultbaseParameterChanged(db, scheme->name, 0)
        || vaultbaseParameterChanged(db, "global", "hmac_check")
        || vaultbaseParameterChanged(db, "global", "mc_legacy_wal"))
        return vaultbaseSetupWriteCipher(codec, cipherId, key, keyLength);

    return vaultbaseSetupWriteCipherFromRead(codec, key, keyLength);
}

/* A rekey that rewrites the pages in place starts its own write transaction:
 * it is refused inside the caller's transaction, read or write, and while a
 * statement of the connection runs. */
static int refuseRewriteInTransaction(sqlite3 *db)
{
    if (!sqlite3_get_autocommit(db)) {
        vaultbaseEngineError(db, SQLITE_ERROR, "cannot rekey from within a transaction");
        return SQLITE_ERROR;
    }
    for (sqlite3_stmt *statement = sqlite3_next_stmt(db, 0); statement != 0;
         statement = sqlite3_next_stmt(db, statement)) {
        if (sqlite3_stmt_busy(statement)) {
            vaultbaseEngineError(db, SQLITE_ERROR, "cannot rekey - SQL statements in progress");
            return SQLITE_ERROR;
        }
    }
    return SQLITE_OK;
}

int sqlite3_rekey_v2(sqlite3 *db, const char *schema, const void *key, int keyLength)
{
    if (key != 0 && keyLength < 0)
        keyLength = (int)(strlen((const char *)key) & KEY_LENGTH_MASK);
    if (db == 0)
        return SQLITE_ERROR;
    const char *schemaName = schema != 0 ? schema : "main";
    const int index = vaultbaseSchemaIndex(db, schemaName);
    if (index < 0) {
        setErrorWithName(db, SQLITE_ERROR, "Rekey failed. Database '%s' not found.", schemaName);
        return SQLITE_ERROR;
    }
    Btree *btree = vaultbaseEngineDbBtree(db, index);
    if (btree == 0)
        return SQLITE_ERROR;
    if (key != 0 && keyLength > 0 && vaultbaseRefuseSharedCache(db, btree) != SQLITE_OK)
        return SQLITE_MISUSE;
    const char *fileName = sqlite3_db_filename(db, schemaName);
    BtShared *shared = vaultbaseEngineSharedBtree(btree);
    Codec *codec = vaultbaseGetCodec(db, schemaName);

    if (vaultbaseEngineUsesWal(btree)) {
        vaultbaseEngineError(db, SQLITE_ERROR, "Rekey is not supported in WAL journal mode.");
        return SQLITE_ERROR;
    }
    const int pageSize = vaultbaseEnginePageSize(shared);
    const int reserved = vaultbaseEngineReserve(btree);
    const int removing = key == 0 || keyLength == 0;
    if (removing && (codec == 0 || !codec->encrypted))
        return SQLITE_OK;

    sqlite3_mutex *mutex = sqlite3_db_mutex(db);
    sqlite3_mutex_enter(mutex);
    /* With a shared cache the connection that keyed the file may be gone:
     * the codec works for the one that rekeys it. */
    if (codec != 0)
        codec->db = db;
    int rc = SQLITE_OK;
    int newReserved = 0;
    if (removing) {
        codec->writeCipherPresent = 0;
        newReserved = 0;
    } else if (codec != 0 && codec->encrypted) {
        rc = setupRekeyCipher(db, codec, key, keyLength);
        if (rc != SQLITE_OK) {
            vaultbaseEngineError(db, rc, "Rekey failed. Setup of write cipher failed.");
        } else {
            const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(codec->writeCipherId);
            const int imposed = scheme->getPageSize(codec->writeCipher);
            if (imposed > 0 && imposed != pageSize) {
                vaultbaseEngineError(db, SQLITE_ERROR,
                                     "Rekey failed. Pagesize cannot be changed for an encrypted database.");
                rc = SQLITE_ERROR;
            }
            newReserved = scheme->getReserved(codec->writeCipher);
        }
        if (rc != SQLITE_OK) {
            /* The database keeps its old key. */
            RekeyState state = { codec, 0 };
            restoreCiphers(&state);
            sqlite3_mutex_leave(mutex);
            return rc;
        }
    } else if (codec != 0) {
        sqlite3_mutex_leave(mutex);
        return SQLITE_ERROR;
    } else {
        /* A plain database gets its first key. */
        codec = vaultbaseCodecInit(db);
        if (codec == 0) {
            sqlite3_mutex_leave(mutex);
            return SQLITE_NOMEM;
        }
        codec->btree = shared;
        rc = vaultbaseSetupWriteCipher(codec, vaultbaseGetCipherType(db), key, keyLength);
        if (rc != SQLITE_OK) {
            vaultbaseEngineError(db, rc, "Rekey failed. Setup of write cipher failed.");
            vaultbaseCodecFree(codec);
            sqlite3_mutex_leave(mutex);
            return rc;
        }
        const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(codec->writeCipherId);
        const int imposed = scheme->getPageSize(codec->writeCipher);
        if (imposed > 0 && imposed != pageSize) {
            vaultbaseEngineError(db, SQLITE_ERROR,
                                 "Rekey failed. Pagesize cannot be changed for an encrypted database.");
            vaultbaseCodecFree(codec);
            sqlite3_mutex_leave(mutex);
            return SQLITE_ERROR;
        }
        newReserved = scheme->getReserved(codec->writeCipher);
        codec->readCipherPresent = 0; /* the pages on disk are plain */
        vaultbaseAdjustBtree(btree, imposed, newReserved, scheme->getLegacy(codec->writeCipher));
        if (!vaultbaseSetCodec(fileName, codec)) {
            /* The codec was released. A memory or temporary database has
             * nothing stored to encrypt; a file past the codec's file layer
             * cannot be encrypted. */
            sqlite3_mutex_leave(mutex);
            if (fileName == 0 || fileName[0] == 0)
                return SQLITE_OK;
            setErrorWithName(db, SQLITE_ERROR,
                             "Rekey failed. The file of database '%s' is not opened through the page codec.",
                             schemaName);
            return SQLITE_ERROR;
        }
        codec->reserved = newReserved;
        codec->pageSize = pageSize;
    }

    RekeyState state = { codec, 0 };
    if (newReserved == reserved) {
        rc = refuseRewriteInTransaction(db);
        if (rc == SQLITE_OK)
            rc = vaultbaseEngineRewritePages(btree, restoreCiphers, &state);
    } else {
        codec->readReserved = reserved;
        codec->writeReserved = newReserved;
        rc = vaultbaseEngineRebuild(db, index, newReserved, restoreCiphers, &state);
    }

    if (rc == SQLITE_OK) {
        if (codec->writeCipherPresent) {
            rc = vaultbaseCopyCipher(codec, 0);
            codec->readCipherPresent = 1;
            codec->readReserved = -1;
            codec->writeReserved = -1;
            codec->reserved = newReserved;
        } else {
            /* The key was removed: the database is plain from now on. */
            codec->encrypted = 0;
            codec->readReserved = -1;
            codec->writeReserved = -1;
            vaultbaseSetCodec(fileName, 0);
        }
    } else {
        /* The failure's message outlives the clean-up, which may clear the
         * connection's error. */
        char *message = sqlite3_errcode(db) == rc ? sqlite3_mprintf("%s", sqlite3_errmsg(db)) : 0;
        restoreCiphers(&state);
        if (!codec->readCipherPresent)
            vaultbaseSetCodec(fileName, 0);
        vaultbaseEngineError(db, rc, message);
        sqlite3_free(message);
    }
    sqlite3_mutex_leave(mutex);
    return rc;
}

/* ---- Keys in URI parameters ------------------------------------------------ */

/* Keys the schema from "hexkey", "key" or "textkey"; *keyResult receives
 * the result of the keying. 1 when one of them was present. */
static int keyFromUri(sqlite3 *db, const char *schema, const char *fileName, int *keyResult)
{
    *keyResult = SQLITE_OK;
    const char *hexKey = sqlite3_uri_parameter(fileName, "hexkey");
    if (hexKey != 0 && hexKey[0] != 0) {
        unsigned char key[40];
        int digits = 0;
        while (digits < 80 && vaultbaseIsHexText((const unsigned char *)hexKey + digits, 1))
            ++digits;
        const int length = vaultbaseConvertHex2Bin((const unsigned char *)hexKey, digits, key);
        *keyResult = sqlite3_key_v2(db, schema, key, length);
        vaultbaseSecureZero(key, sizeof key);
        return 1;
    }
    static const char *const textParameters[2] = { "key", "textkey" };
    for (int i = 0; i < 2; ++i) {
        const char *textKey = sqlite3_uri_parameter(fileName, textParameters[i]);
        if (textKey != 0) {
            *keyResult = sqlite3_key_v2(db, schema, textKey, (int)(strlen(textKey) & KEY_LENGTH_MASK));
            return 1;
        }
    }
    return 0;
}

int vaultbaseCodecQueryParameters(sqlite3 *db, const char *schema, const char *fileName)
{
    int keyResult;
    return keyFromUri(db, schema, fileName, &keyResult);
}

int vaultbaseCodecOpened(sqlite3 *db)
{
    const char *fileName = sqlite3_db_filename(db, "main");
    if (fileName == 0)
        return SQLITE_OK;
    const int rc = vaultbaseConfigureFromUri(db, fileName, 1);
    if (rc != SQLITE_OK)
        return rc;
    /* A key that cannot be applied fails the open: the database would
     * otherwise be read, or created, unencrypted. */
    int keyResult;
    keyFromUri(db, "main", fileName, &keyResult);
    return keyResult;
}

int vaultbaseCodecAttached(sqlite3 *db, int iDb, const void *key, int keyLength, int hasKey)
{
    if (hasKey)
        return vaultbaseCodecAttach(db, iDb, key, keyLength);
    const char *schema = sqlite3_db_name(db, iDb);
    const char *fileName = schema != 0 ? sqlite3_db_filename(db, schema) : 0;
    int keyResult;
    if (fileName != 0 && keyFromUri(db, schema, fileName, &keyResult))
        return keyResult;
    Codec *mainCodec = vaultbaseGetCodec(db, "main");
    if (mainCodec != 0 && mainCodec->encrypted)
        return vaultbaseCodecAttach(db, iDb, 0, 1);
    return SQLITE_OK;
}
