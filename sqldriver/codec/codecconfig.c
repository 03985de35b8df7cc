/*
 * Codec parameters: the built-in table, one copy per connection, the rule
 * that a current value is used once and then falls back to its default, the
 * configuration calls, the SQL functions and the URI parameters.
 */
#include "vaultbasecodec.h"
#include "vaultbasecodec_p.h"

#include <stdio.h>
#include <string.h>

/* ---- The built-in table ------------------------------------------------ */

#define ENTRY(name, value, minimum, maximum) { name, value, value, minimum, maximum, 0 }
/* The null name ends a list; the loops over entries stop there and use no count. ENTRY writes its
   value twice, so the current value and the default start out equal, and the changed mark starts
   at 0. */
#define END_OF_ENTRIES { 0, 0, 0, 0, 0, 0 }

/* "cipher" holds a scheme id, not a name. Its range covers all ids, and acceptable() further
   narrows it to the schemes this build contains. */
static ParameterEntry commonParams[] = {
    ENTRY("cipher", VAULTBASE_CIPHER_DEFAULT, 1, VAULTBASE_CIPHER_COUNT),
    ENTRY("hmac_check", 1, 0, 1),
    ENTRY("mc_legacy_wal", 0, 0, 1),
    END_OF_ENTRIES,
};

/* A name that a scheme does not list here, such as "kdf_iter" for this one, is unknown to the
   configuration calls, which then return -1. */
static ParameterEntry vbAES128Params[] = {
    ENTRY("legacy", 0, 0, 1),
    ENTRY("legacy_page_size", 0, 0, 65536),
    END_OF_ENTRIES,
};

static ParameterEntry vbAES256Params[] = {
    ENTRY("legacy", 0, 0, 1),
    ENTRY("legacy_page_size", 0, 0, 65536),
    ENTRY("kdf_iter", 4001, 1, 2147483647),
    END_OF_ENTRIES,
};

static ParameterEntry vbChaCha20Params[] = {
    ENTRY("legacy", 0, 0, 1),
    ENTRY("legacy_page_size", 4096, 0, 65536),
    ENTRY("kdf_iter", 64007, 1, 2147483647),
    END_OF_ENTRIES,
};

/* "legacy" is more than a stored number: setting it to 1 to 4 through a configuration call also
   rewrites five other entries from versionParams. */
static ParameterEntry vbSQLCipherParams[] = {
    ENTRY("legacy", 0, 0, 4),
    ENTRY("legacy_page_size", 4096, 0, 65536),
    ENTRY("kdf_iter", 256000, 1, 2147483647),
    ENTRY("fast_kdf_iter", 2, 1, 2147483647),
    ENTRY("hmac_use", 1, 0, 1),
    ENTRY("hmac_pgno", 1, 0, 2),
    ENTRY("hmac_salt_mask", 0x3a, 0, 255),
    ENTRY("kdf_algorithm", 2, 0, 2),
    ENTRY("hmac_algorithm", 2, 0, 2),
    ENTRY("plaintext_header_size", 0, 0, 100),
    END_OF_ENTRIES,
};

/* Minimum and maximum of "legacy" are both 1, so no other value is accepted. */
static ParameterEntry vbRC4Params[] = {
    ENTRY("legacy", 1, 1, 1),
    ENTRY("legacy_page_size", 0, 0, 65536),
    END_OF_ENTRIES,
};

/* The template for the copies made per connection, and the table used when there is no connection.
   The "global" row has id 0, which is not a scheme id; vaultbaseConfigureFromUri uses that to
   refuse it as a cipher name. The row without a name ends the table. */
ParameterSection vaultbaseGlobalCodecParameterTable[] = {
    { "global", 0, commonParams },
    { "aes128cbc", VAULTBASE_CIPHER_AES128CBC, vbAES128Params },
    { "aes256cbc", VAULTBASE_CIPHER_AES256CBC, vbAES256Params },
    { "chacha20", VAULTBASE_CIPHER_CHACHA20, vbChaCha20Params },
    { "sqlcipher", VAULTBASE_CIPHER_SQLCIPHER, vbSQLCipherParams },
    { "rc4", VAULTBASE_CIPHER_RC4, vbRC4Params },
    { 0, 0, 0 },
};

/* SQLite hands a pointer value out only to a caller that names the same type, so
   vaultbaseConfigTable and vaultbaseGetCodecParams must both use this string. It is static because
   SQLite does not copy it. */
static const char parameterTableType[] = "vaultbase_codec_params";

/* ---- Lookup --------------------------------------------------------------- */

typedef struct ParameterName {
    const char *name; /* without its prefixes */
    int isDefault;
    int isMin;
    int isMax;
} ParameterName;

/* "default:", "min:" and "max:", recognised in this order, each once. */
static ParameterName stripPrefixes(const char *name)
{
    /* "default:max:kdf_iter" sets isDefault and isMax and leaves "kdf_iter". In the other order,
       "max:default:kdf_iter" leaves "default:kdf_iter", which matches no entry. The name points
       into the argument, which must therefore outlive the result. */
    ParameterName result = { name, 0, 0, 0 };
    if (sqlite3_strnicmp(result.name, "default:", 8) == 0) {
        result.isDefault = 1;
        result.name += 8;
    }
    if (sqlite3_strnicmp(result.name, "min:", 4) == 0) {
        result.isMin = 1;
        result.name += 4;
    }
    if (sqlite3_strnicmp(result.name, "max:", 4) == 0) {
        result.isMax = 1;
        result.name += 4;
    }
    return result;
}

/* Names are compared without regard to case. A null table or name gives null, as an unknown name
   does. */
ParameterSection *vaultbaseFindSection(ParameterSection *table, const char *name)
{
    if (table == 0 || name == 0)
        return 0;
    for (ParameterSection *section = table; section->name != 0; ++section) {
        if (sqlite3_stricmp(section->name, name) == 0)
            return section;
    }
    return 0;
}

/* Accepts a null section, so the result of vaultbaseFindSection can be passed in directly and one
   test of the entry covers both lookups. */
static ParameterEntry *findEntry(ParameterSection *section, const char *name)
{
    if (section == 0 || section->entries == 0 || name == 0)
        return 0;
    for (ParameterEntry *entry = section->entries; entry->name != 0; ++entry) {
        if (sqlite3_stricmp(entry->name, name) == 0)
            return entry;
    }
    return 0;
}

/* Takes 64 bits so that a large SQL integer is tested before it is narrowed: 4294967297 is out of
   range here, but cut to 32 bits it would be 1. */
static int inRange(const ParameterEntry *entry, sqlite3_int64 value)
{
    return value >= entry->minValue && value <= entry->maxValue;
}

/* "cipher" accepts only the id of a scheme this build contains. */
static int acceptable(const ParameterEntry *entry, sqlite3_int64 value)
{
    if (!inRange(entry, value))
        return 0;
    if (sqlite3_stricmp(entry->name, "cipher") == 0)
        return vaultbaseCipherDescriptor((int)value) != 0;
    return 1;
}

/* A value set through a configuration call; the mark tells a rekey that the
 * caller chose it (vaultbaseParameterChanged). */
static void setCurrentValue(ParameterEntry *entry, int value)
{
    entry->value = value;
    entry->changed = 1;
}

/* Without a connection the static main mutex is used. It belongs to SQLite and must not be freed. */
static sqlite3_mutex *tableMutex(sqlite3 *db)
{
    return db != 0 ? sqlite3_db_mutex(db) : sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_MAIN);
}

/* Returns the connection's own parameter table, or null without a connection or when the codec
   functions are not registered on it. The table is the user data of an SQL function, so it is
   fetched by running that function. */
ParameterSection *vaultbaseGetCodecParams(sqlite3 *db)
{
    ParameterSection *table = 0;
    sqlite3_stmt *statement = 0;
    if (db == 0)
        return 0;
    if (sqlite3_prepare_v2(db, "SELECT vaultbase_config_table();", -1, &statement, 0) == SQLITE_OK) {
        if (sqlite3_step(statement) == SQLITE_ROW)
            table = (ParameterSection *)sqlite3_value_pointer(sqlite3_column_value(statement, 0), parameterTableType);
    }
    /* The table outlives the statement: it was passed without a destructor and belongs to the
       registered function. */
    sqlite3_finalize(statement);
    return table;
}

/* Reads a parameter and, in a connection's table, uses it up. With "kdf_iter" of "sqlcipher" set
   to 1000, the first read returns 1000 and puts back the default 256000, which the next read
   returns. An unknown name gives -1. The function takes no lock, so the caller should hold the
   table's mutex. */
int vaultbaseGetCipherParameter(ParameterSection *table, const char *sectionName, const char *name)
{
    const int own = table != 0;
    ParameterSection *sections = own ? table : vaultbaseGlobalCodecParameterTable;
    ParameterEntry *entry = findEntry(vaultbaseFindSection(sections, sectionName), name);
    if (entry == 0)
        return -1;
    const int value = entry->value;
    /* A null table means the built-in one, which is shared by the whole process and stays
       unchanged. */
    if (own) {
        entry->value = entry->defaultValue;
        entry->changed = 0;
    }
    return value;
}

/* Tells whether a parameter, or with a null name any parameter of the section, was set and not yet
   used up. It resets nothing itself, but vaultbaseGetCipherParameter clears the mark, so this must
   be asked before the values are read. */
int vaultbaseParameterChanged(sqlite3 *db, const char *sectionName, const char *name)
{
    ParameterSection *table = vaultbaseGetCodecParams(db);
    ParameterSection *section = table != 0 ? vaultbaseFindSection(table, sectionName) : 0;
    int changed = 0;
    if (section == 0 || section->entries == 0)
        return 0;
    sqlite3_mutex *mutex = tableMutex(db);
    sqlite3_mutex_enter(mutex);
    for (const ParameterEntry *entry = section->entries; entry->name != 0; ++entry) {
        if (entry->changed && (name == 0 || sqlite3_stricmp(entry->name, name) == 0))
            changed = 1;
    }
    sqlite3_mutex_leave(mutex);
    return changed;
}

/* Reads a "global" parameter with the lock held and uses it up. Without a table of its own the
   connection gets the built-in value. */
int vaultbaseGetGlobalParameter(sqlite3 *db, const char *name)
{
    ParameterSection *table = vaultbaseGetCodecParams(db);
    sqlite3_mutex *mutex = tableMutex(db);
    sqlite3_mutex_enter(mutex);
    const int value = vaultbaseGetCipherParameter(table, "global", name);
    sqlite3_mutex_leave(mutex);
    return value;
}

/* Uses up the "cipher" value, so callers keep the result instead of asking twice. An id without a
   scheme in this build is replaced by the default scheme. */
int vaultbaseGetCipherType(sqlite3 *db)
{
    const int id = vaultbaseGetGlobalParameter(db, "cipher");
    return vaultbaseCipherDescriptor(id) != 0 ? id : VAULTBASE_CIPHER_DEFAULT;
}

/* ---- vaultbase_config and vaultbase_config_cipher ------------------------ */

/* A scheme id this build does not contain, asked for as "cipher": the
 * connection's error tells the caller, as the value stays unchanged. */
static void reportUnknownCipher(sqlite3 *db, int id)
{
    /* The built-in table lists the names of all schemes, also of those this build does not
       contain, so the message can name the missing one. */
    const char *schemeName = "";
    for (const ParameterSection *section = vaultbaseGlobalCodecParameterTable; section->name != 0; ++section) {
        if (section->id == id)
            schemeName = section->name;
    }
    char *message = sqlite3_mprintf("unknown cipher '%s'", schemeName);
    vaultbaseEngineError(db, SQLITE_ERROR, message);
    sqlite3_free(message);
}

/* Reads or sets a "global" parameter. A negative value only reads, and unlike
   vaultbaseGetGlobalParameter this does not use the value up. The result is the value in force
   afterwards: setting "hmac_check" to 5 fails its range of 0 to 1 and returns the old value. An
   unknown name gives -1. */
int vaultbase_config(sqlite3 *db, const char *paramName, int newValue)
{
    if (paramName == 0 || (db == 0 && newValue >= 0))
        return -1; /* the process-wide table is never changed */
    ParameterSection *table = db != 0 ? vaultbaseGetCodecParams(db) : vaultbaseGlobalCodecParameterTable;
    if (table == 0)
        return -1;
    const ParameterName name = stripPrefixes(paramName);
    ParameterEntry *entry = findEntry(vaultbaseFindSection(table, "global"), name.name);
    if (entry == 0)
        return -1;

    int result;
    sqlite3_mutex *mutex = tableMutex(db);
    sqlite3_mutex_enter(mutex);
    /* "default:" together with "min:" or "max:" reads the default and ignores the new value. */
    if (name.isDefault && (name.isMin || name.isMax)) {
        result = entry->defaultValue;
    } else if (name.isDefault) {
        result = entry->defaultValue;
        if (newValue >= 0 && acceptable(entry, newValue)) {
            /* The check of tags and HMACs cannot be switched off for good. */
            if (sqlite3_stricmp(entry->name, "hmac_check") != 0)
                entry->defaultValue = newValue;
            /* The current value follows the default. For "default:hmac_check" with 0, the default
               stays 1: the next use runs without the check and the one after it has the check
               again. */
            setCurrentValue(entry, newValue);
            result = newValue;
        }
    } else if (name.isMin) {
        result = entry->minValue;
    } else if (name.isMax) {
        result = entry->maxValue;
    } else {
        result = entry->value;
        if (newValue >= 0 && acceptable(entry, newValue)) {
            setCurrentValue(entry, newValue);
            result = newValue;
        }
    }
    sqlite3_mutex_leave(mutex);
    /* Only "cipher" can be in range and still not acceptable, so this condition singles out a
       scheme that is missing from the build. The error is set after the mutex is released. */
    if (db != 0 && newValue >= 0 && !(name.isMin || name.isMax) && inRange(entry, newValue)
        && !acceptable(entry, newValue))
        reportUnknownCipher(db, newValue);
    return result;
}

/* Declared early because the two functions call each other. The recursion stops after one level,
   since the preset does not set "legacy" itself. */
static int configureSQLCipherVersion(sqlite3 *db, int toDefaults, int version);

/* Sets a parameter of one scheme and returns the value in force, or -1 if the scheme, the
   parameter or the table is not found. A value out of range, which includes a negative one, is
   logged and changes nothing; the result is then the old value. "min:" and "max:" just read the
   limits. */
int vaultbase_config_cipher(sqlite3 *db, const char *cipherName, const char *paramName, int newValue)
{
    if (cipherName == 0 || paramName == 0) {
        sqlite3_log(SQLITE_WARNING, "vaultbase_config_cipher: cipher name ('%s*) or parameter ('%s*) missing",
                    cipherName != 0 ? cipherName : "", paramName != 0 ? paramName : "");
        return -1;
    }
    /* Without a connection the built-in table can be read but not changed. */
    if (db == 0 && newValue >= 0) {
        sqlite3_log(SQLITE_WARNING,
                    "vaultbase_config_cipher: global change of parameter '%s' for cipher '%s' not supported",
                    paramName, cipherName);
        return -1;
    }
    ParameterSection *table = db != 0 ? vaultbaseGetCodecParams(db) : vaultbaseGlobalCodecParameterTable;
    if (table == 0) {
        sqlite3_log(SQLITE_WARNING, "vaultbase_config_cipher: codec parameter table not found");
        return -1;
    }
    ParameterSection *section = vaultbaseFindSection(table, cipherName);
    if (section == 0 || section->entries == 0 || section->entries[0].name == 0)
        return -1;
    const ParameterName name = stripPrefixes(paramName);

    /* The preset is applied before the "legacy" entry itself is stored further down. Parameters
       set after this call override the preset's values, while those set before it are overwritten. */
    if (db != 0 && sqlite3_stricmp(section->name, "sqlcipher") == 0 && sqlite3_stricmp(name.name, "legacy") == 0
        && !name.isMin && !name.isMax) {
        if (newValue >= 1 && newValue <= 4)
            configureSQLCipherVersion(db, name.isDefault, newValue);
        else
            sqlite3_log(SQLITE_WARNING, "vaultbase_config_cipher: SQLCipher legacy version %d out of range [%d..%d]",
                        newValue, 1, 4);
    }

    ParameterEntry *entry = findEntry(section, name.name);
    if (entry == 0)
        return -1;
    int result;
    int outOfRange = 0;
    sqlite3_mutex *mutex = tableMutex(db);
    sqlite3_mutex_enter(mutex);
    if (name.isDefault && (name.isMin || name.isMax)) {
        result = entry->defaultValue;
    } else if (name.isDefault) {
        /* With "default:" both the default and the current value change, so the setting holds for
           the next use and those after it. */
        if (inRange(entry, newValue)) {
            entry->defaultValue = newValue;
            setCurrentValue(entry, newValue);
            result = newValue;
        } else {
            outOfRange = 1;
            result = entry->defaultValue;
        }
    } else if (name.isMin) {
        result = entry->minValue;
    } else if (name.isMax) {
        result = entry->maxValue;
    } else if (inRange(entry, newValue)) {
        setCurrentValue(entry, newValue);
        result = newValue;
    } else {
        outOfRange = 1;
        result = entry->value;
    }
    /* Copied while the lock is held, so the message can be written after it is released. */
    const int minValue = entry->minValue;
    const int maxValue = entry->maxValue;
    sqlite3_mutex_leave(mutex);
    if (outOfRange) {
        sqlite3_log(SQLITE_WARNING,
                    "vaultbase_config_cipher: Value %d for parameter '%s' of cipher '%s' out of range [%d..%d]",
                    newValue, name.name, section->name, minValue, maxValue);
    }
    return result;
}

/* The parameter presets of the SQLCipher format versions 1 to 4. */
static const struct {
    /* The columns of the rows below, in this order. Version 3 is row index 2: page size 1024,
       64000 iterations, HMAC on, and 0 for both algorithms. */
    int legacyPageSize;
    int kdfIter;
    int hmacUse;
    int kdfAlgorithm;
    int hmacAlgorithm;
} versionParams[4] = {
    { 1024, 4000, 0, 0, 0 },
    { 1024, 4000, 1, 0, 0 },
    { 1024, 64000, 1, 0, 0 },
    { 4096, 256000, 1, 2, 2 },
};

/* Writes the five values of a format version through vaultbase_config_cipher, which does the range
   check and the locking. The "legacy" entry itself is left to the caller. */
static int configureSQLCipherVersion(sqlite3 *db, int toDefaults, int version)
{
    if (version < 1 || version > 4)
        return SQLITE_ERROR;
    const char *const prefix = toDefaults ? "default:" : "";
    /* Names and values are matched by position, so both arrays must keep the same order. */
    const char *const names[5] = { "legacy_page_size", "kdf_iter", "hmac_use", "kdf_algorithm", "hmac_algorithm" };
    const int values[5] = {
        versionParams[version - 1].legacyPageSize, versionParams[version - 1].kdfIter,
        versionParams[version - 1].hmacUse, versionParams[version - 1].kdfAlgorithm,
        versionParams[version - 1].hmacAlgorithm,
    };
    for (int i = 0; i < 5; ++i) {
        /* The longest name, "default:legacy_page_size", takes 24 characters and the terminator. */
        char name[64];
        snprintf(name, sizeof name, "%s%s", prefix, names[i]);
        vaultbase_config_cipher(db, "sqlcipher", name, values[i]);
    }
    return SQLITE_OK;
}

/* ---- URI parameters -------------------------------------------------------- */

int vaultbaseConfigureFromUri(sqlite3 *db, const char *fileName, int toDefaults)
{
    /* "cipher" is the switch for all the parameters below: without it the others are ignored and
       the call succeeds. */
    const char *cipherName = sqlite3_uri_parameter(fileName, "cipher");
    if (cipherName == 0)
        return SQLITE_OK;
    /* The built-in table is used just to look up the names and the id; the values go into the
       connection's table through the configuration calls. An unknown scheme, "global" or one
       missing from the build fails here, before anything is set. */
    ParameterSection *scheme = vaultbaseFindSection(vaultbaseGlobalCodecParameterTable, cipherName);
    if (scheme == 0 || scheme->id == 0 || vaultbaseCipherDescriptor(scheme->id) == 0) {
        char *message = sqlite3_mprintf("unknown cipher '%s'", cipherName);
        vaultbaseEngineError(db, SQLITE_ERROR, message);
        sqlite3_free(message);
        return SQLITE_ERROR;
    }
    const int hmacCheck = sqlite3_uri_boolean(fileName, "hmac_check", 1);
    const int legacyWal = sqlite3_uri_boolean(fileName, "mc_legacy_wal", 0);
    /* With toDefaults the scheme becomes the connection's default as well; otherwise it holds for
       the next use. */
    vaultbase_config(db, toDefaults ? "default:cipher" : "cipher", scheme->id);
    /* A missing "hmac_check" counts as 1 and leaves the current value alone. "mc_legacy_wal" is
       written in any case, as 0 when missing. Both are set without "default:", so they hold for
       one use whatever toDefaults says. */
    if (!hmacCheck)
        vaultbase_config(db, "hmac_check", 0);
    vaultbase_config(db, "mc_legacy_wal", legacyWal);

    const int isSQLCipher = scheme->id == VAULTBASE_CIPHER_SQLCIPHER;
    if (isSQLCipher) {
        /* The preset comes before the single parameters, so these can refine it:
           "legacy=3&kdf_iter=10000" first sets 64000 iterations and then 10000, and keeps the page
           size of 1024. */
        const int legacy = (int)sqlite3_uri_int64(fileName, "legacy", 0);
        if (legacy >= 1 && legacy <= 4)
            vaultbase_config_cipher(db, scheme->name, toDefaults ? "default:legacy" : "legacy", legacy);
    }
    for (const ParameterEntry *entry = scheme->entries; entry->name != 0; ++entry) {
        /* Already handled above; setting it again would apply the preset a second time, over
           parameters set in this loop. */
        if (isSQLCipher && sqlite3_stricmp(entry->name, "legacy") == 0)
            continue;
        if (sqlite3_uri_parameter(fileName, entry->name) == 0)
            continue;
        /* Text that is not a number gives the fallback -1, and the entry then keeps its value. */
        const int value = (int)sqlite3_uri_int64(fileName, entry->name, -1);
        if (value < 0)
            continue;
        char name[64];
        snprintf(name, sizeof name, "%s%s", toDefaults ? "default:" : "", entry->name);
        vaultbase_config_cipher(db, scheme->name, name, value);
    }
    return SQLITE_OK;
}

/* ---- SQL functions ---------------------------------------------------------- */

static void vaultbaseFreeCodecParameterTable(void *table)
{
    /* The entries of all sections lie in one block that begins at the first row's entries, so two
       calls free the whole table. This relies on the layout copyParameterTable makes. Null is
       accepted. */
    ParameterSection *rows = (ParameterSection *)table;
    if (rows == 0)
        return;
    sqlite3_free(rows[0].entries);
    sqlite3_free(rows);
}

/* Makes a connection's table in two allocations, one for the rows and one for the entries of all
   sections, and returns null if either fails. The built-in table has 6 sections and 29 entries
   with the end entries counted, which makes 7 rows with the end row. */
static ParameterSection *copyParameterTable(void)
{
    int sections = 0;
    int entries = 0;
    for (const ParameterSection *section = vaultbaseGlobalCodecParameterTable; section->name != 0; ++section) {
        ++sections;
        for (const ParameterEntry *entry = section->entries; entry->name != 0; ++entry)
            ++entries;
        ++entries; /* the end entry */
    }
    ParameterEntry *entryBlock = (ParameterEntry *)sqlite3_malloc64(sizeof(ParameterEntry) * (sqlite3_uint64)entries);
    ParameterSection *rowBlock = (ParameterSection *)sqlite3_malloc64(sizeof(ParameterSection) * (sqlite3_uint64)(sections + 1));
    /* sqlite3_free ignores null, so one branch covers a failure of either allocation. */
    if (entryBlock == 0 || rowBlock == 0) {
        sqlite3_free(entryBlock);
        sqlite3_free(rowBlock);
        return 0;
    }
    ParameterEntry *nextEntry = entryBlock;
    int row = 0;
    for (const ParameterSection *section = vaultbaseGlobalCodecParameterTable; section->name != 0; ++section, ++row) {
        rowBlock[row] = *section;
        /* The copied row still points to the built-in entries; without this the connection would
           change the table of the whole process. */
        rowBlock[row].entries = nextEntry;
        const ParameterEntry *entry = section->entries;
        /* The name is tested after the copy, so the end entry is copied too and the new list is
           closed as well. */
        do {
            *nextEntry++ = *entry;
        } while ((entry++)->name != 0);
    }
    /* The zeroed row has a null name, which ends the searches over the copy. */
    memset(&rowBlock[row], 0, sizeof rowBlock[row]);
    return rowBlock;
}

static void vaultbaseConfigTable(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    (void)argc;
    (void)argv;
    /* No destructor is passed, because the table belongs to the registered function and not to
       this result. Plain SQL sees the value as NULL; it takes sqlite3_value_pointer with the right
       type to get at it. */
    sqlite3_result_pointer(context, sqlite3_user_data(context), parameterTableType, 0);
}

static void resultSchemeName(sqlite3_context *context, int id)
{
    if (id >= 1 && id <= VAULTBASE_CIPHER_COUNT)
        sqlite3_result_text(context, vaultbaseCodecDescriptorTable[id - 1]->name, -1, SQLITE_STATIC);
    else
        sqlite3_result_null(context);
}

/* "default:" wins over "min:" and "max:", as in vaultbase_config. Nothing is used up by the read. */
static int selectedValue(const ParameterEntry *entry, ParameterName name)
{
    if (name.isDefault)
        return entry->defaultValue;
    if (name.isMin)
        return entry->minValue;
    if (name.isMax)
        return entry->maxValue;
    return entry->value;
}

/* An integer argument within the entry's range: 1 and *value; else 0. */
static int integerArgument(sqlite3_value *argument, const ParameterEntry *entry, int *value)
{
    /* The type must be INTEGER: the text '1' is refused and not converted. */
    if (sqlite3_value_type(argument) != SQLITE_INTEGER)
        return 0;
    const sqlite3_int64 number = sqlite3_value_int64(argument);
    if (!inRange(entry, number))
        return 0;
    *value = (int)number;
    return 1;
}

/* vaultbase_config(name), (name, value), (section, name) and (section, name, value). */
static void vaultbaseConfigParams(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    /* This is the table vaultbaseGetCodecParams returns, so SQL and the C calls see each other's
       changes. */
    ParameterSection *table = (ParameterSection *)sqlite3_user_data(context);
    sqlite3 *db = sqlite3_context_db_handle(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL)) {
        sqlite3_result_null(context);
        return;
    }
    const char *firstArgument = (const char *)sqlite3_value_text(argv[0]);
    if (firstArgument == 0) {
        sqlite3_result_error_nomem(context);
        return;
    }
    const ParameterName name = stripPrefixes(firstArgument);
    sqlite3_mutex *mutex = sqlite3_db_mutex(db);

    /* Global parameters are looked up before section names. A global name with three arguments
       ends in NULL below. */
    ParameterEntry *global = findEntry(vaultbaseFindSection(table, "global"), name.name);
    if (global != 0) {
        const int isCipher = sqlite3_stricmp(global->name, "cipher") == 0;
        if (argc == 1) {
            sqlite3_mutex_enter(mutex);
            const int value = selectedValue(global, name);
            sqlite3_mutex_leave(mutex);
            if (isCipher)
                resultSchemeName(context, value);
            else
                sqlite3_result_int(context, value);
            return;
        }
        /* SQL names the scheme by text, while the table stores its id. An unknown name gives NULL
           and changes nothing. */
        if (argc == 2 && isCipher) {
            if (sqlite3_value_type(argv[1]) != SQLITE_TEXT) {
                sqlite3_result_null(context);
                return;
            }
            const int id = vaultbaseCipherIdFromName((const char *)sqlite3_value_text(argv[1]));
            if (id == 0) {
                sqlite3_result_null(context);
                return;
            }
            sqlite3_mutex_enter(mutex);
            setCurrentValue(global, id);
            if (name.isDefault)
                global->defaultValue = id;
            sqlite3_mutex_leave(mutex);
            resultSchemeName(context, id);
            return;
        }
        int value;
        if (argc == 2 && integerArgument(argv[1], global, &value)) {
            sqlite3_mutex_enter(mutex);
            setCurrentValue(global, value);
            /* As in vaultbase_config, the default of "hmac_check" stays as it is, so switching the
               check off holds for the next use only. */
            if (name.isDefault && sqlite3_stricmp(global->name, "hmac_check") != 0)
                global->defaultValue = value;
            sqlite3_mutex_leave(mutex);
            sqlite3_result_int(context, value);
            return;
        }
        sqlite3_result_null(context);
        return;
    }

    /* From here the first argument has to be a section name, and a prefix makes sense on a
       parameter only. */
    if (name.isDefault || name.isMin || name.isMax) {
        sqlite3_result_null(context);
        return;
    }
    ParameterSection *section = vaultbaseFindSection(table, name.name);
    if (section == 0) {
        sqlite3_result_null(context);
        return;
    }
    /* A section name alone lists its parameters: 'chacha20' gives
       "legacy,legacy_page_size,kdf_iter". */
    if (argc == 1) {
        if (section->entries == 0 || section->entries[0].name == 0) {
            sqlite3_result_null(context);
            return;
        }
        sqlite3_str *names = sqlite3_str_new(db);
        for (const ParameterEntry *entry = section->entries; entry->name != 0; ++entry) {
            if (entry != section->entries)
                sqlite3_str_appendchar(names, 1, ',');
            sqlite3_str_appendall(names, entry->name);
        }
        /* sqlite3_str_finish also releases the builder, so it must be called on the error path
           too. */
        if (sqlite3_str_errcode(names) != SQLITE_OK) {
            sqlite3_free(sqlite3_str_finish(names));
            sqlite3_result_error_nomem(context);
            return;
        }
        /* SQLite takes over the finished string and frees it with sqlite3_free. */
        sqlite3_result_text(context, sqlite3_str_finish(names), -1, sqlite3_free);
        return;
    }
    if (sqlite3_value_type(argv[1]) != SQLITE_TEXT) {
        sqlite3_result_null(context);
        return;
    }
    const ParameterName parameter = stripPrefixes((const char *)sqlite3_value_text(argv[1]));
    ParameterEntry *entry = findEntry(section, parameter.name);
    if (entry == 0) {
        sqlite3_result_null(context);
        return;
    }
    if (argc == 2) {
        sqlite3_mutex_enter(mutex);
        const int value = selectedValue(entry, parameter);
        sqlite3_mutex_leave(mutex);
        sqlite3_result_int(context, value);
        return;
    }
    if (parameter.isMin || parameter.isMax) {
        sqlite3_result_null(context);
        return;
    }
    /* The preset goes in before "legacy" itself is stored, as in vaultbase_config_cipher. A
       version outside 1 to 4 applies no preset. */
    if (sqlite3_stricmp(section->name, "sqlcipher") == 0 && sqlite3_stricmp(entry->name, "legacy") == 0
        && sqlite3_value_type(argv[2]) == SQLITE_INTEGER) {
        const sqlite3_int64 version = sqlite3_value_int64(argv[2]);
        if (version >= 1 && version <= 4)
            configureSQLCipherVersion(db, parameter.isDefault, (int)version);
    }
    int value;
    /* A value that is not an integer or is out of range gives NULL and leaves the entry unchanged. */
    if (!integerArgument(argv[2], entry, &value)) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_mutex_enter(mutex);
    setCurrentValue(entry, value);
    if (parameter.isDefault)
        entry->defaultValue = value;
    sqlite3_mutex_leave(mutex);
    sqlite3_result_int(context, value);
}

static const char hexDigits[] = "0123456789ABCDEF";

/* Returns the 16-byte salt of the schema's write cipher as 32 hexadecimal digits, or as bytes with
   the prefix "raw:". The caller frees the result with sqlite3_free. Null stands for an unknown
   schema or data name, a database that is not encrypted, a scheme without a salt, and lack of
   memory alike. */
char *vaultbase_codec_data(sqlite3 *db, const char *schema, const char *dataName)
{
    if (db == 0 || dataName == 0)
        return 0;
    const char *schemaName = schema != 0 ? schema : "main";
    if (vaultbaseSchemaIndex(db, schemaName) < 0)
        return 0;
    int raw = 0;
    if (sqlite3_strnicmp(dataName, "raw:", 4) == 0) {
        raw = 1;
        dataName += 4;
    }
    if (sqlite3_stricmp(dataName, "cipher_salt") != 0)
        return 0;
    Codec *codec = vaultbaseGetCodec(db, schemaName);
    if (codec == 0 || !codec->encrypted || !codec->writeCipherPresent || codec->writeCipher == 0)
        return 0;
    const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(codec->writeCipherId);
    const unsigned char *salt = scheme != 0 && scheme->getSalt != 0 ? scheme->getSalt(codec->writeCipher) : 0;
    if (salt == 0)
        return 0;
    /* 16 bytes or 32 digits, plus a terminating zero. Raw bytes may contain zeros themselves, so a
       caller must take 16 bytes and not measure the string. */
    char *result = (char *)sqlite3_malloc(raw ? 17 : 33);
    if (result == 0)
        return 0;
    if (raw) {
        memcpy(result, salt, 16);
        result[16] = 0;
    } else {
        for (int i = 0; i < 16; ++i) {
            /* The high half of the byte comes first: 0xA7 becomes "A7". */
            result[2 * i] = hexDigits[salt[i] >> 4];
            result[2 * i + 1] = hexDigits[salt[i] & 15];
        }
        result[32] = 0;
    }
    return result;
}

/* vaultbase_codec_data(name [, schema]) */
static void vaultbaseCodecDataSql(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL)) {
        sqlite3_result_null(context);
        return;
    }
    const char *name = (const char *)sqlite3_value_text(argv[0]);
    /* The exact name is required, so "raw:cipher_salt" gives NULL in SQL, where the result is
       returned as text that ends at a zero byte. */
    if (name == 0 || sqlite3_stricmp(name, "cipher_salt") != 0) {
        sqlite3_result_null(context);
        return;
    }
    const char *schema = argc > 1 ? (const char *)sqlite3_value_text(argv[1]) : 0;
    char *data = vaultbase_codec_data(sqlite3_context_db_handle(context), schema, name);
    if (data != 0)
        sqlite3_result_text(context, data, -1, sqlite3_free);
    else
        sqlite3_result_null(context);
}

const char *vaultbase_version(void)
{
    return "Vaultbase Codec 1.3.5";
}

static void vaultbaseVersion(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    (void)argc;
    (void)argv;
    sqlite3_result_text(context, vaultbase_version(), -1, SQLITE_STATIC);
}

/* Gives the connection its own parameter table and registers the SQL functions on it. The C
   configuration calls depend on this, since vaultbaseGetCodecParams finds the table through
   "vaultbase_config_table". The first failure ends the registration, and its code is returned. */
int vaultbaseRegisterCodecExtensions(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api)
{
    (void)errorMessage;
    (void)api;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    ParameterSection *table = copyParameterTable();
    if (table == 0)
        return SQLITE_NOMEM;
    /* The table is released with the function, also when creating it fails. */
    int rc = sqlite3_create_function_v2(db, "vaultbase_config_table", 0, flags, table, vaultbaseConfigTable, 0, 0,
                                        vaultbaseFreeCodecParameterTable);
    /* One registration for each number of arguments from 1 to 3. They borrow the same table and
       pass no destructor, as a second one would free it twice. */
    for (int arguments = 1; rc == SQLITE_OK && arguments <= 3; ++arguments)
        rc = sqlite3_create_function(db, "vaultbase_config", arguments, flags, table, vaultbaseConfigParams, 0, 0);
    for (int arguments = 1; rc == SQLITE_OK && arguments <= 2; ++arguments)
        rc = sqlite3_create_function(db, "vaultbase_codec_data", arguments, flags, 0, vaultbaseCodecDataSql, 0, 0);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "vaultbase_version", 0, flags, 0, vaultbaseVersion, 0, 0);
    return rc;
}
