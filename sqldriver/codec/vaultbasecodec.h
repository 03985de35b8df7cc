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

/* Reads (newValue < 0) or sets a codec-wide parameter of the connection
 * ("cipher", "hmac_check", "mc_legacy_wal", with the prefixes "default:",
 * "min:", "max:"); -1 when the parameter is unknown, and for a change without
 * a connection. A value set without "default:" applies to the connection's
 * next keying only. */
int vaultbase_config(sqlite3 *db, const char *paramName, int newValue);

/* Reads (newValue < 0) or sets a parameter of one cipher scheme of the
 * connection; -1 when the scheme or the parameter is unknown. */
int vaultbase_config_cipher(sqlite3 *db, const char *cipherName, const char *paramName,
                            int newValue);

/* Codec data of a schema (0 for "main"): "cipher_salt" gives the salt of a
 * salted scheme as 32 hexadecimal digits, "raw:cipher_salt" its 16 bytes and a
 * zero byte; 0 otherwise. The caller releases the text with sqlite3_free. */
char *vaultbase_codec_data(sqlite3 *db, const char *schema, const char *dataName);

/* "Vaultbase Codec 1.3.5" */
const char *vaultbase_version(void);

#ifdef __cplusplus
}
#endif

#endif /* VAULTBASECODEC_H */
