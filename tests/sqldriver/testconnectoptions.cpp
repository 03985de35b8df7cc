/*
 * Checks, without opening a connection, how a connect-option string becomes settings, how those
 * settings become a list of cipher parameters, and which bytes a password yields as key. Each test
 * method is run by Qt Test once for every row its "_data" partner adds. Settings rows name just
 * what differs from a default-constructed VaultBaseConnectOptions, while cipher rows spell out the
 * whole call list in order, so an extra, absent or moved parameter fails the row.
 */
#include "testconnectoptions.h"

#include "vaultbaseconnectoptions.h"

#include <QTest>

#include <limits>

namespace {

// The settings that are not cipher parameters, by name; a null new password
// reads "<null>".
QVariantMap describe(const VaultBaseConnectOptions &options)
{
    // Indexed by the integer value of keyAction, so the order here must follow that enumeration
    // and the value must lie in 0 to 3.
    static const char *const actions[] = {"none", "create", "update", "remove"};
    return {
        {QStringLiteral("busy"), options.busyTimeout},
        {QStringLiteral("readOnly"), options.readOnly},
        {QStringLiteral("uri"), options.openUri},
        {QStringLiteral("sharedCache"), options.sharedCache},
        {QStringLiteral("regexp"), options.regexp},
        {QStringLiteral("cacheSize"), options.regexpCacheSize},
        {QStringLiteral("cipher"), options.cipher},
        {QStringLiteral("keyAction"), QString::fromLatin1(actions[int(options.keyAction)])},
        {QStringLiteral("newPassword"),
         options.newPassword.isNull() ? QStringLiteral("<null>") : options.newPassword},
    };
}

// Lays a row's changes over the defaults to get the full expected map. A setting that a row does
// not name must therefore still have its default after parsing, and a misspelled name adds an
// entry that describe() never produces, which fails the comparison.
QVariantMap with(const QVariantMap &changes)
{
    // The defaults are read from the type itself, so changing one moves the expected and the
    // parsed side together.
    QVariantMap expected = describe(VaultBaseConnectOptions());
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        expected.insert(it.key(), it.value());
    return expected;
}

} // namespace

void TestConnectOptions::settings_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QVariantMap>("changes");

    QTest::newRow("empty text keeps every default") << QString() << QVariantMap();
    QTest::newRow("spaces anywhere are ignored")
        << QStringLiteral(" QSQLITE_BUSY_TIMEOUT = 250 ; QSQLITE_OPEN_READONLY ")
        << QVariantMap{{"busy", 250}, {"readOnly", true}};
    QTest::newRow("other white space around an option")
        << QStringLiteral("\tQSQLITE_OPEN_READONLY\n") << QVariantMap{{"readOnly", true}};
    QTest::newRow("empty parts match nothing")
        << QStringLiteral(";;QSQLITE_OPEN_URI;") << QVariantMap{{"uri", true}};
    QTest::newRow("busy time-out not a number") << QStringLiteral("QSQLITE_BUSY_TIMEOUT=abc") << QVariantMap();
    // A negative number is kept as parsed; it is neither raised to 0 nor replaced by the default.
    QTest::newRow("busy time-out negative")
        << QStringLiteral("QSQLITE_BUSY_TIMEOUT=-1") << QVariantMap{{"busy", -1}};
    QTest::newRow("busy time-out without value") << QStringLiteral("QSQLITE_BUSY_TIMEOUT") << QVariantMap();
    // Too large is not the same as unreadable: 99999999999 is held at the largest int, 2147483647,
    // where "abc" leaves the default.
    QTest::newRow("busy time-out beyond 32 bits")
        << QStringLiteral("QSQLITE_BUSY_TIMEOUT=99999999999")
        << QVariantMap{{"busy", std::numeric_limits<int>::max()}};
    QTest::newRow("later option wins")
        << QStringLiteral("QSQLITE_BUSY_TIMEOUT=1;QSQLITE_BUSY_TIMEOUT=2") << QVariantMap{{"busy", 2}};
    QTest::newRow("open flags")
        << QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_ENABLE_SHARED_CACHE")
        << QVariantMap{{"uri", true}, {"sharedCache", true}};
    QTest::newRow("names are case-sensitive") << QStringLiteral("qsqlite_open_readonly") << QVariantMap();
    QTest::newRow("whole-option names must match whole")
        << QStringLiteral("QSQLITE_OPEN_READONLYX") << QVariantMap();
    QTest::newRow("regexp alone")
        << QStringLiteral("QSQLITE_ENABLE_REGEXP") << QVariantMap{{"regexp", true}};
    QTest::newRow("regexp with cache size")
        << QStringLiteral("QSQLITE_ENABLE_REGEXP=10") << QVariantMap{{"regexp", true}, {"cacheSize", 10}};
    // Size 0 still switches regexp on and merely leaves the cache size alone, whereas a size that
    // is no number leaves regexp off as well.
    QTest::newRow("regexp with size 0 keeps 25")
        << QStringLiteral("QSQLITE_ENABLE_REGEXP=0") << QVariantMap{{"regexp", true}};
    QTest::newRow("regexp with bad size stays off") << QStringLiteral("QSQLITE_ENABLE_REGEXP=x") << QVariantMap();
    QTest::newRow("longer name is no regexp option") << QStringLiteral("QSQLITE_ENABLE_REGEXPX") << QVariantMap();
    QTest::newRow("create key") << QStringLiteral("QSQLITE_CREATE_KEY") << QVariantMap{{"keyAction", "create"}};
    QTest::newRow("update key without value")
        << QStringLiteral("QSQLITE_UPDATE_KEY") << QVariantMap{{"keyAction", "update"}};
    // An empty value gives an empty password that is not null. describe() keeps the two apart: ""
    // here, "<null>" in the row above, where the option has no "=".
    QTest::newRow("update key with empty value")
        << QStringLiteral("QSQLITE_UPDATE_KEY=")
        << QVariantMap{{"keyAction", "update"}, {"newPassword", ""}};
    // Spaces are dropped inside values too, so a password containing them cannot be given through
    // this option.
    QTest::newRow("new password loses its spaces")
        << QStringLiteral("QSQLITE_UPDATE_KEY=new pass")
        << QVariantMap{{"keyAction", "update"}, {"newPassword", "newpass"}};
    // The text is split at semicolons first; the leftover "b" is an option of its own that matches
    // nothing.
    QTest::newRow("new password ends at a semicolon")
        << QStringLiteral("QSQLITE_UPDATE_KEY=a;b")
        << QVariantMap{{"keyAction", "update"}, {"newPassword", "a"}};
    QTest::newRow("last key option decides")
        << QStringLiteral("QSQLITE_CREATE_KEY;QSQLITE_REMOVE_KEY") << QVariantMap{{"keyAction", "remove"}};
    QTest::newRow("update after remove")
        << QStringLiteral("QSQLITE_REMOVE_KEY;QSQLITE_UPDATE_KEY=x")
        << QVariantMap{{"keyAction", "update"}, {"newPassword", "x"}};
    QTest::newRow("cipher name in any case")
        << QStringLiteral("QSQLITE_USE_CIPHER=ChaCha20") << QVariantMap{{"cipher", 3}};
    // The character after the option name need not be "=": ":rc4" selects cipher 5 just the same.
    QTest::newRow("any separator after the cipher option")
        << QStringLiteral("QSQLITE_USE_CIPHER:rc4") << QVariantMap{{"cipher", 5}};
    QTest::newRow("unknown cipher chooses none") << QStringLiteral("QSQLITE_USE_CIPHER=aes") << QVariantMap();
    // The second, unknown name puts the cipher back to its default instead of leaving sqlcipher
    // selected.
    QTest::newRow("unknown cipher undoes an earlier choice")
        << QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher;QSQLITE_USE_CIPHER=blowfish") << QVariantMap();
}

void TestConnectOptions::settings()
{
    QFETCH(QString, options);
    QFETCH(QVariantMap, changes);
    QCOMPARE(describe(parseConnectOptions(options)), with(changes));
}

void TestConnectOptions::cipherParameters_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("no cipher, no parameters")
        << QStringLiteral("AES256CBC_KDF_ITER=10") << QStringList();
    QTest::newRow("unknown cipher, no parameters")
        << QStringLiteral("QSQLITE_USE_CIPHER=aes;AES256CBC_KDF_ITER=10") << QStringList();
    // The CHACHA20 option belongs to a cipher that is not selected, so it adds no call.
    QTest::newRow("aes128cbc defaults")
        << QStringLiteral("QSQLITE_USE_CIPHER=aes128cbc;CHACHA20_KDF_ITER=5")
        << QStringList{"aes128cbc:legacy=0", "aes128cbc:legacy_page_size=0"};
    // Parameters the text does not mention are still listed with their defaults, here
    // kdf_iter=4001.
    QTest::newRow("legacy page size leaves the legacy flag")
        << QStringLiteral("QSQLITE_USE_CIPHER=aes256cbc;AES256CBC_LEGACY_PAGE_SIZE=1024")
        << QStringList{"aes256cbc:legacy=0", "aes256cbc:legacy_page_size=1024", "aes256cbc:kdf_iter=4001"};
    // A cipher's parameters may stand before the option that selects it. The flag 5 becomes 1, and
    // the unreadable "x" leaves kdf_iter at 4001.
    QTest::newRow("legacy flag is non-zero")
        << QStringLiteral("AES256CBC_LEGACY=5;QSQLITE_USE_CIPHER=AES256CBC;AES256CBC_KDF_ITER=x")
        << QStringList{"aes256cbc:legacy=1", "aes256cbc:legacy_page_size=0", "aes256cbc:kdf_iter=4001"};
    QTest::newRow("chacha20 rounds at least 1")
        << QStringLiteral("QSQLITE_USE_CIPHER=chacha20;CHACHA20_KDF_ITER=0")
        << QStringList{"chacha20:legacy=0", "chacha20:legacy_page_size=4096", "chacha20:kdf_iter=1"};
    // Values out of range move to the nearest limit: 300 to 255, 0 iterations to 1, 101 to 100 and
    // -3 to 0. The 0 for hmac_use is within range and stays.
    QTest::newRow("sqlcipher values limited to their ranges")
        << QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_HMAC_SALT_MASK=300;SQLCIPHER_KDF_ITER=0;"
                          "SQLCIPHER_PLAINTEXT_HEADER_SIZE=101;SQLCIPHER_LEGACY=-3;SQLCIPHER_HMAC_USE=0")
        << QStringList{"sqlcipher:legacy=0", "sqlcipher:legacy_page_size=4096", "sqlcipher:kdf_iter=1",
                       "sqlcipher:fast_kdf_iter=2", "sqlcipher:hmac_use=0", "sqlcipher:hmac_pgno=1",
                       "sqlcipher:hmac_salt_mask=255", "sqlcipher:kdf_algorithm=2",
                       "sqlcipher:hmac_algorithm=2", "sqlcipher:plaintext_header_size=100"};
    // The legacy flag is 1 without being asked for, and the page size 70000 is held at 65536.
    QTest::newRow("rc4 is always legacy")
        << QStringLiteral("QSQLITE_USE_CIPHER=rc4;RC4_LEGACY_PAGE_SIZE=70000")
        << QStringList{"rc4:legacy=1", "rc4:legacy_page_size=65536"};
}

// Writes each parameter as "cipher:parameter=value" to compare with the row. The parser's function
// needs its leading "::" because the plain name would find this test method, which takes no
// arguments.
void TestConnectOptions::cipherParameters()
{
    QFETCH(QString, options);
    QFETCH(QStringList, calls);
    QStringList actual;
    for (const CipherParameter &call : ::cipherParameters(parseConnectOptions(options)))
        actual.append(QStringLiteral("%1:%2=%3").arg(call.cipher, call.parameter).arg(call.value));
    QCOMPARE(actual, calls);
}

void TestConnectOptions::keyBytes_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("ascii") << QStringLiteral("secret") << QByteArray("secret");
    // 8 UTF-16 code units, 9 bytes of UTF-8: the last byte is cut off.
    QTest::newRow("non-ascii is shortened") << QStringLiteral("p\u00e4ssword") << QByteArray("p\xc3\xa4sswor");
    // A null and an empty QByteArray compare equal, so this row requires no more than a key
    // without bytes.
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestConnectOptions::keyBytes()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, key);
    QCOMPARE(passwordKeyBytes(password), key);
}
