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

/* The result code a page write gets when the random generator fails. */
#define VAULTBASE_NO_ENTROPY SQLITE_IOERR

#ifdef __cplusplus
}
#endif

#endif /* CIPHERCHACHA20_H */
