/*
 * The page codec's initialisation and shutdown, run by the engine's own
 * (build options EXTRA_INIT and EXTRA_SHUTDOWN).
 */
#include "vaultbasecodec.h"
#include "vaultbasecodec_p.h"

#include "rng.h"

/* Published initialisers of the engine's ext/misc extensions compiled into the
 * plug-in. The math functions are built into the engine itself
 * (SQLITE_ENABLE_MATH_FUNCTIONS) and need no initialiser. */
int sqlite3_csv_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);
int sqlite3_shathree_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);
int sqlite3_carray_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);
int sqlite3_fileio_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);
int sqlite3_series_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);

static void enterRandomMutex(void *mutex)
{
    sqlite3_mutex_enter((sqlite3_mutex *)mutex);
}

static void leaveRandomMutex(void *mutex)
{
    sqlite3_mutex_leave((sqlite3_mutex *)mutex);
}

int vaultbase_initialize(const char *unused)
{
    /* Every connection opened afterwards runs these while it opens; the
     * codec's own functions and parameter table come first. */
    static void (*const extensions[])(void) = {
        (void (*)(void))vaultbaseRegisterCodecExtensions,
        (void (*)(void))sqlite3_csv_init,
        (void (*)(void))sqlite3_shathree_init,
        (void (*)(void))sqlite3_carray_init,
        (void (*)(void))sqlite3_fileio_init,
        (void (*)(void))sqlite3_series_init,
    };
    (void)unused;
    /* The random generator's state is shared by every connection. */
    vaultbaseRandomSetLock(enterRandomMutex, leaveRandomMutex, sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_PRNG));
    int rc = vaultbase_vfs_create(0, 1);
    for (unsigned i = 0; rc == SQLITE_OK && i < sizeof(extensions) / sizeof(extensions[0]); ++i)
        rc = sqlite3_auto_extension(extensions[i]);
    return rc;
}

void vaultbase_shutdown(void)
{
    vaultbase_vfs_shutdown();
    vaultbaseRandomSetLock(0, 0, 0);
}
