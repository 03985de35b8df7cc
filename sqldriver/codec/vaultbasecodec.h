/*
 * The page codec's entry points, as the engine and the Qt driver call them.
 *
 * The engine calls vaultbase_initialize from its own initialisation and
 * vaultbase_shutdown from its shutdown (engine build options EXTRA_INIT and
 * EXTRA_SHUTDOWN). The driver configures a connection with vaultbase_config and
 * vaultbase_config_cipher after opening it and before keying it; the key calls
 * sqlite3_key, sqlite3_key_v2, sqlite3_rekey and sqlite3_rekey_v2 are declared
 * in the engine's sqlite3.h (patches/0001-codec-key-calls.patch).
 */
#ifndef VAULTBASECODEC_H
#define VAULTBASECODEC_H

#include "sqlite3.h"

#ifdef __cplusplus
extern "C" {
#endif

int vaultbase_initialize(const char *unused);
void vaultbase_shutdown(void);

/* Reads (newValue < 0) or sets a codec-wide parameter of the connection;
 * -1 when the parameter is unknown. */
int vaultbase_config(sqlite3 *db, const char *paramName, int newValue);

/* Reads (newValue < 0) or sets a parameter of one cipher scheme of the
 * connection; -1 when the scheme or the parameter is unknown. */
int vaultbase_config_cipher(sqlite3 *db, const char *cipherName, const char *paramName,
                            int newValue);

#ifdef __cplusplus
}
#endif

#endif /* VAULTBASECODEC_H */
