/*
 * The page codec's types and internal operations, shared by its sources.
 *
 *   codecconfig.c    parameter table, vaultbase_config*, SQL functions, URI
 *                    parameters
 *   cipherregistry.c scheme registry and the AES-CBC schemes
 *   codec.c          Codec: keying, cipher set-up, page transforms
 *   shimvfs.c        the file layer (ShimVfs, ShimFile)
 *   codeckey.c       key and rekey calls, URI keys, ATTACH keys
 *   codecpragma.c    the codec's PRAGMAs
 *   vaultbasecodec.c initialisation and shutdown
 */
#ifndef VAULTBASECODEC_P_H
#define VAULTBASECODEC_P_H

#include "sqlite3.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The engine, as the codec sees it (engine/patches) ------------------- */

typedef struct Btree Btree;
typedef struct BtShared BtShared;
typedef struct Pager Pager;

Btree *vaultbaseEngineDbBtree(sqlite3 *db, int iDb);
BtShared *vaultbaseEngineSharedBtree(Btree *btree);
int vaultbaseEngineSharable(Btree *btree);
int vaultbaseEnginePageSize(BtShared *btree);
int vaultbaseEngineReserve(Btree *btree);
int vaultbaseEngineAdjustBtree(Btree *btree, int pageSize, int reserved, int legacy);
void vaultbaseEngineSetError(BtShared *btree, int rc);
sqlite3_file *vaultbaseEngineFile(BtShared *btree);
int vaultbaseEngineUsesWal(Btree *btree);
int vaultbaseEngineRewritePages(Btree *btree, void (*restore)(void *), void *argument);
int vaultbaseEngineRebuild(sqlite3 *db, int iDb, int reserved, void (*restore)(void *), void *argument);
void vaultbaseEngineError(sqlite3 *db, int rc, const char *message);

/* Hooks the engine calls (its WAL writer, open, ATTACH, PRAGMA and VACUUM). */
int vaultbasePagerCodec(sqlite3_file *databaseFile, unsigned int pageNumber, void *pageData, void **frameData);
int vaultbaseCodecOpened(sqlite3 *db);
int vaultbaseCodecAttached(sqlite3 *db, int iDb, const void *key, int keyLength, int hasKey);
int vaultbaseCodecPragma(sqlite3 *db, int iDb, const char *name, const char *value, char **result);
int vaultbaseCodecEncrypts(sqlite3 *db, int iDb);
/* 1 when a schema of the connection is encrypted: its temporary storage then
 * stays in memory. */
int vaultbaseCodecKeysConnection(sqlite3 *db);

/* ---- Codec parameters ----------------------------------------------------- */

typedef struct ParameterEntry {
    const char *name; /* 0 ends a list */
    int value;        /* current value, used once */
    int defaultValue;
    int minValue;
    int maxValue;
    int changed;      /* set through a configuration call since last used */
} ParameterEntry;

typedef struct ParameterSection {
    const char *name; /* 0 ends the table */
    int id;           /* 0 for "global", else the scheme id */
    ParameterEntry *entries;
} ParameterSection;

#define VAULTBASE_CIPHER_AES128CBC 1
#define VAULTBASE_CIPHER_AES256CBC 2
#define VAULTBASE_CIPHER_CHACHA20 3
#define VAULTBASE_CIPHER_SQLCIPHER 4
#define VAULTBASE_CIPHER_RC4 5
#define VAULTBASE_CIPHER_COUNT 5
#define VAULTBASE_CIPHER_DEFAULT VAULTBASE_CIPHER_AES256CBC

/* The process-wide table: built-in values, only read at run time. */
extern ParameterSection vaultbaseGlobalCodecParameterTable[];

/* The connection's copy of the table, or 0 when it has none. */
ParameterSection *vaultbaseGetCodecParams(sqlite3 *db);

/* A parameter for use: its current value, which then falls back to its
 * default (the process-wide table is never changed); -1 when the section has
 * no such parameter. Without a table the process-wide one is read. */
int vaultbaseGetCipherParameter(ParameterSection *table, const char *section, const char *name);
/* The scheme id of "cipher" for the next keying, taken as above; 2 when the
 * table has no "cipher". */
int vaultbaseGetCipherType(sqlite3 *db);
/* The same for a parameter of section "global". */
int vaultbaseGetGlobalParameter(sqlite3 *db, const char *name);
/* 1 when the connection's parameter (any of the section's with name 0) was
 * set through a configuration call since it was last used. */
int vaultbaseParameterChanged(sqlite3 *db, const char *section, const char *name);

/* The section with this name (any letter case), "global" included, or 0. */
ParameterSection *vaultbaseFindSection(ParameterSection *table, const char *name);

/* Applies the URI parameters of fileName to the connection's current values
 * (toDefaults: also to its defaults). 0, or 1 with the connection's error set
 * for a cipher that names no scheme. */
int vaultbaseConfigureFromUri(sqlite3 *db, const char *fileName, int toDefaults);

/* Registers the codec's SQL functions and the parameter table copy on a new
 * connection (an automatic extension). */
int vaultbaseRegisterCodecExtensions(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);

/* ---- Cipher schemes --------------------------------------------------------- */

typedef struct CipherSchemeDescriptor {
    char name[32];
    void *(*allocate)(sqlite3 *db);
    void (*release)(void *state);
    void (*clone)(void *target, const void *source);
    int (*getLegacy)(const void *state);
    int (*getPageSize)(const void *state);
    int (*getReserved)(const void *state);
    const unsigned char *(*getSalt)(const void *state);
    void (*generateKey)(void *state, BtShared *btree, const unsigned char *password, int length, int rekey,
                        const unsigned char *salt);
    int (*encryptPage)(void *state, int page, unsigned char *data, int length, int reserved);
    int (*decryptPage)(void *state, int page, unsigned char *data, int length, int reserved, int check);
} CipherSchemeDescriptor;

/* The registry, in id order (id = position + 1), ended by an empty name. A
 * slot whose scheme is not built holds the placeholder named "@dummy@". */
extern const CipherSchemeDescriptor *const vaultbaseCodecDescriptorTable[];

/* The descriptor of a registered scheme id, or 0 (unknown id, placeholder). */
const CipherSchemeDescriptor *vaultbaseCipherDescriptor(int id);
/* The id of the registered scheme with this name (any letter case), or 0. */
int vaultbaseCipherIdFromName(const char *name);

/* ---- Codec ---------------------------------------------------------------- */

#define VAULTBASE_MAX_PAGE_SIZE 65536
#define VAULTBASE_DEFAULT_PAGE_SIZE 4096 /* the engine's, SQLITE_DEFAULT_PAGE_SIZE */
#define VAULTBASE_PAGE_BUFFER_OFFSET 4

/* Transform modes of vaultbaseCodec. */
#define VAULTBASE_MODE_READ 3          /* page read: read cipher, decrypt in place */
#define VAULTBASE_MODE_WRITE 6         /* page written: write cipher, into the page buffer */
#define VAULTBASE_MODE_JOURNAL 7       /* journal record: read cipher, into the page buffer */

typedef struct Codec {
    int encrypted;
    int hmacCheck;
    int legacyWal;
    int readCipherPresent;
    int readCipherId;
    void *readCipher;
    int readReserved;
    int writeCipherPresent;
    int writeCipherId;
    void *writeCipher;
    int writeReserved;
    sqlite3 *db;
    BtShared *btree;
    unsigned char pageBuffer[VAULTBASE_MAX_PAGE_SIZE + 24];
    int pageSize;
    int reserved;
    int suppliedSaltPresent;
    unsigned char suppliedSalt[16];
    /* Page 1 as last read or written (pageOneSize bytes) followed by its
     * plaintext: the engine's header reads of an unchanged page 1 are
     * answered without decrypting it again. */
    unsigned char *pageOne;
    int pageOneSize;
    int pageOneValid;
} Codec;

/* A new codec (hmac check 1, reserved overrides -1), or 0. */
Codec *vaultbaseCodecInit(sqlite3 *db);
/* Frees both cipher states, wipes the codec and releases it. */
void vaultbaseCodecFree(Codec *codec);

/* Keys database iDb: a key of keyLength bytes encrypts it with the scheme of
 * "cipher"; no key with keyLength > 0 gives an attached database copies of the
 * main database's ciphers; an empty key removes the main database's codec. */
int vaultbaseCodecAttach(sqlite3 *db, int iDb, const void *key, int keyLength);
/* Refuses (SQLITE_MISUSE, with the connection's message) to key a database
 * whose pager other connections share or may come to share. */
int vaultbaseRefuseSharedCache(sqlite3 *db, Btree *btree);

/* The codec of the schema's main database file, or 0. */
Codec *vaultbaseGetCodec(sqlite3 *db, const char *schema);

/* Installs codec (or removes the present one, codec 0) on the open main
 * database file whose engine file name is fileName. 1 when that file was
 * found; otherwise a given codec is released and the result is 0. */
int vaultbaseSetCodec(const char *fileName, Codec *codec);

int vaultbaseSetupWriteCipher(Codec *codec, int cipherId, const void *password, int length);
/* The same with the read cipher's scheme and parameters (a copy of its state
 * keyed with the new password). */
int vaultbaseSetupWriteCipherFromRead(Codec *codec, const void *password, int length);
/* direction 1: write cipher = copy of read cipher; 0: the reverse. */
int vaultbaseCopyCipher(Codec *codec, int direction);

/* The bytes to use for a page in the given mode: the same buffer (read), the
 * codec's page buffer (write, journal), or the page unchanged when the cipher
 * is absent. *status receives the scheme's result code. */
unsigned char *vaultbaseCodec(Codec *codec, unsigned char *page, int pageNumber, int mode, int *status);

/* Decrypts a page in place with the read cipher (its reserved bytes read as
 * zeros in the legacy WAL form); the scheme's result code. */
int vaultbaseCodecDecrypt(Codec *codec, unsigned char *page, int pageNumber, int legacyWal);

/* A scheme failure: the connection and the pager enter error state rc. */
void vaultbaseReportCodecError(BtShared *btree, int rc);

/* Lays out the B-tree for a cipher (secure delete, page size, reserved). */
int vaultbaseAdjustBtree(Btree *btree, int pageSize, int reserved, int legacy);

/* The stored half of the page 1 cache for pages of pageSize bytes, emptied
 * (0 when memory is short); Remember fills it with a stored page and its
 * plaintext; Recall gives that plaintext when the stored bytes are those
 * remembered, else 0. */
unsigned char *vaultbaseCodecPageOneCache(Codec *codec, int pageSize);
void vaultbaseCodecRememberPageOne(Codec *codec, const unsigned char *stored, const unsigned char *plain,
                                   int pageSize);
const unsigned char *vaultbaseCodecRecallPageOne(const Codec *codec, const unsigned char *stored, int pageSize);

/* The page size the codec works with: its B-tree's. */
int vaultbaseCodecPageSize(const Codec *codec);

/* ---- File layer ----------------------------------------------------------- */

typedef struct ShimVfs ShimVfs;
typedef struct ShimFile ShimFile;

struct ShimFile {
    sqlite3_file base;             /* methods table: vaultbaseIoMethodsGlobal once open */
    sqlite3_file *underlying;      /* the underlying VFS's record, right behind */
    const char *fileName;          /* the engine's string, compared by identity */
    int openFlags;
    ShimFile *nextMainFile;        /* list of open main database files */
    ShimFile *mainFile;            /* owning main database file of a journal or WAL */
    Codec *codec;                  /* main database files only */
    int journalPageNumber;         /* from the last 4-byte journal write or read */
    ShimVfs *vfs;
    /* Journal writes: where the image of the record whose page number was just
     * written starts, and where the record's checksum follows its image. */
    sqlite3_int64 journalImageOffset;
    sqlite3_int64 journalChecksumOffset;
    int keyCheck;                  /* VB_KEY_*: whether the file's key opens it */
};

#define VB_KEY_UNCHECKED 0
#define VB_KEY_PASSED 1
#define VB_KEY_REFUSED 2

struct ShimVfs {
    sqlite3_vfs base;              /* pAppData: the underlying VFS */
    sqlite3_mutex *mutex;          /* recursive; guards the list */
    ShimFile *mainFiles;
    ShimVfs *next;                 /* the next registered shim */
};

int vaultbase_vfs_create(const char *underlyingName, int makeDefault);
void vaultbase_vfs_shutdown(void);

/* The open main database file with this engine file name (identity). */
ShimFile *vaultbaseFindDbMainFileName(const char *fileName);

/* The file's key is checked again before its next lock, hot-journal test,
 * write or truncation (a codec was installed or removed). */
void vaultbaseResetKeyCheck(ShimFile *file);

/* The first 16 bytes of page 1 as a rollback journal beside the main
 * database file holds them (1), or 0 when no journal holds page 1. */
int vaultbaseJournalSalt(sqlite3_file *databaseFile, unsigned char salt[16]);

/* ---- Keys ------------------------------------------------------------------- */

/* Keys the schema from the URI parameters "hexkey", "key" or "textkey" of
 * fileName: 1 when one of them was present, else 0. */
int vaultbaseCodecQueryParameters(sqlite3 *db, const char *schema, const char *fileName);

/* The index of a schema name (any letter case), or -1. */
int vaultbaseSchemaIndex(sqlite3 *db, const char *schema);

#ifdef __cplusplus
}
#endif

#endif /* VAULTBASECODEC_P_H */
