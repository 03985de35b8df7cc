/*
 * The codec's PRAGMAs: "cipher", "hmac_check", "mc_legacy_wal", "key",
 * "rekey" and the parameters of the connection's current cipher scheme. For
 * the main database a value becomes the connection's default, for an attached
 * one it applies to its next keying only. A page size other than the one a
 * legacy form imposes is refused.
 */
#include "vaultbasecodec.h"
#include "vaultbasecodec_p.h"

#include <stdlib.h>
#include <string.h>

static int schemeIdOf(sqlite3 *db, const char *cipherParameter)
{
    return vaultbase_config(db, cipherParameter, -1);
}

static char *schemeName(int id)
{
    if (id < 1 || id > VAULTBASE_CIPHER_COUNT)
        return sqlite3_mprintf("%s", "");
    return sqlite3_mprintf("%s", vaultbaseCodecDescriptorTable[id - 1]->name);
}

/* The engine's boolean words, or a number (non-zero is 1); other text gives
 * otherwise. */
static int booleanValue(const char *value, int otherwise)
{
    static const char *const trueWords[] = { "on", "yes", "true" };
    static const char *const falseWords[] = { "off", "no", "false" };
    for (int i = 0; i < 3; ++i) {
        if (sqlite3_stricmp(value, trueWords[i]) == 0)
            return 1;
        if (sqlite3_stricmp(value, falseWords[i]) == 0)
            return 0;
    }
    char *end = 0;
    const long number = strtol(value, &end, 10);
    if (end != value && *end == 0)
        return number != 0;
    return otherwise;
}

/* A 32-bit integer with an optional sign and nothing else: 1 and *result. */
static int integerValue(const char *value, int *result)
{
    const char *p = value;
    int negative = 0;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return 0;
    sqlite3_int64 number = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        number = number * 10 + (*p - '0');
        if (number > 2147483648LL)
            return 0;
    }
    if (*p != 0)
        return 0;
    if (negative)
        number = -number;
    if (number < -2147483647LL - 1 || number > 2147483647LL)
        return 0;
    *result = (int)number;
    return 1;
}

static int handled(char **result, char *text)
{
    *result = text;
    return text != 0 ? SQLITE_OK : SQLITE_NOMEM;
}

static int failed(char **result, int rc, char *message)
{
    *result = message;
    return rc;
}

int vaultbaseCodecPragma(sqlite3 *db, int iDb, const char *name, const char *value, char **result)
{
    *result = 0;
    const char *schema = sqlite3_db_name(db, iDb);
    if (name == 0 || schema == 0)
        return SQLITE_NOTFOUND;
    const int isMain = iDb == 0;

    if (sqlite3_stricmp(name, "cipher") == 0) {
        const char *parameter = isMain ? "default:cipher" : "cipher";
        if (value != 0) {
            const int id = vaultbaseCipherIdFromName(value);
            if (id == 0)
                return failed(result, SQLITE_ERROR, sqlite3_mprintf("Cipher '%s' unknown.", value));
            vaultbase_config(db, parameter, id);
        }
        return handled(result, schemeName(schemeIdOf(db, parameter)));
    }
    if (sqlite3_stricmp(name, "hmac_check") == 0 || sqlite3_stricmp(name, "mc_legacy_wal") == 0) {
        const int isHmacCheck = sqlite3_stricmp(name, "hmac_check") == 0;
        const char *parameter = isHmacCheck ? "hmac_check" : "mc_legacy_wal";
        int current;
        if (value == 0) {
            current = vaultbase_config(db, parameter, -1);
        } else {
            const char *setting = isHmacCheck ? (isMain ? "default:hmac_check" : "hmac_check")
                                              : (isMain ? "default:mc_legacy_wal" : "mc_legacy_wal");
            current = vaultbase_config(db, setting, booleanValue(value, isHmacCheck ? 1 : 0));
        }
        return handled(result, sqlite3_mprintf("%d", current));
    }
    if (sqlite3_stricmp(name, "key") == 0) {
        if (value == 0)
            return failed(result, SQLITE_ERROR, 0);
        const int rc = sqlite3_key_v2(db, schema, value, -1);
        if (rc != SQLITE_OK)
            return failed(result, rc, 0);
        return handled(result, sqlite3_mprintf("%s", "ok"));
    }
    if (sqlite3_stricmp(name, "rekey") == 0) {
        const int rc = sqlite3_rekey_v2(db, schema, value, -1);
        if (rc != SQLITE_OK)
            return failed(result, rc, sqlite3_mprintf("%s", sqlite3_errmsg(db)));
        return handled(result, sqlite3_mprintf("%s", "ok"));
    }

    if (sqlite3_stricmp(name, "page_size") == 0 && value != 0) {
        /* A legacy form imposes its page size whenever the database is keyed:
         * pages of another size would not open again with the same options. */
        const Codec *codec = vaultbaseGetCodec(db, schema);
        const CipherSchemeDescriptor *scheme =
            codec != 0 && codec->encrypted && codec->writeCipher != 0 ? vaultbaseCipherDescriptor(codec->writeCipherId) : 0;
        /* Without a page size of its own a legacy form, whose page 1 keeps no
         * header byte in the clear, is opened with the engine's default. */
        int imposed = scheme != 0 && scheme->getLegacy(codec->writeCipher) ? scheme->getPageSize(codec->writeCipher) : 0;
        if (imposed <= 0 && scheme != 0 && scheme->getLegacy(codec->writeCipher))
            imposed = VAULTBASE_DEFAULT_PAGE_SIZE;
        int number;
        if (imposed > 0 && (!integerValue(value, &number) || number != imposed))
            return failed(result, SQLITE_ERROR,
                          sqlite3_mprintf("Page size %s refused: the legacy form of cipher '%s' uses pages of %d bytes.",
                                          value, scheme->name, imposed));
        return SQLITE_NOTFOUND;
    }

    /* A parameter of the scheme the next keying uses. */
    ParameterSection *table = vaultbaseGetCodecParams(db);
    const int id = schemeIdOf(db, "cipher");
    ParameterSection *section = 0;
    for (ParameterSection *row = table; row != 0 && row->name != 0; ++row) {
        if (row->id == id && id > 0)
            section = row;
    }
    if (section == 0)
        return SQLITE_NOTFOUND;
    const ParameterEntry *entry = 0;
    for (const ParameterEntry *candidate = section->entries; candidate->name != 0; ++candidate) {
        if (sqlite3_stricmp(candidate->name, name) == 0)
            entry = candidate;
    }
    if (entry == 0)
        return SQLITE_NOTFOUND;
    if (value == 0) {
        sqlite3_mutex_enter(sqlite3_db_mutex(db));
        const int current = isMain ? entry->defaultValue : entry->value;
        sqlite3_mutex_leave(sqlite3_db_mutex(db));
        return handled(result, sqlite3_mprintf("%d", current));
    }
    int number;
    if (!integerValue(value, &number))
        return failed(result, SQLITE_ERROR, sqlite3_mprintf("Malformed integer value '%s'.", value));
    char *parameter = sqlite3_mprintf("%s%s", isMain ? "default:" : "", entry->name);
    if (parameter == 0)
        return SQLITE_NOMEM;
    const int stored = vaultbase_config_cipher(db, section->name, parameter, number);
    sqlite3_free(parameter);
    return handled(result, sqlite3_mprintf("%d", stored));
}
