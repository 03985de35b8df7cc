/*
 * The page codec of this build: it registers the engine's extensions and takes
 * the configuration and key calls, but carries no page cipher yet, so every
 * database is read and written as stored.
 *
 * The real codec replaces this file. It keeps these entry points and adds the
 * file-layer shim (registered as the default VFS in vaultbase_initialize), the
 * per-connection parameter table and the cipher schemes; its hooks into the
 * engine's pager, B-tree, WAL writer, ATTACH, PRAGMA, open and VACUUM paths are
 * patches under ../engine/patches/.
 */
#include "vaultbasecodec.h"

#include "sqlite3.h"

/* Published initialisers of the engine's ext/misc extensions compiled into the
 * plug-in. The math functions are built into the engine itself
 * (SQLITE_ENABLE_MATH_FUNCTIONS) and need no initialiser. */
int sqlite3_csv_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);
int sqlite3_shathree_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);
int sqlite3_carray_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);
int sqlite3_fileio_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);
int sqlite3_series_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);

int vaultbase_initialize(const char *unused)
{
    /* Every connection opened afterwards runs these while it opens. */
    static void (*const extensions[])(void) = {
        (void (*)(void))sqlite3_csv_init,
        (void (*)(void))sqlite3_shathree_init,
        (void (*)(void))sqlite3_carray_init,
        (void (*)(void))sqlite3_fileio_init,
        (void (*)(void))sqlite3_series_init,
    };
    (void)unused;
    for (unsigned i = 0; i < sizeof(extensions) / sizeof(extensions[0]); ++i) {
        const int rc = sqlite3_auto_extension(extensions[i]);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

void vaultbase_shutdown(void)
{
}

int vaultbase_config(sqlite3 *db, const char *paramName, int newValue)
{
    (void)db;
    (void)paramName;
    (void)newValue;
    return -1; /* no parameter table in this build */
}

int vaultbase_config_cipher(sqlite3 *db, const char *cipherName, const char *paramName,
                            int newValue)
{
    (void)db;
    (void)cipherName;
    (void)paramName;
    (void)newValue;
    return -1;
}

int sqlite3_key(sqlite3 *db, const void *key, int keyLength)
{
    return sqlite3_key_v2(db, 0, key, keyLength);
}

int sqlite3_key_v2(sqlite3 *db, const char *schema, const void *key, int keyLength)
{
    (void)schema;
    if (db == 0 || key == 0 || keyLength < 0)
        return SQLITE_ERROR;
    return SQLITE_OK;
}

int sqlite3_rekey(sqlite3 *db, const void *key, int keyLength)
{
    return sqlite3_rekey_v2(db, 0, key, keyLength);
}

int sqlite3_rekey_v2(sqlite3 *db, const char *schema, const void *key, int keyLength)
{
    (void)schema;
    if (db == 0)
        return SQLITE_ERROR;
    /* Removing the key of a database without a codec does nothing. */
    if (key == 0 || keyLength == 0)
        return SQLITE_OK;
    /* A new key rewrites every page inside one write transaction. Without a
     * cipher the pages stay as they are, but page 1 is still written (with its
     * own contents), so a read-only or locked database fails as it will with a
     * cipher, with the engine's own message. */
    if (sqlite3_get_autocommit(db) == 0)
        return SQLITE_OK;
    sqlite3_stmt *statement = 0;
    int rc = sqlite3_prepare_v2(db, "PRAGMA main.user_version", -1, &statement, 0);
    if (rc != SQLITE_OK)
        return rc;
    const int userVersion = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    rc = sqlite3_finalize(statement);
    if (rc != SQLITE_OK)
        return rc;
    char *rewrite = sqlite3_mprintf("PRAGMA main.user_version = %d", userVersion);
    if (rewrite == 0)
        return SQLITE_NOMEM;
    rc = sqlite3_exec(db, rewrite, 0, 0, 0);
    sqlite3_free(rewrite);
    return rc;
}
