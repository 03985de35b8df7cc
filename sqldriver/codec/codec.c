/*
 * The Codec of an encrypted main database file: its read and write ciphers,
 * keying a schema, installing the codec on the file, and the page transforms
 * the file layer and the WAL writer use.
 */
#include "vaultbasecodec_p.h"

#include "hex.h"
#include "secure.h"

#include <string.h>

/* vaultbasePagerCodec compares a file's method table with this object's address to learn whether
   the file is a ShimFile, before it casts to that type. */
extern const sqlite3_io_methods vaultbaseIoMethodsGlobal;

/* Returns a zeroed codec with the few fields set for which zero is not neutral, or null when
   SQLite cannot start or memory runs out. The caller owns it until vaultbaseSetCodec takes it
   over, and releases it with vaultbaseCodecFree. */
Codec *vaultbaseCodecInit(sqlite3 *db)
{
    if (sqlite3_initialize() != SQLITE_OK)
        return 0;
    Codec *codec = (Codec *)sqlite3_malloc64(sizeof(Codec));
    if (codec == 0)
        return 0;
    memset(codec, 0, sizeof *codec);
    codec->hmacCheck = 1;
    /* -1 means "no override": the page transforms then use codec->reserved. Zero would be a real
       override that leaves no reserved bytes on a page. */
    codec->readReserved = -1;
    codec->writeReserved = -1;
    codec->db = db;
    return codec;
}

/* Hands a cipher state back to the scheme that allocated it, so the id must be the one the state
   was created under. A null state or an id outside 1 to VAULTBASE_CIPHER_COUNT is ignored, which
   lets callers release a cipher that was not set up. */
static void releaseCipher(int id, void *state)
{
    if (state == 0 || id < 1 || id > VAULTBASE_CIPHER_COUNT)
        return;
    /* Ids start at 1 and the table at 0: id 1 is entry 0. */
    const CipherSchemeDescriptor *scheme = vaultbaseCodecDescriptorTable[id - 1];
    if (scheme->release != 0)
        scheme->release(state);
}

/* ---- Page 1 as last stored and its plaintext --------------------------------- */

unsigned char *vaultbaseCodecPageOneCache(Codec *codec, int pageSize)
{
    /* The buffer holds two pages, first the stored form and then its plaintext, so a page size of
       4096 takes 8192 bytes. It is kept as long as the page size stays the same. */
    if (codec->pageOneSize != pageSize) {
        /* The second half is plaintext, so both halves are wiped before the memory goes back to
           the allocator. */
        if (codec->pageOne != 0)
            vaultbaseSecureZero(codec->pageOne, 2 * (size_t)codec->pageOneSize);
        sqlite3_free(codec->pageOne);
        codec->pageOne = (unsigned char *)sqlite3_malloc64(2 * (sqlite3_uint64)pageSize);
        /* After a failed allocation the size is 0, so a later call with a real page size does not
           match it and tries again. */
        codec->pageOneSize = codec->pageOne != 0 ? pageSize : 0;
    }
    /* The caller gets the buffer to fill it, so the old pair stops counting even when the memory
       is reused. vaultbaseCodecRememberPageOne sets the mark again. */
    codec->pageOneValid = 0;
    return codec->pageOne;
}

void vaultbaseCodecRememberPageOne(Codec *codec, const unsigned char *stored, const unsigned char *plain,
                                   int pageSize)
{
    /* The stored page may already lie in the cache, when the caller read it straight into the
       buffer from vaultbaseCodecPageOneCache. Asking for the buffer again is then unnecessary, and
       the copy below is skipped because source and target would be the same memory. */
    unsigned char *cache = stored == codec->pageOne && codec->pageOneSize == pageSize
        ? codec->pageOne
        : vaultbaseCodecPageOneCache(codec, pageSize);
    if (cache == 0)
        return;
    if (stored != cache)
        memcpy(cache, stored, (size_t)pageSize);
    memcpy(cache + pageSize, plain, (size_t)pageSize);
    /* Set last, once both halves belong to the same page. */
    codec->pageOneValid = 1;
}

/* Returns the remembered plaintext if the stored bytes equal the cached ones over the whole page,
   else null. A page 1 that changed in the file therefore misses. The pointer leads into the cache
   and is good until the cache is refilled or resized or the codec is freed. */
const unsigned char *vaultbaseCodecRecallPageOne(const Codec *codec, const unsigned char *stored, int pageSize)
{
    if (!codec->pageOneValid || codec->pageOneSize != pageSize || memcmp(stored, codec->pageOne, (size_t)pageSize) != 0)
        return 0;
    return codec->pageOne + pageSize;
}

/* Releases the page cache and both ciphers and wipes the structure before freeing it. The ciphers
   go first, because the wipe also clears the ids that releaseCipher needs. Null is accepted. */
void vaultbaseCodecFree(Codec *codec)
{
    if (codec == 0)
        return;
    if (codec->pageOne != 0) {
        vaultbaseSecureZero(codec->pageOne, 2 * (size_t)codec->pageOneSize);
        sqlite3_free(codec->pageOne);
    }
    releaseCipher(codec->readCipherId, codec->readCipher);
    releaseCipher(codec->writeCipherId, codec->writeCipher);
    vaultbaseSecureZero(codec, sizeof *codec);
    sqlite3_free(codec);
}

/* Asks the engine at each call instead of using codec->pageSize, which installCodec sets to -1 for
   a codec without a write cipher. codec->btree must be set before. */
int vaultbaseCodecPageSize(const Codec *codec)
{
    return vaultbaseEnginePageSize(codec->btree);
}

void vaultbaseReportCodecError(BtShared *btree, int rc)
{
    vaultbaseEngineSetError(btree, rc);
}

int vaultbaseAdjustBtree(Btree *btree, int pageSize, int reserved, int legacy)
{
    return vaultbaseEngineAdjustBtree(btree, pageSize, reserved, legacy);
}

/* Finds the codec through the schema's file name; a null schema means "main". The result still
   belongs to the file, and it is null when the file is not found or has no codec. */
Codec *vaultbaseGetCodec(sqlite3 *db, const char *schema)
{
    const char *fileName = sqlite3_db_filename(db, schema != 0 ? schema : "main");
    ShimFile *file = vaultbaseFindDbMainFileName(fileName);
    return file != 0 ? file->codec : 0;
}

int vaultbaseCodecEncrypts(sqlite3 *db, int iDb)
{
    const char *schema = sqlite3_db_name(db, iDb);
    Codec *codec = schema != 0 ? vaultbaseGetCodec(db, schema) : 0;
    return codec != 0 && codec->encrypted;
}

/* Schema indexes run without gaps up to the first one that has no name, which ends the loop. A
   null connection gives 0. */
int vaultbaseCodecKeysConnection(sqlite3 *db)
{
    for (int i = 0; db != 0 && sqlite3_db_name(db, i) != 0; ++i) {
        if (vaultbaseCodecEncrypts(db, i))
            return 1;
    }
    return 0;
}

/* Takes ownership of the codec on every path: it is either installed or, when the file is not
   found, freed with a result of 0. A null codec removes the installed one. The codec passed must
   not be the one already installed, as that one is freed here. */
int vaultbaseSetCodec(const char *fileName, Codec *codec)
{
    ShimFile *file = vaultbaseFindDbMainFileName(fileName);
    if (file == 0) {
        vaultbaseCodecFree(codec);
        return 0;
    }
    /* When a codec is being removed there is no new one to ask, so the B-tree comes from the old
       one. */
    BtShared *btree = codec != 0 ? codec->btree : (file->codec != 0 ? file->codec->btree : 0);
    if (codec == 0 && file->codec == 0)
        return 1;
    /* Pages cached under the old codec are read again under the new one. */
    vaultbaseEngineSetError(btree, SQLITE_OK);
    /* The file points to the new codec before the old one is freed, so file->codec does not refer
       to released memory in between. */
    Codec *previous = file->codec;
    file->codec = codec;
    vaultbaseResetKeyCheck(file);
    vaultbaseCodecFree(previous);
    return 1;
}

/* Gives the codec a new write cipher of any scheme and leaves the read cipher alone, so pages
   under the old key stay readable while new ones are written. The old write cipher is released
   first; after a failure the codec has none. */
int vaultbaseSetupWriteCipher(Codec *codec, int cipherId, const void *password, int length)
{
    /* Must come before writeCipherId changes, since the old state belongs to the old scheme. */
    releaseCipher(codec->writeCipherId, codec->writeCipher);
    codec->writeCipher = 0;
    codec->encrypted = 1;
    /* Reading a parameter uses it up: in the connection's table the current value falls back to
       its default, so each is read once and kept in the codec. */
    codec->hmacCheck = vaultbaseGetGlobalParameter(codec->db, "hmac_check");
    codec->legacyWal = vaultbaseGetGlobalParameter(codec->db, "mc_legacy_wal");
    codec->writeCipherId = cipherId;
    codec->writeCipherPresent = 1;
    const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(cipherId);
    if (scheme == 0)
        return SQLITE_ERROR;
    codec->writeCipher = scheme->allocate(codec->db);
    if (codec->writeCipher == 0)
        return SQLITE_NOMEM;
    scheme->generateKey(codec->writeCipher, codec->btree, (const unsigned char *)password, length, 1,
                        codec->suppliedSaltPresent ? codec->suppliedSalt : 0);
    return SQLITE_OK;
}

/* Builds a write cipher of the same scheme as the read cipher: the clone carries over its state
   and generateKey then applies the new password. Unlike vaultbaseSetupWriteCipher it reads no
   connection parameters, and hmacCheck and legacyWal stay as they are. */
int vaultbaseSetupWriteCipherFromRead(Codec *codec, const void *password, int length)
{
    const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(codec->readCipherId);
    if (scheme == 0 || codec->readCipher == 0)
        return SQLITE_ERROR;
    void *state = scheme->allocate(codec->db);
    if (state == 0)
        return SQLITE_NOMEM;
    scheme->clone(state, codec->readCipher);
    /* The old write cipher is released after the clone exists, so running out of memory above
       leaves the codec unchanged. */
    releaseCipher(codec->writeCipherId, codec->writeCipher);
    codec->writeCipher = state;
    codec->writeCipherId = codec->readCipherId;
    codec->writeCipherPresent = 1;
    codec->encrypted = 1;
    scheme->generateKey(state, codec->btree, (const unsigned char *)password, length, 1,
                        codec->suppliedSaltPresent ? codec->suppliedSalt : 0);
    return SQLITE_OK;
}

/* Copies the read cipher to the write side when direction is nonzero, and the write cipher to the
   read side when it is 0. The present flags are not touched; setting them is up to the caller. */
int vaultbaseCopyCipher(Codec *codec, int direction)
{
    void *const source = direction ? codec->readCipher : codec->writeCipher;
    const int sourceId = direction ? codec->readCipherId : codec->writeCipherId;
    void **target = direction ? &codec->writeCipher : &codec->readCipher;
    int *targetId = direction ? &codec->writeCipherId : &codec->readCipherId;
    const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(sourceId);
    if (source == 0 || scheme == 0)
        return SQLITE_ERROR;
    /* A target of the same scheme is overwritten in place without allocating. Any other target,
       such as the empty write side in vaultbaseCodecAttach, needs a new state of the source's
       scheme. */
    if (*target != 0 && *targetId == sourceId) {
        scheme->clone(*target, source);
        return SQLITE_OK;
    }
    /* The old target is kept until its replacement exists. */
    void *replacement = scheme->allocate(codec->db);
    if (replacement == 0)
        return SQLITE_NOMEM;
    scheme->clone(replacement, source);
    /* Uses the target's old id, so it must run before that id is overwritten. */
    releaseCipher(*targetId, *target);
    *target = replacement;
    *targetId = sourceId;
    return SQLITE_OK;
}

/* Decrypts a page in place with the read cipher and returns the scheme's result code. */
int vaultbaseCodecDecrypt(Codec *codec, unsigned char *page, int pageNumber, int legacyWal)
{
    const int pageSize = vaultbaseCodecPageSize(codec);
    /* Without a usable read cipher or page size the page is left as it is and counts as success,
       which is how a plain file is read. */
    if (pageSize <= 0 || pageSize > VAULTBASE_MAX_PAGE_SIZE || !codec->readCipherPresent || codec->readCipher == 0)
        return SQLITE_OK;
    const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(codec->readCipherId);
    /* With readReserved -1 and reserved 32 this gives 32; with readReserved 0 it gives 0, because
       zero is a valid override. */
    const int reserved = codec->readReserved >= 0 ? codec->readReserved : codec->reserved;
    const int rc = scheme->decryptPage(codec->readCipher, pageNumber, page, pageSize, reserved, codec->hmacCheck);
    /* In the legacy WAL form a frame's checksum covers the plaintext page.
     * The reserved bytes (nonce and tag, IV and HMAC) are new at every
     * write, so the page recovery decrypts would differ from the page the
     * engine summed: they read as zeros, as in a page the engine creates. */
    if (rc == SQLITE_OK && legacyWal && reserved > 0 && reserved < pageSize)
        memset(page + pageSize - reserved, 0, (size_t)reserved);
    return rc;
}

/* Transforms one page for the file layer. Reading works in place and returns the same pointer.
   Writing encrypts a copy in the codec's own buffer, so the engine's cached page stays plaintext;
   that result must be used before the next encryption through this codec overwrites it, and it
   must not be freed. */
unsigned char *vaultbaseCodec(Codec *codec, unsigned char *page, int pageNumber, int mode, int *status)
{
    const int pageSize = vaultbaseCodecPageSize(codec);
    int rc = SQLITE_OK;
    unsigned char *result = page;
    /* The upper limit also guards the copy into the codec's page buffer below. */
    if (pageSize <= 0 || pageSize > VAULTBASE_MAX_PAGE_SIZE) {
        *status = SQLITE_OK;
        return page;
    }
    switch (mode) {
    case VAULTBASE_MODE_READ:
        /* A page that fails its check fails only its own read: the pages
         * read after it in the same statement are still decrypted. */
        *status = vaultbaseCodecDecrypt(codec, page, pageNumber, codec->legacyWal);
        return page;
    case VAULTBASE_MODE_WRITE:
    /* Journal pages are encrypted with the read cipher. While the two ciphers differ, as during a
       change of key, the journal thus stays under the key of the pages that are still to be
       replaced. */
    case VAULTBASE_MODE_JOURNAL: {
        const int useWrite = mode == VAULTBASE_MODE_WRITE;
        const int present = useWrite ? codec->writeCipherPresent : codec->readCipherPresent;
        void *state = useWrite ? codec->writeCipher : codec->readCipher;
        /* With no cipher on this side the result remains the caller's page, so it is written as
           plaintext. */
        if (present && state != 0) {
            const CipherSchemeDescriptor *scheme =
                vaultbaseCipherDescriptor(useWrite ? codec->writeCipherId : codec->readCipherId);
            const int override = useWrite ? codec->writeReserved : codec->readReserved;
            const int reserved = override >= 0 ? override : codec->reserved;
            result = codec->pageBuffer + VAULTBASE_PAGE_BUFFER_OFFSET;
            memcpy(result, page, (size_t)pageSize);
            rc = scheme->encryptPage(state, pageNumber, result, pageSize, reserved);
        }
        break;
    }
    default:
        break;
    }
    /* Reached by the encrypting modes alone, as the read case has returned. The result may then
       point to a page that was not fully encrypted, so callers must look at the status before
       using it. */
    if (rc != SQLITE_OK)
        vaultbaseReportCodecError(codec->btree, rc);
    *status = rc;
    return result;
}

/* Supplies the page image for a WAL frame: *frameData is the caller's own page, or the codec's
   buffer when the page gets encrypted, and is not to be freed. */
int vaultbasePagerCodec(sqlite3_file *databaseFile, unsigned int pageNumber, void *pageData, void **frameData)
{
    *frameData = pageData;
    if (pageData == 0)
        return SQLITE_NOMEM;
    /* The cast below is valid for files with this method table only; files of another layer pass
       through unchanged. */
    if (databaseFile == 0 || databaseFile->pMethods != &vaultbaseIoMethodsGlobal)
        return SQLITE_OK;
    Codec *codec = ((ShimFile *)databaseFile)->codec;
    /* In the legacy WAL form the frame checksum covers plaintext, so the page is handed over
       unencrypted here. */
    if (codec == 0 || codec->legacyWal || !codec->encrypted)
        return SQLITE_OK;
    int status = SQLITE_OK;
    *frameData = vaultbaseCodec(codec, (unsigned char *)pageData, (int)pageNumber, VAULTBASE_MODE_WRITE, &status);
    return status;
}

/* The URI parameter "cipher_salt": 32 hexadecimal digits or more. */
static void takeSuppliedSalt(Codec *codec, const char *fileName)
{
    const char *salt = sqlite3_uri_parameter(fileName, "cipher_salt");
    /* The length is tested first, so the check for hexadecimal digits stays inside the string. The
       first 32 digits give 16 bytes and further ones are ignored; a value that is too short or not
       hexadecimal counts as no salt. */
    if (salt == 0 || strlen(salt) < 32 || !vaultbaseIsHexText((const unsigned char *)salt, 32))
        return;
    vaultbaseConvertHex2Bin((const unsigned char *)salt, 32, codec->suppliedSalt);
    codec->suppliedSaltPresent = 1;
}

/* The salt is needed while the key is derived and is wiped right after, together with its flag, so
   a later key set-up does not pick it up again. */
static void dropSuppliedSalt(Codec *codec)
{
    vaultbaseSecureZero(codec->suppliedSalt, sizeof codec->suppliedSalt);
    codec->suppliedSaltPresent = 0;
}

/* Lays out the B-tree for the write cipher and installs the codec on the
 * file. A file that does not go through the codec's file layer cannot be
 * encrypted: that fails, unless the schema has no file at all (a memory or
 * temporary database), which has nothing to encrypt. */
static int installCodec(sqlite3 *db, Btree *btree, const char *fileName, Codec *codec)
{
    /* The -1 values stay in place for a codec without a write cipher. */
    int pageSize = -1;
    int reserved = -1;
    int legacy = -1;
    if (codec->writeCipher != 0) {
        const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(codec->writeCipherId);
        pageSize = scheme->getPageSize(codec->writeCipher);
        reserved = scheme->getReserved(codec->writeCipher);
        legacy = scheme->getLegacy(codec->writeCipher);
    }
    vaultbaseAdjustBtree(btree, pageSize, reserved, legacy);
    codec->pageSize = pageSize;
    codec->reserved = reserved;
    /* From here on the codec belongs to the file or has been freed, so neither this function nor
       its caller may touch it again. */
    if (vaultbaseSetCodec(fileName, codec))
        return SQLITE_OK;
    if (fileName == 0 || fileName[0] == 0)
        return SQLITE_OK;
    char *message = sqlite3_mprintf("Key failed. The file of database '%s' is not opened through the page codec.",
                                    fileName);
    vaultbaseEngineError(db, SQLITE_ERROR, message);
    sqlite3_free(message);
    return SQLITE_ERROR;
}

/* A shared cache shares one pager, and with it one codec: a second
 * connection's key, a wrong one too, would replace the first one's, and a
 * connection without a key would read the pages the first one decrypted. */
int vaultbaseRefuseSharedCache(sqlite3 *db, Btree *btree)
{
    if (!vaultbaseEngineSharable(btree))
        return SQLITE_OK;
    vaultbaseEngineError(db, SQLITE_MISUSE, "a shared cache cannot be used with a key");
    return SQLITE_MISUSE;
}

/* Keys one schema in one of three ways. A key with a positive length derives new ciphers; a null
   key with a positive length makes an attached database take over the main one's ciphers; length 0
   on the main database removes its codec. Other combinations, such as length 0 on an attached
   database, change nothing and return SQLITE_OK. */
int vaultbaseCodecAttach(sqlite3 *db, int iDb, const void *key, int keyLength)
{
    Btree *btree = vaultbaseEngineDbBtree(db, iDb);
    const char *schema = sqlite3_db_name(db, iDb);
    if (btree == 0 || schema == 0)
        return SQLITE_ERROR;
    /* A key of its own, or an attached database taking the main one's. */
    const int keying = keyLength > 0 && (key != 0 || (iDb > 0 && vaultbaseCodecEncrypts(db, 0)));
    /* Tested before anything is allocated or locked, so there is nothing to undo. */
    if (keying && vaultbaseRefuseSharedCache(db, btree) != SQLITE_OK)
        return SQLITE_MISUSE;
    const char *fileName = sqlite3_db_filename(db, schema);
    Codec *codec = vaultbaseCodecInit(db);
    if (codec == 0)
        return SQLITE_NOMEM;
    sqlite3_mutex *mutex = sqlite3_db_mutex(db);
    /* The connection's mutex is recursive, so the parameter reads below may enter it again. Every
       return after this point has to leave it. */
    sqlite3_mutex_enter(mutex);
    int rc = SQLITE_OK;

    if (key != 0 && keyLength > 0) {
        takeSuppliedSalt(codec, fileName);
        if (iDb > 0) {
            /* The main database's URI parameters were applied when the
             * connection opened. */
            rc = vaultbaseConfigureFromUri(db, fileName, 0);
            if (rc != SQLITE_OK) {
                dropSuppliedSalt(codec);
                vaultbaseCodecFree(codec);
                sqlite3_mutex_leave(mutex);
                return rc;
            }
        }
        codec->btree = vaultbaseEngineSharedBtree(btree);
        /* Must follow the URI configuration above, which may set these values. The read also uses
           up "cipher", so a second call could return another scheme; the id is kept for both
           sides. */
        const int cipherId = vaultbaseGetCipherType(db);
        codec->encrypted = 1;
        codec->hmacCheck = vaultbaseGetGlobalParameter(db, "hmac_check");
        codec->legacyWal = vaultbaseGetGlobalParameter(db, "mc_legacy_wal");
        codec->readCipherId = cipherId;
        codec->readCipherPresent = 1;
        codec->writeCipherPresent = 1;
        const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(cipherId);
        codec->readCipher = scheme != 0 ? scheme->allocate(db) : 0;
        if (codec->readCipher == 0) {
            dropSuppliedSalt(codec);
            vaultbaseCodecFree(codec);
            sqlite3_mutex_leave(mutex);
            return SQLITE_NOMEM;
        }
        scheme->generateKey(codec->readCipher, codec->btree, (const unsigned char *)key, keyLength, 0,
                            codec->suppliedSaltPresent ? codec->suppliedSalt : 0);
        /* The key is derived once, for the read side, and the write side gets a clone, which
           avoids a second run of the derivation. */
        rc = vaultbaseCopyCipher(codec, 1);
        dropSuppliedSalt(codec);
        if (rc != SQLITE_OK) {
            vaultbaseCodecFree(codec);
            sqlite3_mutex_leave(mutex);
            return rc;
        }
        /* installCodec takes over the codec, also when it fails, so it is not freed here. */
        rc = installCodec(db, btree, fileName, codec);
    } else if (key == 0 && iDb > 0 && keyLength > 0) {
        /* An attached database shares the main database's key. */
        Codec *mainCodec = vaultbaseGetCodec(db, "main");
        /* If the main database is not encrypted, the attached one gets no codec either, and that
           is not an error. */
        if (mainCodec != 0 && mainCodec->encrypted) {
            codec->encrypted = mainCodec->encrypted;
            codec->hmacCheck = mainCodec->hmacCheck;
            codec->legacyWal = mainCodec->legacyWal;
            codec->readCipherPresent = mainCodec->readCipherPresent;
            codec->writeCipherPresent = mainCodec->writeCipherPresent;
            codec->readCipherId = mainCodec->readCipherId;
            codec->writeCipherId = mainCodec->writeCipherId;
            codec->readReserved = mainCodec->readReserved;
            codec->writeReserved = mainCodec->writeReserved;
            const int present[2] = { mainCodec->readCipherPresent, mainCodec->writeCipherPresent };
            void *const sources[2] = { mainCodec->readCipher, mainCodec->writeCipher };
            void **targets[2] = { &codec->readCipher, &codec->writeCipher };
            const int ids[2] = { mainCodec->readCipherId, mainCodec->writeCipherId };
            /* Index 0 is the read cipher and 1 the write cipher. They are cloned, not shared,
               because each codec releases its own states. A side the main codec lacks stays null. */
            for (int i = 0; i < 2; ++i) {
                const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(ids[i]);
                if (!present[i] || sources[i] == 0 || scheme == 0)
                    continue;
                *targets[i] = scheme->allocate(db);
                /* The ids were copied above, so if the second allocation fails, freeing the codec
                   also releases the first clone properly. */
                if (*targets[i] == 0) {
                    vaultbaseCodecFree(codec);
                    sqlite3_mutex_leave(mutex);
                    return SQLITE_NOMEM;
                }
                scheme->clone(*targets[i], sources[i]);
            }
            /* The B-tree is the attached database's own; just the key material comes from the main
               codec. */
            codec->btree = vaultbaseEngineSharedBtree(btree);
            rc = installCodec(db, btree, fileName, codec);
        } else {
            vaultbaseCodecFree(codec);
        }
    } else {
        vaultbaseCodecFree(codec);
        /* An empty key on the main database: read and write it plainly. */
        if (iDb == 0 && keyLength == 0)
            vaultbaseSetCodec(fileName, 0);
    }
    sqlite3_mutex_leave(mutex);
    return rc;
}
