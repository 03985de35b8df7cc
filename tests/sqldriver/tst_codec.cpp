// The page codec through its C interface: configuration calls, the use-once
// rule, SQL functions, PRAGMAs, URI parameters, ATTACH keys, key and rekey
// calls and the file layer. The engine and the codec are compiled into this
// test, as the plug-in keeps their symbols to itself.
#include "driverfixture.h"

#include "sqlite3.h"
#include "vaultbasecodec.h"
#include "vaultbasecodec_p.h"

#include <QFile>
#include <QtEndian>
#include <QScopeGuard>
#include <QTest>

#include <cstring>

using DriverFixture::fileBytes;
using DriverFixture::freshDirectory;

namespace {

// The messages logged since init() last cleared the list, each as "code text". configCalls
// compares the whole list, so one message too many fails a row just as a missing one does.
QStringList engineLog;

// Called by the engine from inside its own calls, where SQLite allows no use of its interface, so
// it only stores the text. A warning arrives with code 28 (SQLITE_WARNING) and is stored as "28
// vaultbase_config_cipher: ...".
void collectLog(void *, int code, const char *message)
{
    engineLog.append(QStringLiteral("%1 %2").arg(code).arg(QString::fromUtf8(message)));
}

// A connection that closes itself.
struct Connection
{
    // SQLite normally hands out a handle even when the open fails. It carries the error text and
    // still has to be closed, so the destructor does not look at openResult.
    sqlite3 *db = nullptr;
    int openResult = SQLITE_OK;

    // Given flags replace the default pair, so a test that passes SQLITE_OPEN_READWRITE alone
    // cannot create the file by accident. A null vfs picks the default one, which initTestCase
    // checks to be the codec's shim.
    explicit Connection(const QString &fileName, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        const char *vfs = nullptr)
    {
        // SQLITE_OPEN_URI is added to whatever flags come in, so "file:...?cipher=..." names are
        // parsed; a plain path does not start with "file:" and is taken as it stands.
        openResult = sqlite3_open_v2(fileName.toUtf8().constData(), &db, flags | SQLITE_OPEN_URI, vfs);
    }
    // sqlite3_close refuses to close while a prepared statement is left, so tests finalize their
    // statements before the connection goes out of scope. A transaction still open is rolled back
    // here.
    ~Connection() { sqlite3_close(db); }
    // A copy would close the same handle a second time.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    // Lets a Connection stand wherever the C interface wants a handle.
    operator sqlite3 *() const { return db; }
};

// Must be read straight after the failing call: the next call on the same connection replaces the
// text.
QString errorText(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Runs the statements; the error text of the first that fails, else empty.
QString exec(sqlite3 *db, const QString &sql)
{
    // sqlite3_exec allocates the message and leaves it to the caller, who must give it back with
    // sqlite3_free; that accepts null, so the success path needs no branch.
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // sqlite3_exec stops at the first failure, but what earlier statements did stays done. The
    // fallback word keeps a failure without a message from looking like success, as empty text
    // means that all went well.
    const QString text = rc == SQLITE_OK ? QString() : QString::fromUtf8(message ? message : "error");
    sqlite3_free(message);
    return text;
}

// The first column of the first row ("NULL" for NULL, empty without a row),
// or "error: <text>".
QString value(sqlite3 *db, const QString &sql, QString *columnName = nullptr)
{
    // Only the first statement of sql is compiled, as the tail is not asked for; setups with
    // several statements go through exec(). When compiling fails, SQLite leaves the pointer null
    // and there is nothing to finalize.
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return QStringLiteral("error: ") + errorText(db);
    QString result;
    // One step is enough: further rows are not looked at, and the finalize below ends the
    // statement and with it any lock it held.
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        // SQL NULL becomes the word "NULL", so that a test table can tell it from a query without
        // a row, which gives empty text.
        result = sqlite3_column_type(statement, 0) == SQLITE_NULL
            ? QStringLiteral("NULL")
            : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        // Set only when there is a row; otherwise the caller's string stays as it was.
        if (columnName)
            *columnName = QString::fromUtf8(sqlite3_column_name(statement, 0));
    } else if (rc != SQLITE_DONE) {
        // Taken before sqlite3_finalize, which is itself a call on this connection.
        result = QStringLiteral("error: ") + errorText(db);
    }
    sqlite3_finalize(statement);
    return result;
}


// True only for a file that starts with the clear SQLite header. The length 16 takes in the
// literal's terminating zero, since the text has 15 characters and the header field has 16 bytes.
// An empty file is not a plain database by this test.
bool isPlainDatabase(const QString &path)
{
    return fileBytes(path).startsWith(QByteArray("SQLite format 3", 16));
}

// Tests search raw file bytes for this text to see whether content reached the disk in the clear.
// It goes into an SQL literal unescaped, so it must hold no quote, and the LIKE 'a marker%'
// queries rely on its first words.
const char *const marker = "a marker row nobody may read";

// A database with 300 rows of marker text, keyed with key (plain without).
QString makeDatabase(const QString &path, const QByteArray &key = QByteArray())
{
    // The connection closes on return, after the result has been built, so callers can read the
    // finished file from disk at once.
    Connection db(path);
    // The key has to come before the first statement, so that page 1 is already written encrypted.
    if (!key.isEmpty())
        sqlite3_key(db, key.constData(), key.size());
    // The ids run from 1 to 300 in insertion order, and other tests count on that: "id < 50" picks
    // 49 rows. The result is empty on success, to be compared with QString().
    return exec(db, QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT);"
                                   "INSERT INTO items (name) SELECT '%1 ' || value FROM generate_series(1, 300);")
                        .arg(QLatin1String(marker)));
}

// The number of rows of items when the file opens with the key (and the
// cipher id, when not 0); "error: ..." when it does not.
QString rowCount(const QString &path, const QByteArray &key, int cipher = 0)
{
    // A new connection each time, so the answer comes from the file and not from the cache or
    // settings of the connection that wrote it.
    Connection db(path);
    // The cipher must be chosen before the key call, which uses the configuration up.
    if (cipher != 0)
        vaultbase_config(db, "cipher", cipher);
    // Tests for null, not for empty: a null key means no key call at all, while an empty one that
    // is not null would be passed on.
    if (!key.isNull())
        sqlite3_key(db, key.constData(), key.size());
    // sqlite3_key returns SQLITE_OK for a wrong key too; only this query reads page 1 and turns a
    // mismatch into "error: file is not a database".
    return value(db, QStringLiteral("SELECT count(*) FROM items"));
}

// A test VFS over "unix": the files that `wraps` picks get a copy of their
// methods that `patch` changes; the codec's shim over it is named
// "vaultbase-" and its name.
struct WrappingVfs
{
    // wrappingOpen casts the sqlite3_vfs pointer it is given straight to WrappingVfs, which works
    // only while this member stays at offset 0.
    sqlite3_vfs vfs; // first: the open method finds the rest from it
    bool (*wraps)(const char *name, int flags);
    void (*patch)(sqlite3_io_methods &methods);
    // Open files keep a pointer to this table, so an object of this type has to outlive every file
    // opened through it. The three instances are therefore at namespace scope.
    sqlite3_io_methods methods;
    // The method table that the file had before patching; patched methods forward to it.
    const sqlite3_io_methods *original;
};

// Lets the real VFS open the file and then swaps only the method pointer. The file object needs no
// extra room, so the szOsFile copied from "unix" still fits.
int wrappingOpen(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *wrapping = reinterpret_cast<WrappingVfs *>(vfs);
    auto *underlying = static_cast<sqlite3_vfs *>(vfs->pAppData);
    // The call passes the underlying VFS and not the wrapper: the unix open routine reads pAppData
    // of the VFS it is given, and in the wrapper's copy that field has been replaced.
    const int rc = underlying->xOpen(underlying, name, file, flags, outFlags);
    // pMethods is null when there is no open file to close, and then there is no table to patch.
    if (rc == SQLITE_OK && file->pMethods && wrapping->wraps(name, flags)) {
        wrapping->original = file->pMethods;
        // The table belongs to the unix VFS and serves its other files as well, so the change is
        // made to a copy. Other connections in this process keep the unpatched methods.
        wrapping->methods = *file->pMethods;
        wrapping->patch(wrapping->methods);
        file->pMethods = &wrapping->methods;
    }
    return rc;
}

// Registers the VFS (once) and the codec's shim over it.
bool registerWrappingVfs(WrappingVfs &wrapping, const char *name)
{
    // Data rows register the same VFS again and again; a name already known is left alone.
    if (sqlite3_vfs_find(name) == nullptr) {
        wrapping.vfs = *sqlite3_vfs_find("unix");
        wrapping.vfs.zName = name;
        // wrappingOpen finds the real VFS through this field, so it must be set before the VFS is
        // registered.
        wrapping.vfs.pAppData = sqlite3_vfs_find("unix");
        wrapping.vfs.xOpen = wrappingOpen;
        // The 0 keeps this VFS from becoming the default one; a test reaches it only by naming it.
        if (sqlite3_vfs_register(&wrapping.vfs, 0) != SQLITE_OK)
            return false;
    }
    // The shim is created over a VFS given by name, so the registration above has to come first.
    // For "failing" the shim is "vaultbase-failing", and that is the name to open with: opening
    // "failing" itself would go past the codec.
    return sqlite3_vfs_find(QByteArray("vaultbase-").append(name).constData()) != nullptr
        || vaultbase_vfs_create(name, 0) == SQLITE_OK;
}

// Hands out a memory mapping for every fetch, standing in for a build with
// memory mapping on.
char mappedBytes[4096];
// Wraps every file, whatever its name or flags, and sends each fetch to the same static buffer. A
// test can thus tell by the pointer alone whether a fetch was forwarded to this VFS.
WrappingVfs mappingVfs{{}, [](const char *, int) { return true; },
                       [](sqlite3_io_methods &methods) {
                           // The fetch methods belong to version 3 of the method table; a caller
                           // may use them only when the table claims at least that.
                           methods.iVersion = 3;
                           // These lambdas capture nothing, as they must convert to C function
                           // pointers. State they share with the tests therefore lives in
                           // namespace variables.
                           methods.xFetch = [](sqlite3_file *, sqlite3_int64, int, void **pointer) {
                               *pointer = mappedBytes;
                               return SQLITE_OK;
                           };
                           // The buffer is static, so there is nothing to release.
                           methods.xUnfetch = [](sqlite3_file *, sqlite3_int64, void *) { return SQLITE_OK; };
                       },
                       {}, nullptr};

// Returns the file object the pager itself uses, so calls on its methods see what the engine sees.
// It belongs to the connection and is valid only while that is open. It stays null if the control
// call fails.
sqlite3_file *databaseFile(sqlite3 *db)
{
    sqlite3_file *file = nullptr;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    return file;
}

} // namespace

// QTest runs the slots in the order declared here. Tests use their own connections and files, but
// some state belongs to the process: the log, the registered VFSs, the shared cache switch and the
// write counter of the failing VFS. A test that changes the switch or the counter has to set it
// back.
class TestCodecApi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void configCalls_data();
    void configCalls();
    void useOnceRule_data();
    void useOnceRule();
    void sqlFunction_data();
    void sqlFunction();
    void pragmas_data();
    void pragmas();
    void uriParameters_data();
    void uriParameters();
    void uriConfiguration();
    void unknownCipher_data();
    void unknownCipher();
    void attachKeys_data();
    void attachKeys();
    void keyCallErrors();
    void sharedCacheIsNeverKeyed_data();
    void sharedCacheIsNeverKeyed();
    void keyBytes_data();
    void keyBytes();
    void emptyKeyDetachesCodec();
    void rekeyRebuildsForReservedBytes();
    void rekeyRefused_data();
    void rekeyRefused();
    void rekeyWriteFailureKeepsOldKey_data();
    void rekeyWriteFailureKeepsOldKey();
    void codecErrorStateEndsWithTheStatement();
    void temporaryFilesStayInMemory();
    void busyRetriesSleepMilliseconds();
    void headerReads();
    void fetchRefusesMapping();
    void hotJournalRollsBackEncrypted();
    void legacyWalForm();
    // Declared last because it shuts the engine down, which drops the VFSs that earlier tests
    // registered.
    void reinitialisesAfterShutdown();
};

void TestCodecApi::initTestCase()
{
    // The engine's log must be set before it initialises.
    QCOMPARE(sqlite3_config(SQLITE_CONFIG_LOG, collectLog, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_initialize(), SQLITE_OK);
    // Null asks for the default VFS. Every Connection made without a VFS name relies on this
    // result: it goes through the codec's shim over "unix", without which no key could be set.
    QCOMPARE(QString::fromUtf8(sqlite3_vfs_find(nullptr)->zName), QStringLiteral("vaultbase-unix"));
}

// QTest calls this before every data row, not just before every function, so messages logged by
// one row cannot fail the next.
void TestCodecApi::init()
{
    engineLog.clear();
}

void TestCodecApi::configCalls_data()
{
    // False passes a null handle, which addresses the process-wide table instead of a connection.
    QTest::addColumn<bool>("connection");
    QTest::addColumn<QString>("section"); // empty: vaultbase_config
    QTest::addColumn<QString>("name");
    // -1 reads the parameter and changes nothing.
    QTest::addColumn<int>("newValue");
    // The call returns the value in effect, or -1 for a call it refuses outright. A value out of
    // range is not such a refusal: the old value comes back.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("warning");

    // The ids end at 5, so 6 is ignored: the call returns 2, the cipher already set, and logs
    // nothing. The scheme parameters below do log a warning in this case.
    QTest::newRow("cipher out of range") << true << QString() << "cipher" << 6 << 2 << QString();
    QTest::newRow("cipher chacha20") << true << QString() << "cipher" << 3 << 3 << QString();
    QTest::newRow("cipher set") << true << QString() << "CIPHER" << 1 << 1 << QString();
    // Together with the next row: without a connection the cipher can be read but not set.
    QTest::newRow("no change without connection") << false << QString() << "cipher" << 1 << -1 << QString();
    QTest::newRow("read without connection") << false << QString() << "cipher" << -1 << 2 << QString();
    QTest::newRow("unknown parameter") << true << QString() << "blowfish" << -1 << -1 << QString();
    QTest::newRow("minimum") << true << QString() << "min:cipher" << -1 << 1 << QString();
    QTest::newRow("maximum") << true << QString() << "max:cipher" << -1 << 5 << QString();
    // The answer is 2, the default cipher, and neither the 1 passed in nor the maximum of 5.
    QTest::newRow("default with maximum") << true << QString() << "default:max:cipher" << 1 << 2 << QString();
    // Prefixes are understood in one order only, "default:" before "min:" or "max:".
    QTest::newRow("prefixes out of order") << true << QString() << "max:default:cipher" << -1 << -1 << QString();

    QTest::newRow("scheme parameter") << true << "aes256cbc" << "kdf_iter" << 1000 << 1000 << QString();
    QTest::newRow("any letter case") << true << "AES128CBC" << "Legacy" << 1 << 1 << QString();
    QTest::newRow("global counts as a section") << true << "global" << "cipher" << 1 << 1 << QString();
    // 0 is below the minimum of 1, so the value in force, 4001, is returned and a warning goes to
    // the engine's log.
    QTest::newRow("out of range")
        << true << "aes256cbc" << "kdf_iter" << 0 << 4001
        << "28 vaultbase_config_cipher: Value 0 for parameter 'kdf_iter' of cipher 'aes256cbc' out of range [1..2147483647]";
    // The range holds the single value 1, so this parameter can be named but not changed.
    QTest::newRow("rc4 stays legacy")
        << true << "rc4" << "legacy" << 0 << 1
        << "28 vaultbase_config_cipher: Value 0 for parameter 'legacy' of cipher 'rc4' out of range [1..1]";
    QTest::newRow("global change")
        << false << "aes256cbc" << "kdf_iter" << 5 << -1
        << "28 vaultbase_config_cipher: global change of parameter 'kdf_iter' for cipher 'aes256cbc' not supported";
    QTest::newRow("unknown section") << true << "blowfish" << "kdf_iter" << 5 << -1 << QString();
    QTest::newRow("unknown name") << true << "aes256cbc" << "rounds" << 5 << -1 << QString();
    // This parameter has a message of its own, with the range 1 to 4, unlike the general "out of
    // range" text above.
    QTest::newRow("sqlcipher legacy out of range")
        << true << "sqlcipher" << "legacy" << 0 << 0
        << "28 vaultbase_config_cipher: SQLCipher legacy version 0 out of range [1..4]";
}

void TestCodecApi::configCalls()
{
    QFETCH(bool, connection);
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(int, newValue);
    QFETCH(int, result);
    QFETCH(QString, warning);

    // Opened for the rows without a connection too; they just do not pass its handle.
    Connection db(freshDirectory() + "/config.db");
    sqlite3 *handle = connection ? db.db : nullptr;
    // An empty section selects the call for global parameters, any other text the call for one
    // scheme.
    const int actual = section.isEmpty()
        ? vaultbase_config(handle, name.toUtf8().constData(), newValue)
        : vaultbase_config_cipher(handle, section.toUtf8().constData(), name.toUtf8().constData(), newValue);
    QCOMPARE(actual, result);
    QCOMPARE(engineLog, warning.isEmpty() ? QStringList() : QStringList{warning});
    // Nothing reaches the process-wide table.
    QCOMPARE(vaultbase_config(nullptr, "cipher", -1), 2);
    // Checked after every row, so a row that set the cipher to 1 or kdf_iter to 1000 on its
    // connection proves that the change stayed there.
    QCOMPARE(vaultbase_config_cipher(nullptr, "aes256cbc", "default:kdf_iter", -1), 4001);
}

// Both rows set cipher 1 and then key. A current value is used up by the key, and the cipher falls
// back to 2; a value set through "default:" is what it falls back to, so it stays 1.
void TestCodecApi::useOnceRule_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("cipherAfterKey");

    QTest::newRow("current value") << "cipher" << 2;
    QTest::newRow("default value") << "default:cipher" << 1;
}

void TestCodecApi::useOnceRule()
{
    QFETCH(QString, parameter);
    QFETCH(int, cipherAfterKey);
    const QString path = freshDirectory() + "/once.db";
    {
        // The scope closes the writing connection before rowCount opens the file with a fresh one.
        Connection db(path);
        QCOMPARE(vaultbase_config(db, parameter.toUtf8().constData(), 1), 1);
        QCOMPARE(sqlite3_key(db, "key", 3), SQLITE_OK);
        QCOMPARE(vaultbase_config(db, "cipher", -1), cipherAfterKey);
        QCOMPARE(exec(db, "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)"), QString());
    }
    // The database was written with "aes128cbc".
    QCOMPARE(rowCount(path, "key", 1), QStringLiteral("0"));
    // Without the cipher id the new connection uses cipher 2, so even the right key does not open
    // the file. The default set above belonged to the first connection alone.
    QCOMPARE(rowCount(path, "key"), QStringLiteral("error: file is not a database"));

    // "hmac_check" keeps its default whatever "default:" says.
    Connection db(path);
    // The call returns 0 and changes the current value, yet the default still reads 1 two lines
    // further down.
    QCOMPARE(vaultbase_config(db, "default:hmac_check", 0), 0);
    QCOMPARE(vaultbase_config(db, "hmac_check", -1), 0);
    QCOMPARE(vaultbase_config(db, "default:hmac_check", -1), 1);
}

// The setup runs on the same connection as the query, so a row can show what an earlier call left
// behind. The word "NULL" as a result stands for SQL NULL, as value() writes it.
void TestCodecApi::sqlFunction_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("result");

    QTest::newRow("version") << QString() << "SELECT vaultbase_version()" << "Vaultbase Codec 1.3.5";
    // A section name alone lists the names of its parameters.
    QTest::newRow("section parameters") << QString() << "SELECT vaultbase_config('aes256cbc')"
                                        << "legacy,legacy_page_size,kdf_iter";
    QTest::newRow("global parameters") << QString() << "SELECT vaultbase_config('Global')"
                                       << "cipher,hmac_check,mc_legacy_wal";
    QTest::newRow("cipher by name") << QString() << "SELECT vaultbase_config('cipher')" << "aes256cbc";
    QTest::newRow("cipher set by name") << QString() << "SELECT vaultbase_config('cipher', 'AES128CBC')"
                                        << "aes128cbc";
    QTest::newRow("cipher set sticks until keying") << "SELECT vaultbase_config('cipher', 'aes128cbc')"
                                                    << "SELECT vaultbase_config('cipher')" << "aes128cbc";
    // The C call takes a numeric id here, but the SQL function accepts only a name for the cipher.
    QTest::newRow("cipher needs a name") << QString() << "SELECT vaultbase_config('cipher', 3)" << "NULL";
    QTest::newRow("cipher unknown") << QString() << "SELECT vaultbase_config('cipher', 'blowfish')" << "NULL";
    // The bound prefix is skipped when a global parameter is set from SQL: the current value
    // becomes 0. For a scheme parameter the same prefix gives NULL instead, as the row "scheme
    // parameter set with a bound" shows.
    QTest::newRow("prefix plays no part in setting") << "SELECT vaultbase_config('max:hmac_check', 0)"
                                                     << "SELECT vaultbase_config('hmac_check')" << "0";
    QTest::newRow("out of range") << QString() << "SELECT vaultbase_config('mc_legacy_wal', 2)" << "NULL";
    // The text '1' is not converted; the argument has to be an SQL integer.
    QTest::newRow("text is no integer") << QString() << "SELECT vaultbase_config('mc_legacy_wal', '1')" << "NULL";
    QTest::newRow("three arguments on a global parameter")
        << QString() << "SELECT vaultbase_config('cipher', 'aes128cbc', 1)" << "NULL";
    QTest::newRow("scheme parameter default") << QString()
                                              << "SELECT vaultbase_config('aes256cbc', 'default:kdf_iter')" << "4001";
    QTest::newRow("scheme parameter set") << "SELECT vaultbase_config('aes256cbc', 'kdf_iter', 1000)"
                                          << "SELECT vaultbase_config('aes256cbc', 'kdf_iter')" << "1000";
    QTest::newRow("scheme parameter out of range")
        << QString() << "SELECT vaultbase_config('aes256cbc', 'kdf_iter', 0)" << "NULL";
    QTest::newRow("scheme parameter set with a bound")
        << QString() << "SELECT vaultbase_config('aes256cbc', 'max:kdf_iter', 5)" << "NULL";
    // Choosing a version also sets the parameters that go with it: after legacy 3, kdf_iter reads
    // 64000 though nobody set it directly.
    QTest::newRow("sqlcipher version presets") << "SELECT vaultbase_config('sqlcipher', 'legacy', 3)"
                                               << "SELECT vaultbase_config('sqlcipher', 'kdf_iter')" << "64000";
    QTest::newRow("prefix on a section") << QString() << "SELECT vaultbase_config('default:aes256cbc')" << "NULL";
    QTest::newRow("NULL name") << QString() << "SELECT vaultbase_config(NULL)" << "NULL";
    QTest::newRow("no salt in an AES database")
        << "PRAGMA key = 'key'; CREATE TABLE t (x)" << "SELECT vaultbase_codec_data('cipher_salt')" << "NULL";
}

void TestCodecApi::sqlFunction()
{
    QFETCH(QString, setup);
    QFETCH(QString, query);
    QFETCH(QString, result);
    Connection db(freshDirectory() + "/functions.db");
    if (!setup.isEmpty())
        QCOMPARE(exec(db, setup), QString());
    QCOMPARE(value(db, query), result);
}

void TestCodecApi::pragmas_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("pragma");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("check"); // a query and its value after the PRAGMA
    QTest::addColumn<QString>("checked");

    QTest::newRow("cipher") << QString() << "PRAGMA cipher" << "aes256cbc" << QString() << QString();
    QTest::newRow("cipher set as default") << QString() << "PRAGMA cipher = 'AES128CBC'" << "aes128cbc"
                                           << "SELECT vaultbase_config('default:cipher')" << "aes128cbc";
    QTest::newRow("cipher unknown") << QString() << "PRAGMA cipher = 'blowfish'"
                                    << "error: Cipher 'blowfish' unknown." << QString() << QString();
    // Only the current value changes; the default stays 1, just as with the C call in useOnceRule.
    QTest::newRow("hmac_check off") << QString() << "PRAGMA hmac_check = off" << "0"
                                    << "SELECT vaultbase_config('default:hmac_check')" << "1";
    QTest::newRow("hmac_check other text") << QString() << "PRAGMA hmac_check = 'maybe'" << "1" << QString()
                                           << QString();
    // Any number other than zero counts as on, so 7 reads back as 1. Here the default changes as
    // well, unlike hmac_check.
    QTest::newRow("mc_legacy_wal number") << QString() << "PRAGMA mc_legacy_wal = 7" << "1"
                                          << "SELECT vaultbase_config('default:mc_legacy_wal')" << "1";
    QTest::newRow("mc_legacy_wal other text") << QString() << "PRAGMA mc_legacy_wal = 'maybe'" << "0"
                                              << QString() << QString();
    QTest::newRow("scheme parameter") << QString() << "PRAGMA kdf_iter" << "4001" << QString() << QString();
    QTest::newRow("scheme parameter set as default") << QString() << "PRAGMA legacy_page_size = 1024" << "1024"
                                                     << "SELECT vaultbase_config('aes256cbc', 'default:legacy_page_size')"
                                                     << "1024";
    QTest::newRow("scheme parameter out of range") << QString() << "PRAGMA legacy = 2" << "0" << QString()
                                                   << QString();
    QTest::newRow("scheme parameter malformed") << QString() << "PRAGMA kdf_iter = 'x'"
                                                << "error: Malformed integer value 'x'." << QString() << QString();
    // 4294967296 is 2 to the power of 32, whose low 32 bits are all zero. It has to be refused as
    // a whole and not cut down to 0.
    QTest::newRow("scheme parameter beyond 32 bits") << QString() << "PRAGMA kdf_iter = 4294967296"
                                                     << "error: Malformed integer value '4294967296'." << QString()
                                                     << QString();
    QTest::newRow("parameter of another scheme") << "PRAGMA cipher = 'aes128cbc'" << "PRAGMA kdf_iter" << QString()
                                                 << QString() << QString();
    // The check shows a side effect of keying: secure_delete is on afterwards.
    QTest::newRow("key") << QString() << "PRAGMA key = 'key'" << "ok" << "PRAGMA secure_delete" << "1";
    QTest::newRow("key needs a value") << QString() << "PRAGMA key" << "error: SQL logic error" << QString()
                                       << QString();
    QTest::newRow("rekey in WAL mode") << "PRAGMA key = 'key'; PRAGMA journal_mode = WAL; CREATE TABLE t (x)"
                                       << "PRAGMA rekey = 'new'"
                                       << "error: Rekey is not supported in WAL journal mode." << QString()
                                       << QString();
    // Without a value the database is decrypted; the check reads it again on the same connection.
    QTest::newRow("rekey removes the key") << "PRAGMA key = 'key'; CREATE TABLE t (x)" << "PRAGMA rekey" << "ok"
                                           << "SELECT count(*) FROM t" << "0";
}

void TestCodecApi::pragmas()
{
    QFETCH(QString, setup);
    QFETCH(QString, pragma);
    QFETCH(QString, result);
    QFETCH(QString, check);
    QFETCH(QString, checked);
    Connection db(freshDirectory() + "/pragmas.db");
    if (!setup.isEmpty())
        QCOMPARE(exec(db, setup), QString());
    QString columnName;
    QCOMPARE(value(db, pragma, &columnName), result);
    // Without a row, or after an error, value() leaves columnName empty and there is nothing to
    // compare.
    if (!result.isEmpty() && !result.startsWith("error: "))
        QCOMPARE(columnName, result); // one column named by its value
    if (!check.isEmpty())
        QCOMPARE(value(db, check), checked);
}

void TestCodecApi::uriParameters_data()
{
    QTest::addColumn<QString>("query");     // URI parameters of the file name
    QTest::addColumn<QString>("openError"); // empty when the open succeeds
    QTest::addColumn<QByteArray>("key");    // reopens with this key (null: none)
    QTest::addColumn<int>("cipher");        // ... and this scheme (0: the default)

    QTest::newRow("key and cipher") << "cipher=aes128cbc&key=secret" << QString() << QByteArray("secret") << 1;
    QTest::newRow("textkey") << "textkey=secret" << QString() << QByteArray("secret") << 0;
    // The AES schemes take key bytes however given as a password.
    QTest::newRow("hexkey") << "hexkey=736563726574" << QString() << QByteArray("secret") << 0;
    // The digits before the first other character count: the pairs 73 65 63 72 65 74 spell
    // "secret" and "zz" is dropped.
    QTest::newRow("hexkey stops at a non-digit") << "hexkey=736563726574zz" << QString() << QByteArray("secret") << 0;
    // The very first character is no digit, so no key results and the file is written in the
    // clear.
    QTest::newRow("hexkey not hexadecimal stays plain") << "hexkey=g0" << QString() << QByteArray() << 0;
    // 80 digits make 40 bytes; the first 64 make 32, as many as the AES schemes use of a key.
    const QString digits80 = "00112233445566778899aabbccddeeff0123456789abcdef0123456789abcdeffedcba9876543210";
    QTest::newRow("hexkey of 64 digits") << "hexkey=" + digits80.left(64) << QString()
                                         << QByteArray::fromHex(digits80.left(64).toLatin1()) << 0;
    QTest::newRow("hexkey of 81 digits: the first 80") << "hexkey=" + digits80 + "7" << QString()
                                                       << QByteArray::fromHex(digits80.toLatin1()) << 0;
    // The AES schemes ignore a supplied salt.
    QTest::newRow("cipher_salt") << "cipher=aes128cbc&cipher_salt=" + digits80.left(32) + "&key=secret" << QString()
                                 << QByteArray("secret") << 1;
    // The reopening connection keeps the standard kdf_iter and still reads the file, so the 1000
    // had no part in the key.
    QTest::newRow("kdf_iter changes nothing") << "cipher=aes256cbc&kdf_iter=1000&key=secret" << QString()
                                              << QByteArray("secret") << 0;
    QTest::newRow("unknown cipher") << "cipher=blowfish" << "unknown cipher 'blowfish'" << QByteArray() << 0;
}

// Writes through the URI and reads back through the C calls, which shows that both ways arrive at
// the same key and scheme.
void TestCodecApi::uriParameters()
{
    QFETCH(QString, query);
    QFETCH(QString, openError);
    QFETCH(QByteArray, key);
    QFETCH(int, cipher);

    const QString path = freshDirectory() + "/uri.db";
    {
        Connection db("file:" + path + "?" + query);
        if (!openError.isEmpty()) {
            // The handle exists although the open failed, so the reason can be read from it.
            QCOMPARE(db.openResult, SQLITE_ERROR);
            QCOMPARE(errorText(db), openError);
            return;
        }
        QCOMPARE(db.openResult, SQLITE_OK);
        // No key call is made here: the key from the URI is already in force. Creating the table
        // is what writes the first pages.
        QCOMPARE(exec(db, "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)"), QString());
    }
    // A null key in the table stands for a file that was never encrypted.
    QCOMPARE(isPlainDatabase(path), key.isNull());
    QCOMPARE(rowCount(path, key, cipher), QStringLiteral("0"));
}

void TestCodecApi::uriConfiguration()
{
    const QString path = freshDirectory() + "/config.db";
    {
        Connection db("file:" + path + "?cipher=aes128cbc&hmac_check=0&legacy=1");
        QCOMPARE(db.openResult, SQLITE_OK);
        // The three settings are read before the key call, since that uses the current values up.
        QCOMPARE(vaultbase_config(db, "cipher", -1), 1);
        QCOMPARE(vaultbase_config(db, "hmac_check", -1), 0);
        QCOMPARE(vaultbase_config_cipher(db, "aes128cbc", "legacy", -1), 1);
        QCOMPARE(sqlite3_key(db, "secret", 6), SQLITE_OK);
        QCOMPARE(exec(db, "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)"), QString());
        // The check was used by the key: it is back at its default.
        QCOMPARE(vaultbase_config(db, "hmac_check", -1), 1);
        // The AES schemes have no salt, in either form of the codec data.
        QVERIFY(vaultbase_codec_data(db, nullptr, "cipher_salt") == nullptr);
        QVERIFY(vaultbase_codec_data(db, "main", "raw:cipher_salt") == nullptr);
        QCOMPARE(value(db, "SELECT vaultbase_codec_data('cipher_salt')"), QStringLiteral("NULL"));
    }
    // The legacy form encrypts page 1 whole: no header bytes in the clear.
    const QByteArray stored = fileBytes(path);
    // In an unencrypted header these eight bytes hold the page size 4096 (10 00), the format
    // versions 1 and 1, no reserved bytes and the payload fractions 64, 32 and 32. Outside the
    // legacy form the codec leaves them readable, as headerReads shows.
    QVERIFY(stored.mid(16, 8) != QByteArray::fromHex("1000010100402020"));
    QVERIFY(!stored.contains("SQLite format 3"));
    // Cipher and legacy form are named again along with the key, this time without any
    // configuration or key call.
    Connection db("file:" + path + "?cipher=aes128cbc&legacy=1&key=secret");
    QCOMPARE(value(db, "SELECT count(*) FROM items"), QStringLiteral("0"));
}

void TestCodecApi::unknownCipher_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("no such scheme") << "aes512cbc";
    // "global" is a valid section for vaultbase_config_cipher, but it is not a scheme and must not
    // pass for a cipher name.
    QTest::newRow("the global section") << "global";
}

// A cipher name no scheme has fails the URI open, the PRAGMA and the
// configuration call, and leaves the connection's cipher as it was. (An id
// out of range is a case of configCalls.)
void TestCodecApi::unknownCipher()
{
    QFETCH(QString, name);
    const QString dir = freshDirectory();
    {
        Connection db("file:" + dir + "/uri.db?cipher=" + name + "&key=secret");
        QCOMPARE(db.openResult, SQLITE_ERROR);
        QCOMPARE(errorText(db), QStringLiteral("unknown cipher '%1'").arg(name));
    }
    // The failed open wrote nothing, even though the URI also carried a key.
    QCOMPARE(fileBytes(dir + "/uri.db"), QByteArray());
    Connection db(dir + "/config.db");
    QCOMPARE(value(db, "PRAGMA cipher = " + name), QStringLiteral("error: Cipher '%1' unknown.").arg(name));
    QCOMPARE(value(db, "SELECT vaultbase_config('cipher', '" + name + "')"), QStringLiteral("NULL"));
    // Still the standard cipher after two refused changes on this connection.
    QCOMPARE(vaultbase_config(db, "cipher", -1), 2);
}

void TestCodecApi::attachKeys_data()
{
    QTest::addColumn<QByteArray>("mainKey"); // empty: a plain main database
    QTest::addColumn<QString>("attach");     // %1: the attached file
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("attachedKey"); // opens the attached file (null: plain)

    QTest::newRow("own key") << QByteArray("main") << "ATTACH '%1' AS other KEY 'other'" << QString()
                             << QByteArray("other");
    // The bytes 6f 74 68 65 72 spell "other", so a blob and a text key with the same bytes open
    // the same file.
    QTest::newRow("blob key") << QByteArray("main") << "ATTACH '%1' AS other KEY x'6f74686572'" << QString()
                              << QByteArray("other");
    // Without a KEY clause the attached database takes over the key of the main one.
    QTest::newRow("main database's key") << QByteArray("main") << "ATTACH '%1' AS other" << QString()
                                         << QByteArray("main");
    QTest::newRow("key in the file name") << QByteArray("main") << "ATTACH 'file:%1?key=uri' AS other" << QString()
                                          << QByteArray("uri");
    // An empty key is a way to attach an unencrypted file to an encrypted main database; leaving
    // the clause out would encrypt it.
    QTest::newRow("empty key stays plain") << QByteArray("main") << "ATTACH '%1' AS other KEY ''" << QString()
                                           << QByteArray();
    QTest::newRow("plain main database") << QByteArray() << "ATTACH '%1' AS other" << QString() << QByteArray();
    // A key has to be text or a blob; a number fails the ATTACH.
    QTest::newRow("invalid key value") << QByteArray("main") << "ATTACH '%1' AS other KEY 1" << "Invalid key value"
                                       << QByteArray();
}

void TestCodecApi::attachKeys()
{
    QFETCH(QByteArray, mainKey);
    QFETCH(QString, attach);
    QFETCH(QString, error);
    QFETCH(QByteArray, attachedKey);

    const QString dir = freshDirectory();
    const QString attached = dir + "/attached.db";
    {
        Connection db(dir + "/main.db");
        if (!mainKey.isEmpty())
            QCOMPARE(sqlite3_key(db, mainKey.constData(), mainKey.size()), SQLITE_OK);
        QCOMPARE(exec(db, "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)"), QString());
        QCOMPARE(exec(db, attach.arg(attached)), error);
        // After a failed ATTACH there is no schema "other" to write to.
        if (!error.isEmpty())
            return;
        // Makes the attached file come into being with a table of the name rowCount asks for. The
        // source table is empty, hence the "0" below.
        QCOMPARE(exec(db, "CREATE TABLE other.items AS SELECT * FROM main.items"), QString());
    }
    QCOMPARE(isPlainDatabase(attached), attachedKey.isNull());
    QCOMPARE(rowCount(attached, attachedKey), QStringLiteral("0"));
}

void TestCodecApi::sharedCacheIsNeverKeyed_data()
{
    QTest::addColumn<QString>("fileName");  // %1: the database file
    QTest::addColumn<int>("flags");         // added to the open flags
    QTest::addColumn<bool>("enableShared"); // sqlite3_enable_shared_cache(1)
    QTest::addColumn<QString>("keying");    // key, rekey, or the statement that keys
    QTest::addColumn<bool>("plain");        // the file was never keyed
    QTest::addColumn<QString>("refusal");
    const QString refusal = "a shared cache cannot be used with a key";
    QTest::newRow("sqlite3_enable_shared_cache") << "%1" << 0 << true << "key" << false << refusal;
    QTest::newRow("open flag") << "%1" << int(SQLITE_OPEN_SHAREDCACHE) << false << "key" << false << refusal;
    // PRAGMA key reports a failed key by its result code alone (21).
    QTest::newRow("PRAGMA key, cache=shared") << "file:%1?cache=shared" << 0 << false
                                              << "PRAGMA key = 'secret'" << false
                                              << "bad parameter or other API misuse";
    QTest::newRow("first key of a plain database") << "file:%1?cache=shared" << 0 << false << "rekey" << true
                                                   << refusal;
    // The main database is in memory here, and the file is named only inside the ATTACH statement.
    // The test therefore fills in %1 in both texts.
    QTest::newRow("ATTACH with a key") << ":memory:" << 0 << false
                                       << "ATTACH 'file:%1?cache=shared' AS vault KEY 'secret'" << false << refusal;
}

// Connections in a shared cache share one pager and would share its key: a
// key is refused however the cache was asked for, and nothing is written.
void TestCodecApi::sharedCacheIsNeverKeyed()
{
    QFETCH(QString, fileName);
    QFETCH(int, flags);
    QFETCH(bool, enableShared);
    QFETCH(QString, keying);
    QFETCH(bool, plain);
    QFETCH(QString, refusal);
    const QString path = freshDirectory() + "/shared.db";
    QCOMPARE(makeDatabase(path, plain ? QByteArray() : QByteArray("secret")), QString());
    const QByteArray stored = fileBytes(path);

    {
        QCOMPARE(sqlite3_enable_shared_cache(enableShared ? 1 : 0), SQLITE_OK);
        // The switch is process-wide, and a failing QCOMPARE returns from the function at once, so
        // a guard has to turn it off. Declared before the connection, it runs after that has
        // closed.
        const auto restore = qScopeGuard([] { sqlite3_enable_shared_cache(0); });
        // replace() is used rather than arg() because some names have no %1, which arg() would
        // warn about. It changes the string in place, hence the copy.
        Connection db(QString(fileName).replace(QLatin1String("%1"), path),
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | flags);
        QCOMPARE(db.openResult, SQLITE_OK);
        if (keying == "key") {
            QCOMPARE(sqlite3_key(db, "secret", 6), SQLITE_MISUSE);
            QCOMPARE(errorText(db), refusal);
        } else if (keying == "rekey") {
            QCOMPARE(sqlite3_rekey(db, "secret", 6), SQLITE_MISUSE);
            QCOMPARE(errorText(db), refusal);
        } else {
            QCOMPARE(exec(db, QString(keying).replace(QLatin1String("%1"), path)), refusal);
        }
    }
    // Compared after the connection has closed, so a write delayed until then would show as well.
    QCOMPARE(fileBytes(path), stored);
    QCOMPARE(rowCount(path, plain ? QByteArray() : QByteArray("secret")), QStringLiteral("300"));
}

void TestCodecApi::keyCallErrors()
{
    Connection db(freshDirectory() + "/errors.db");
    // A schema name that does not exist fails the call with a message that tells key and rekey
    // apart.
    QCOMPARE(sqlite3_key_v2(db, "nowhere", "key", 3), SQLITE_ERROR);
    QCOMPARE(errorText(db), QStringLiteral("Key failed. Database 'nowhere' not found."));
    QCOMPARE(sqlite3_rekey_v2(db, "nowhere", "key", 3), SQLITE_ERROR);
    QCOMPARE(errorText(db), QStringLiteral("Rekey failed. Database 'nowhere' not found."));
    // A null key with a length above zero is an error, while null with length 0 removes the key,
    // as the rekey call below does.
    QCOMPARE(sqlite3_key(db, nullptr, 3), SQLITE_ERROR);
    QCOMPARE(sqlite3_key(nullptr, "key", 3), SQLITE_ERROR);
    // Removing the key of a plain database does nothing.
    QCOMPARE(sqlite3_rekey(db, nullptr, 0), SQLITE_OK);
    // A file past the codec's file layer cannot be encrypted.
    Connection direct(freshDirectory() + "/direct.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "unix");
    // The call has to fail: if it returned SQLITE_OK, the pages would go to the plain "unix" VFS
    // while the caller believes them encrypted.
    QCOMPARE(sqlite3_key(direct, "key", 3), SQLITE_ERROR);
    QVERIFY(errorText(direct).startsWith("Key failed. The file of database"));
}

void TestCodecApi::keyBytes_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<bool>("opens");

    const QByteArray long32 = "0123456789abcdef0123456789abcdef";
    // Both keys have 35 bytes and share the first 32, so the differing ends "one" and "two" do not
    // matter.
    QTest::newRow("only 32 bytes count") << long32 + "one" << long32 + "two" << true;
    QTest::newRow("exactly 32 bytes") << long32 << long32 + "more" << true;
    // A shorter key is not the same as its 32-byte extension: the padding differs from the "f"
    // that the longer key has in last place.
    QTest::newRow("31 bytes are padded") << long32.left(31) << long32 << false;
    QTest::newRow("different key") << QByteArray("secret") << QByteArray("Secret") << false;
}

void TestCodecApi::keyBytes()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, read);
    QFETCH(bool, opens);
    const QString path = freshDirectory() + "/keys.db";
    {
        Connection db(path);
        // A negative length takes the key up to its terminating zero.
        QCOMPARE(sqlite3_key(db, written.constData(), -1), SQLITE_OK);
        QCOMPARE(exec(db, "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)"), QString());
    }
    // The new database has no rows, so "0" means that the key opened it, and any error text means
    // that it did not.
    QCOMPARE(rowCount(path, read) == QLatin1String("0"), opens);
}

void TestCodecApi::emptyKeyDetachesCodec()
{
    const QString path = freshDirectory() + "/detach.db";
    QCOMPARE(makeDatabase(path, "key"), QString());
    Connection db(path);
    QCOMPARE(sqlite3_key(db, "key", 3), SQLITE_OK);
    QCOMPARE(value(db, "SELECT count(*) FROM items"), QStringLiteral("300"));
    // An empty key succeeds on a connection that is already keyed and takes the codec off. The
    // file itself is not rewritten.
    QCOMPARE(sqlite3_key(db, "", 0), SQLITE_OK);
    // The pages are read as stored from now on.
    QCOMPARE(value(db, "SELECT count(*) FROM items"), QStringLiteral("error: file is not a database"));
}

void TestCodecApi::rekeyRebuildsForReservedBytes()
{
    const QString path = freshDirectory() + "/reserved.db";
    QCOMPARE(makeDatabase(path), QString());
    {
        Connection db(path);
        // Asks for 32 unused bytes at the end of each page. The file changes only when VACUUM
        // writes all pages anew.
        int reserved = 32;
        QCOMPARE(sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserved), SQLITE_OK);
        QCOMPARE(exec(db, "VACUUM"), QString());
    }
    // Byte 20 of the SQLite header gives the reserved bytes per page; it confirms that the
    // starting condition of this test really holds.
    QCOMPARE(fileBytes(path).at(20), char(32));

    Connection db(path);
    // The rebuild cannot run inside a transaction: the database stays plain.
    QCOMPARE(exec(db, "BEGIN; SELECT count(*) FROM items"), QString());
    QCOMPARE(sqlite3_rekey(db, "key", 3), SQLITE_ERROR);
    // The text comes from the VACUUM that the rekey runs to rebuild the file.
    QCOMPARE(errorText(db), QStringLiteral("cannot VACUUM from within a transaction"));
    QCOMPARE(exec(db, "COMMIT"), QString());
    // The connection must still read plain pages: a codec left attached by the failed call would
    // break this query.
    QCOMPARE(value(db, "SELECT count(*) FROM items"), QStringLiteral("300"));
    QVERIFY(isPlainDatabase(path));

    // The cipher keeps no reserved bytes: the database is rebuilt without them.
    QCOMPARE(sqlite3_rekey(db, "key", 3), SQLITE_OK);
    QCOMPARE(value(db, "SELECT count(*) FROM items WHERE name LIKE 'a marker%'"), QStringLiteral("300"));
    QCOMPARE(value(db, "PRAGMA integrity_check"), QStringLiteral("ok"));
    const QByteArray stored = fileBytes(path);
    // Readable in the encrypted file because bytes 16 to 23 of page 1 stay in the clear.
    QCOMPARE(stored.at(20), char(0));
    QVERIFY(!stored.contains(marker));
    QCOMPARE(rowCount(path, "key"), QStringLiteral("300"));
}

void TestCodecApi::rekeyRefused_data()
{
    QTest::addColumn<QString>("before"); // run on the connection before the rekey
    QTest::addColumn<QString>("error");

    // Sets the page size to 1024 for the coming key, which differs from the page size the file
    // already has. A rekey rewrites pages in place and cannot change their size.
    QTest::newRow("page size change")
        << "SELECT vaultbase_config('aes256cbc', 'legacy', 1), vaultbase_config('aes256cbc', 'legacy_page_size', 1024)"
        << "Rekey failed. Pagesize cannot be changed for an encrypted database.";
    QTest::newRow("open read transaction") << "BEGIN; SELECT count(*) FROM items"
                                           << "cannot rekey from within a transaction";
    QTest::newRow("open write transaction") << "BEGIN; UPDATE items SET name = 'changed' WHERE id < 10"
                                            << "cannot rekey from within a transaction";
    // A plain BEGIN takes no lock yet, but the connection has left autocommit mode, and that is
    // enough for a refusal.
    QTest::newRow("transaction begun, nothing read") << "BEGIN" << "cannot rekey from within a transaction";
    // The empty text tells the test to leave a SELECT half finished instead of running SQL.
    QTest::newRow("statement in progress") << QString() << "cannot rekey - SQL statements in progress";
    QTest::newRow("WAL mode") << "PRAGMA journal_mode = WAL" << "Rekey is not supported in WAL journal mode.";
}

// A refused rekey changes nothing: the old key opens every row, the new key
// none.
void TestCodecApi::rekeyRefused()
{
    QFETCH(QString, before);
    QFETCH(QString, error);
    const QString path = freshDirectory() + "/refused.db";
    QCOMPARE(makeDatabase(path, "old"), QString());
    {
        Connection db(path);
        QCOMPARE(sqlite3_key(db, "old", 3), SQLITE_OK);
        sqlite3_stmt *running = nullptr;
        if (before.isEmpty()) {
            QCOMPARE(sqlite3_prepare_v2(db, "SELECT id FROM items", -1, &running, nullptr), SQLITE_OK);
            // After its first row the statement remains active until it is reset or finalized.
            QCOMPARE(sqlite3_step(running), SQLITE_ROW);
        } else {
            QCOMPARE(exec(db, before), QString());
        }
        QCOMPARE(sqlite3_rekey(db, "new", 3), SQLITE_ERROR);
        // Read before sqlite3_finalize and the next query, either of which may replace the
        // message.
        QCOMPARE(errorText(db), error);
        // Null in the rows without a running statement, which sqlite3_finalize accepts.
        sqlite3_finalize(running);
        // The same connection goes on reading with the old key, so the refusal left its codec as
        // it was.
        QCOMPARE(value(db, "SELECT count(*) FROM items"), QStringLiteral("300"));
        // Only the BEGIN rows are still in a transaction here; ROLLBACK fails in the others. For
        // the write row it also undoes the UPDATE.
        if (!sqlite3_get_autocommit(db))
            QCOMPARE(exec(db, "ROLLBACK"), QString());
    }
    QCOMPARE(rowCount(path, "old"), QStringLiteral("300"));
    QCOMPARE(rowCount(path, "new"), QStringLiteral("error: file is not a database"));
}

namespace {

// Writes to main database files fail from the n-th on while armed, standing
// in for a full disk.
int writesUntilFailure = -1;
// Picks files by the main database flag, so journal writes still succeed. A failed rekey therefore
// always has a complete journal to go back to.
WrappingVfs failingVfs{{}, [](const char *, int flags) { return (flags & SQLITE_OPEN_MAIN_DB) != 0; },
                       [](sqlite3_io_methods &methods) {
                           methods.xWrite = [](sqlite3_file *file, const void *buffer, int amount,
                                               sqlite3_int64 offset) {
                               // With the counter at 2, two writes pass and bring it to 0; the
                               // third and all later ones return SQLITE_FULL. At -1 neither branch
                               // applies and every write goes through.
                               if (writesUntilFailure == 0)
                                   return SQLITE_FULL;
                               if (writesUntilFailure > 0)
                                   --writesUntilFailure;
                               return failingVfs.original->xWrite(file, buffer, amount, offset);
                           };
                       },
                       {}, nullptr};

} // namespace

void TestCodecApi::rekeyWriteFailureKeepsOldKey_data()
{
    QTest::addColumn<int>("failAt");  // the write to the database file that fails first
    QTest::addColumn<bool>("lasting"); // the rollback fails too: a hot journal stays

    // With 0 no write to the database file succeeds at all; with 2 some pages already carry the
    // new key when the failure comes.
    QTest::newRow("first write") << 0 << false;
    QTest::newRow("midway") << 2 << false;
    QTest::newRow("midway, lasting") << 2 << true;
}

void TestCodecApi::rekeyWriteFailureKeepsOldKey()
{
    QFETCH(int, failAt);
    QFETCH(bool, lasting);
    QVERIFY(registerWrappingVfs(failingVfs, "failing"));
    const QString path = freshDirectory() + "/failing.db";
    QCOMPARE(makeDatabase(path, "old"), QString());
    {
        Connection db(path, SQLITE_OPEN_READWRITE, "vaultbase-failing");
        QCOMPARE(sqlite3_key(db, "old", 3), SQLITE_OK);
        // With room for four pages only, the rekey has to write pages out while it is still
        // running.
        QCOMPARE(exec(db, "PRAGMA cache_size = 4"), QString());
        // Makes sure that the old key works on this connection before the writes are made to fail.
        QCOMPARE(value(db, "SELECT count(*) FROM items"), QStringLiteral("300"));
        writesUntilFailure = failAt;
        // The disk's own error code reaches the caller unchanged.
        QCOMPARE(sqlite3_rekey(db, "new", 3), SQLITE_FULL);
        if (!lasting) {
            // Writing works again, so this same connection has to get the old pages back before it
            // can count them.
            writesUntilFailure = -1;
            QCOMPARE(value(db, "SELECT count(*) FROM items WHERE name LIKE 'a marker%'"), QStringLiteral("300"));
        }
    }
    // Set after the connection has closed: in the lasting row the close must fail to repair the
    // file too, so that the journal is left for the next connection.
    writesUntilFailure = -1;
    QCOMPARE(QFile::exists(path + "-journal"), lasting);
    // Runs while the journal may still be there. The new key must neither open the file nor use up
    // the journal that the old key needs below.
    QCOMPARE(rowCount(path, "new"), QStringLiteral("error: file is not a database"));
    Connection db(path);
    QCOMPARE(sqlite3_key(db, "old", 3), SQLITE_OK);
    // In the lasting row this first read plays the journal back. Counting by marker text, not just
    // rows, shows that the pages decrypt to their old content.
    QCOMPARE(value(db, "SELECT count(*) FROM items WHERE name LIKE 'a marker%'"), QStringLiteral("300"));
    QCOMPARE(value(db, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

// The state a page that fails to decrypt leaves (reported by the scheme
// through vaultbaseReportCodecError): the running statement fails with the scheme's
// code, and the next statement reads the database again.
void TestCodecApi::codecErrorStateEndsWithTheStatement()
{
    const QString path = freshDirectory() + "/error.db";
    QCOMPARE(makeDatabase(path, "key"), QString());
    Connection db(path);
    QCOMPARE(sqlite3_key(db, "key", 3), SQLITE_OK);
    // A cache of two pages makes the scan fetch pages all the time, so it soon meets the reported
    // error.
    QCOMPARE(exec(db, "PRAGMA cache_size = 2"), QString());
    sqlite3_stmt *statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "SELECT name FROM items", -1, &statement, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
    Codec *codec = vaultbaseGetCodec(db, "main");
    QVERIFY(codec != nullptr);
    // Does what a scheme does when a page cannot be decrypted, without having to damage the file.
    vaultbaseReportCodecError(codec->btree, SQLITE_CORRUPT);
    int rc = SQLITE_ROW;
    // Rows from a page already loaded may still come, so the loop runs until the statement yields
    // something other than a row.
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    QCOMPARE(rc, SQLITE_CORRUPT);
    // The error state lasts as long as the statement, so it has to end before the next query.
    sqlite3_finalize(statement);
    QCOMPARE(value(db, "SELECT count(*) FROM items WHERE name LIKE 'a marker%'"), QStringLiteral("300"));
    QCOMPARE(value(db, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

namespace {

// Every write to a file the engine opened without a name (its temporary
// files), as the bytes written.
QByteArray temporaryWrites;
// SQLite passes a null name when it opens a temporary file, so this picks just those.
WrappingVfs recordingVfs{{}, [](const char *name, int) { return name == nullptr; },
                         [](sqlite3_io_methods &methods) {
                             methods.xWrite = [](sqlite3_file *file, const void *buffer, int amount,
                                                 sqlite3_int64 offset) {
                                 // This VFS lies beneath the codec's shim, so these are the bytes
                                 // that would reach the disk.
                                 temporaryWrites.append(static_cast<const char *>(buffer), amount);
                                 return recordingVfs.original->xWrite(file, buffer, amount, offset);
                             };
                         },
                         {}, nullptr};

} // namespace

// PRAGMA temp_store = FILE on a keyed connection: statement journals, sorts
// and temporary tables stay in memory, so no clear page reaches a file.
void TestCodecApi::temporaryFilesStayInMemory()
{
    QVERIFY(registerWrappingVfs(recordingVfs, "recording"));

    const QString dir = freshDirectory();
    // Each part is meant to outgrow its two-page cache. hex(zeroblob(300)) adds 600 characters to
    // each of the 300 rows, about 180,000 in all. The UPDATE inside the transaction needs a
    // statement journal, the temporary table doubles itself, and the last query has to sort.
    const QString work = QStringLiteral(
        "PRAGMA temp_store = FILE; PRAGMA cache_size = 2; PRAGMA temp.cache_size = 2;"
        "UPDATE items SET name = name || ' ' || hex(zeroblob(300));"
        "BEGIN; UPDATE items SET name = name || ' again';"
        "CREATE TEMP TABLE copy AS SELECT * FROM items; INSERT INTO copy SELECT * FROM copy; COMMIT;"
        "SELECT DISTINCT name FROM items ORDER BY name || id");
    // The plain pass comes first as a control: if its writes did not hold the marker, the keyed
    // pass would prove nothing.
    for (const bool keyed : {false, true}) {
        const QString path = dir + (keyed ? "/keyed.db" : "/plain.db");
        QCOMPARE(makeDatabase(path, keyed ? "key" : QByteArray()), QString());
        // Drops what the previous pass recorded, before the new connection can open a temporary
        // file.
        temporaryWrites.clear();
        Connection db(path, SQLITE_OPEN_READWRITE, "vaultbase-recording");
        if (keyed)
            QCOMPARE(sqlite3_key(db, "key", 3), SQLITE_OK);
        QCOMPARE(exec(db, work), QString());
        // The plain connection shows that the work does spill into files.
        QCOMPARE(temporaryWrites.contains(marker), !keyed);
    }
}

// Lock waits retry in milliseconds, as the platform's usleep allows; without
// it the engine would sleep a whole second between retries.
void TestCodecApi::busyRetriesSleepMilliseconds()
{
    // The call returns the time it slept in milliseconds. Where only whole seconds are possible,
    // the 2 would be rounded up and 1000 returned.
    QCOMPARE(sqlite3_sleep(2), 2);
    const QString path = freshDirectory() + "/busy.db";
    QCOMPARE(makeDatabase(path, "key"), QString());
    Connection writer(path);
    Connection waiter(path);
    QCOMPARE(sqlite3_key(writer, "key", 3), SQLITE_OK);
    QCOMPARE(sqlite3_key(waiter, "key", 3), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // block nobody here.
    QCOMPARE(exec(writer, "BEGIN IMMEDIATE"), QString());
    sqlite3_busy_timeout(waiter, 30);
    // The waiter tries again for up to 30 ms and then gives up with the busy error.
    QCOMPARE(exec(waiter, "BEGIN IMMEDIATE"), QStringLiteral("database is locked"));
    QCOMPARE(exec(writer, "COMMIT"), QString());
    // With the lock released the same connection succeeds, so the timeout left nothing behind on
    // it.
    QCOMPARE(exec(waiter, "BEGIN IMMEDIATE; COMMIT"), QString());
}

void TestCodecApi::headerReads()
{
    const QString path = freshDirectory() + "/header.db";
    QCOMPARE(makeDatabase(path, "key"), QString());
    const QByteArray stored = fileBytes(path);
    Connection db(path);
    QCOMPARE(sqlite3_key(db, "key", 3), SQLITE_OK);
    QCOMPARE(value(db, "SELECT count(*) FROM items"), QStringLiteral("300"));
    // The reads below go straight to the shim's methods with odd offsets and lengths, the way the
    // engine asks for parts of page 1.
    sqlite3_file *file = databaseFile(db);
    QVERIFY(file != nullptr);

    QByteArray bytes(4096, 0);
    QCOMPARE(file->pMethods->xRead(file, bytes.data(), 16, 0), SQLITE_OK);
    QCOMPARE(bytes.left(16), stored.left(16)); // the salt read: as stored
    // The whole 100-byte header is decrypted, and its first 16 bytes become the standard SQLite
    // text instead of what the file holds there.
    QCOMPARE(file->pMethods->xRead(file, bytes.data(), 100, 0), SQLITE_OK);
    QCOMPARE(bytes.left(16), QByteArray("SQLite format 3", 16));
    QCOMPARE(bytes.mid(16, 8), stored.mid(16, 8));
    // 24 bytes from file offset 4104, in the middle of page 2. The shim must decrypt the page and
    // cut the part out; line by line the result has to equal bytes 8 to 31 of a whole-page read.
    QCOMPARE(file->pMethods->xRead(file, bytes.data(), 24, 4096 + 8), SQLITE_OK); // part of page 2
    QVERIFY(bytes.left(24) != stored.mid(4096 + 8, 24));
    QByteArray page2(4096, 0);
    QCOMPARE(file->pMethods->xRead(file, page2.data(), 4096, 4096), SQLITE_OK);
    QCOMPARE(bytes.left(24), page2.mid(8, 24));
    // A read past the end is not decrypted; a part of a page past it reads as zeros.
    QCOMPARE(file->pMethods->xRead(file, bytes.data(), 4096, stored.size()), SQLITE_IOERR_SHORT_READ);
    // Filled with other bytes first, so the zeros found afterwards must have come from the read.
    bytes.fill('x');
    QCOMPARE(file->pMethods->xRead(file, bytes.data(), 16, stored.size() + 24), SQLITE_IOERR_SHORT_READ);
    QCOMPARE(bytes.left(16), QByteArray(16, 0));

    // The change counter (bytes 24 to 27) as another connection's commit left it,
    // not as page 1 was decrypted before.
    QCOMPARE(file->pMethods->xRead(file, bytes.data(), 16, 24), SQLITE_OK);
    const quint32 counter = qFromBigEndian<quint32>(bytes.constData());
    {
        Connection other(path);
        QCOMPARE(sqlite3_key(other, "key", 3), SQLITE_OK);
        QCOMPARE(exec(other, "INSERT INTO items (name) VALUES ('one more')"), QString());
    }
    // An answer from a page decrypted earlier would hide the other commit, and the engine would go
    // on using stale pages.
    QCOMPARE(file->pMethods->xRead(file, bytes.data(), 16, 24), SQLITE_OK);
    QCOMPARE(qFromBigEndian<quint32>(bytes.constData()), counter + 1);
    // The engine noticed the new counter and read the changed pages: 300 rows and the one added.
    QCOMPARE(value(db, "SELECT count(*) FROM items"), QStringLiteral("301"));
}

void TestCodecApi::fetchRefusesMapping()
{
    QVERIFY(registerWrappingVfs(mappingVfs, "mapping"));

    const QString dir = freshDirectory();
    // Both connections use the same VFS, so the key is the only difference between the two
    // results.
    Connection plain(dir + "/plain.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "vaultbase-mapping");
    Connection encrypted(dir + "/encrypted.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "vaultbase-mapping");
    QCOMPARE(sqlite3_key(encrypted, "key", 3), SQLITE_OK);
    for (sqlite3 *db : {plain.db, encrypted.db})
        QCOMPARE(exec(db, "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)"), QString());

    void *mapping = nullptr;
    sqlite3_file *file = databaseFile(plain);
    QCOMPARE(file->pMethods->xFetch(file, 0, 4096, &mapping), SQLITE_OK);
    QCOMPARE(mapping, static_cast<void *>(mappedBytes)); // forwarded
    file = databaseFile(encrypted);
    // Preset to the mapped address, so a null afterwards must have been written by the shim.
    mapping = mappedBytes;
    // Success with a null pointer is how a VFS says that it has no mapping. A real mapping would
    // show the engine the encrypted bytes, as nothing decrypts them on that way.
    QCOMPARE(file->pMethods->xFetch(file, 0, 4096, &mapping), SQLITE_OK);
    QCOMPARE(mapping, nullptr); // the engine reads through xRead instead
}

void TestCodecApi::hotJournalRollsBackEncrypted()
{
    const QString dir = freshDirectory();
    const QString path = dir + "/journal.db";
    QCOMPARE(makeDatabase(path, "key"), QString());
    {
        // A transaction whose changes spill into the file, cut off with its
        // journal: the copy is what a crash leaves behind.
        Connection db(path);
        QCOMPARE(sqlite3_key(db, "key", 3), SQLITE_OK);
        // With two pages of cache, changed pages go to the file before any commit, so file and
        // journal both matter for getting back.
        QCOMPARE(exec(db, "PRAGMA cache_size = 2; BEGIN; UPDATE items SET name = 'changed';"
                          "DELETE FROM items WHERE id > 10"),
                 QString());
        // All copying happens while the transaction is open: closing the connection would roll it
        // back and remove the journal.
        const QByteArray journal = fileBytes(path + "-journal");
        // More than one page size, so the journal holds page contents and not just its header.
        QVERIFY(journal.size() > 4096);
        QVERIFY(!journal.contains(marker));
        QVERIFY(QFile::copy(path, dir + "/copy.db"));
        // SQLite looks for a journal under the database name plus "-journal", so the copy has to
        // follow that pattern.
        QVERIFY(QFile::copy(path + "-journal", dir + "/copy.db-journal"));
    }
    // A wrong key, or none, never plays the journal back: not a byte changes.
    const QString copyPath = dir + "/copy.db";
    const QByteArray stored = fileBytes(copyPath);
    const QByteArray journal = fileBytes(copyPath + "-journal");
    for (const QByteArray &key : {QByteArray("wrong"), QByteArray()}) {
        Connection db(copyPath);
        if (!key.isEmpty())
            QCOMPARE(sqlite3_key(db, key.constData(), key.size()), SQLITE_OK);
        QCOMPARE(value(db, "SELECT count(*) FROM items"), QStringLiteral("error: file is not a database"));
        // Not a locking or input error: the file is judged not to be a database before the journal
        // is touched.
        QCOMPARE(sqlite3_extended_errcode(db), SQLITE_NOTADB);
    }
    QCOMPARE(fileBytes(copyPath), stored);
    QCOMPARE(fileBytes(copyPath + "-journal"), journal);

    Connection copy(copyPath);
    QCOMPARE(sqlite3_key(copy, "key", 3), SQLITE_OK);
    QCOMPARE(value(copy, "SELECT count(*) FROM items WHERE name LIKE 'a marker%'"), QStringLiteral("300"));
    QCOMPARE(value(copy, "PRAGMA integrity_check"), QStringLiteral("ok"));
    // The journal is removed once it has been played back, which shows that it was used and not
    // ignored.
    QVERIFY(!QFile::exists(dir + "/copy.db-journal"));
}

void TestCodecApi::legacyWalForm()
{
    const QString dir = freshDirectory();
    const QString path = dir + "/legacywal.db";
    {
        // The URI parameters count only together with "cipher".
        Connection db("file:" + path + "?cipher=aes256cbc&mc_legacy_wal=1");
        QCOMPARE(sqlite3_key(db, "key", 3), SQLITE_OK);
        QCOMPARE(value(db, "PRAGMA journal_mode = WAL"), QStringLiteral("wal"));
        QCOMPARE(exec(db, QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT);"
                                         "INSERT INTO items (name) SELECT '%1 ' || value FROM generate_series(1, 300);"
                                         "UPDATE items SET name = name || '!' WHERE id < 50")
                              .arg(QLatin1String(marker))),
                 QString());
        // The shim encrypts the frame data itself; the engine's checksums cover
        // the plaintext.
        QVERIFY(!fileBytes(path + "-wal").contains(marker));
        // Copied while the connection is open, because the last one to close writes the log into
        // the database and removes it. The index file "-shm" is left out, so whoever opens a copy
        // has to rebuild it from the log.
        QVERIFY(QFile::copy(path, dir + "/copy.db"));
        QVERIFY(QFile::copy(path + "-wal", dir + "/copy.db-wal"));
        // A second pair of copies, as the first check closes its connection and with that folds
        // its log into the database.
        QVERIFY(QFile::copy(path, dir + "/current.db"));
        QVERIFY(QFile::copy(path + "-wal", dir + "/current.db-wal"));
        QCOMPARE(value(db, "SELECT count(*) FROM items WHERE name LIKE '%!'"), QStringLiteral("49"));
    }
    // Recovery decrypts whole frames to check them.
    {
        Connection copy("file:" + dir + "/copy.db?cipher=aes256cbc&mc_legacy_wal=1");
        QCOMPARE(sqlite3_key(copy, "key", 3), SQLITE_OK);
        // The 49 changed rows have ids 1 to 49; finding them all shows that the log was read to
        // its end.
        QCOMPARE(value(copy, "SELECT count(*) FROM items WHERE name LIKE '%!'"), QStringLiteral("49"));
        QCOMPARE(value(copy, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }
    // Opened without the option, the log is still read in the form its frames
    // were written, and nothing of it is lost.
    Connection current(dir + "/current.db");
    QCOMPARE(sqlite3_key(current, "key", 3), SQLITE_OK);
    QCOMPARE(value(current, "SELECT count(*) FROM items WHERE name LIKE '%!'"), QStringLiteral("49"));
    QCOMPARE(value(current, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

void TestCodecApi::reinitialisesAfterShutdown()
{
    // SQLite requires all connections to be closed first. The tests keep theirs in local scope, so
    // none is left at this point.
    QCOMPARE(sqlite3_shutdown(), SQLITE_OK);
    QCOMPARE(sqlite3_initialize(), SQLITE_OK);
    // The codec's shim has to become the default again by itself; otherwise later connections
    // would write plain files.
    QCOMPARE(QString::fromUtf8(sqlite3_vfs_find(nullptr)->zName), QStringLiteral("vaultbase-unix"));
    // fetchRefusesMapping registered this one. It does not come back with the restart, so whoever
    // needs such a VFS must create it again.
    QVERIFY(sqlite3_vfs_find("vaultbase-mapping") == nullptr);
    const QString path = freshDirectory() + "/again.db";
    QCOMPARE(makeDatabase(path, "key"), QString());
    // Checks the bytes on disk as well, since a database that was never encrypted could also give
    // the right row count.
    QVERIFY(!fileBytes(path).contains(marker));
    QCOMPARE(rowCount(path, "key"), QStringLiteral("300"));
}

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TestCodecApi)
#include "tst_codec.moc"
