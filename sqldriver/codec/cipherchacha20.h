/*
 * What the salted schemes ("chacha20" and "sqlcipher") share: the salt of a
 * keying and the codec's random draws.
 */
#ifndef CIPHERCHACHA20_H
#define CIPHERCHACHA20_H

#include "vaultbasecodec_p.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VAULTBASE_SALT_LENGTH 16

/* The salt of a keying. When the database file is open, the keying is not a
 * rekey and the file's first 16 bytes can be read, the salt is those bytes,
 * or the codec's supplied salt when one is given: the result is then 1 (the
 * salt counts as taken from the file). Otherwise the salt is drawn from the
 * random generator and a supplied salt is not used: the result is 0, or -1
 * when the generator had no entropy (the salt is then zero and unusable). */
int vaultbaseSchemeSalt(BtShared *btree, int rekey, const unsigned char *supplied,
                        unsigned char salt[VAULTBASE_SALT_LENGTH]);

/* The last page 1 a scheme state decrypted, as stored and as decrypted. The
 * engine reads the change counter of page 1 at the start of every read
 * transaction; while page 1 is unchanged on disk this answers that read
 * without decrypting and authenticating the page again. The memory (twice
 * the page size) is taken at the first decryption of page 1; without it
 * nothing is remembered. */
typedef struct PageOneCache {
    unsigned char *bytes; /* length stored bytes, then length decrypted bytes */
    int capacity;         /* the page size the memory was taken for */
    int length;           /* 0: nothing remembered */
    int reserved;
    int check;
} PageOneCache;

typedef int (*PageDecryptFunction)(void *state, int page, unsigned char *data, int length, int reserved, int check);

/* Page 1 decrypted in place: the remembered result when data holds the same
 * stored bytes as last time, else decrypt's, which is remembered when it
 * succeeds. */
int vaultbasePageOneDecrypt(PageOneCache *cache, PageDecryptFunction decrypt, void *state, unsigned char *data,
                            int length, int reserved, int check);
/* Forgets (and wipes) the remembered page; Free also releases the memory. */
void vaultbasePageOneForget(PageOneCache *cache);
void vaultbasePageOneFree(PageOneCache *cache);

/* The result code a page write gets when the random generator fails. */
#define VAULTBASE_NO_ENTROPY SQLITE_IOERR

#ifdef __cplusplus
}
#endif

#endif /* CIPHERCHACHA20_H */
