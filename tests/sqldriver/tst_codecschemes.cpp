// The salted and legacy page-cipher schemes ("chacha20", "sqlcipher", "rc4"):
// databases exchanged both ways with the sqlcipher command, files read back
// by the independent decoder decode_schemes.py, corrupt pages and wrong keys,
// and the page formats' edge cases recomputed from the primitives. The engine
// and the codec are compiled into this test; the driver is loaded as the
// client loads it.
#include "driverfixture.h"

#include "chacha20.h"
#include "poly1305.h"
#include "sqlite3.h"
#include "vaultbasecodec.h"
#include "vaultbasecodec_p.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QTest>

using namespace DriverFixture;

namespace {

const QString marker = QStringLiteral("a marker row nobody may read");
const int rowCount = 300;

// The rows every test database holds, computed here rather than read back.
QStringList expectedRows()
{
    QStringList result;
    for (int i = 1; i <= rowCount; ++i)
        result.append(QStringLiteral("%1|%2 %1").arg(i).arg(marker));
    return result;
}

// SQL that fills a new database with those rows; both engines understand it.
QString fillStatements()
{
    return QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT);"
                          "CREATE INDEX byName ON items (name);"
                          "CREATE TABLE other (v TEXT);"
                          "INSERT INTO other VALUES ('intact');"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                          " INSERT INTO items SELECT i, '%2 ' || i FROM n;")
        .arg(rowCount)
        .arg(marker);
}

const char *const readBack = "SELECT id, name FROM items ORDER BY id";

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString sqlcipherCommand()
{
    return QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
}

// Runs statements with the sqlcipher command after its key PRAGMA and the
// given settings; its output lines.
QStringList peer(const QString &path, const QString &keyPragma, const QString &settings, const QString &statements)
{
    const QString input = keyPragma + QLatin1Char('\n') + settings + QLatin1Char('\n') + statements + QLatin1Char('\n');
    return QString::fromUtf8(runTool(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), path}, input.toUtf8()))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A C connection of the engine compiled into this test.
struct Connection
{
    sqlite3 *db = nullptr;
    explicit Connection(const QString &uri)
    {
        sqlite3_open_v2(uri.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                        nullptr);
    }
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    operator sqlite3 *() const { return db; }

    void key(const QByteArray &password) { sqlite3_key(db, password.constData(), password.size()); }

    // "ok", or the extended result code and message of the first failure.
    QString exec(const QString &sql)
    {
        char *message = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
        const QString result = rc == SQLITE_OK
            ? QStringLiteral("ok")
            : QStringLiteral("%1 %2").arg(sqlite3_extended_errcode(db)).arg(QString::fromUtf8(message ? message : ""));
        sqlite3_free(message);
        return result;
    }

    // The first column of every row, or "<code> <message>".
    QStringList column(const QString &sql)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            return {QStringLiteral("%1 %2").arg(sqlite3_extended_errcode(db)).arg(QString::fromUtf8(sqlite3_errmsg(db)))};
        QStringList result;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            result.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
        if (rc != SQLITE_DONE)
            result = QStringList{QStringLiteral("%1 %2").arg(sqlite3_extended_errcode(db)).arg(QString::fromUtf8(sqlite3_errmsg(db)))};
        sqlite3_finalize(statement);
        return result;
    }
};

// URI parameters that select each scheme (and a quick key derivation, where
// the scheme has one) for the C-level tests.
QString schemeUri(const QString &path, const QString &scheme, const QString &more = QString())
{
    QString uri = QStringLiteral("file:%1?cipher=%2").arg(path, scheme);
    if (scheme == QLatin1String("chacha20"))
        uri += QStringLiteral("&kdf_iter=1000");
    else if (scheme == QLatin1String("sqlcipher-v4"))
        uri = QStringLiteral("file:%1?cipher=sqlcipher&legacy=4&kdf_iter=1000").arg(path);
    else if (scheme == QLatin1String("sqlcipher-v1"))
        uri = QStringLiteral("file:%1?cipher=sqlcipher&legacy=1").arg(path);
    return more.isEmpty() ? uri : uri + QLatin1Char('&') + more;
}

// A database of the scheme, keyed with password, filled with the rows.
QString makeDatabase(const QString &path, const QString &scheme, const QByteArray &password)
{
    Connection db(schemeUri(path, scheme));
    db.key(password);
    return db.exec(fillStatements());
}

// Flips the lowest bit of one stored byte of the file: its new contents, or
// nothing when the file could not be rewritten.
QByteArray flipStoredBit(const QString &path, int offset)
{
    QByteArray stored = fileBytes(path);
    stored[offset] = char(stored[offset] ^ 0x01);
    return writeBytes(path, stored) ? stored : QByteArray();
}

} // namespace

class TestCodecSchemes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { removeConnections(); }
    void sqlcipherPeer_data();
    void sqlcipherPeer();
    void legacyNeedsItsFullOptionSet();
    void legacyPageSize_data();
    void legacyPageSize();
    void independentDecoder_data();
    void independentDecoder();
    void corruptPage_data();
    void corruptPage();
    void failedPageEndsTheStatement_data();
    void failedPageEndsTheStatement();
    void failedPageLeavesTheOthersReadable_data() { failedPageEndsTheStatement_data(); }
    void failedPageLeavesTheOthersReadable();
    void wrongKey_data();
    void wrongKey();
    void crashRecovery_data();
    void crashRecovery();
    void chacha20Layout();
    void chacha20CounterWrap_data();
    void chacha20CounterWrap();
    void sqlcipherFailedPageStaysStored();
    void suppliedSalt();
    void rekeySalt_data();
    void rekeySalt();
    void driverRekeyKeepsScheme_data();
    void driverRekeyKeepsScheme();
    void plainDatabaseEncrypted_data();
    void plainDatabaseEncrypted();
};

void TestCodecSchemes::initTestCase()
{
    QCoreApplication::addLibraryPath(qEnvironmentVariable("TESSARIN_BUILD_BIN") + QStringLiteral("/lib"));
}

// ---- The sqlcipher command as the peer ------------------------------------

void TestCodecSchemes::sqlcipherPeer_data()
{
    QTest::addColumn<bool>("peerWrites");
    QTest::addColumn<QString>("options");       // the driver's connect options
    QTest::addColumn<QString>("password");      // the driver's password
    QTest::addColumn<QString>("keyPragma");     // the peer's key
    QTest::addColumn<QString>("peerSettings");  // the peer's PRAGMAs after the key

    const QString sha1 = QStringLiteral("SQLCIPHER_KDF_ALGORITHM=0;SQLCIPHER_HMAC_ALGORITHM=0");
    const QString v3 = QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_LEGACY=3;SQLCIPHER_LEGACY_PAGE_SIZE=1024;"
                                      "SQLCIPHER_KDF_ITER=64000;SQLCIPHER_HMAC_USE=1;")
        + sha1;
    const QString v2 = QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_LEGACY=2;SQLCIPHER_LEGACY_PAGE_SIZE=1024;"
                                      "SQLCIPHER_KDF_ITER=4000;SQLCIPHER_HMAC_USE=1;")
        + sha1;
    const QString v1 = QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_LEGACY=1;SQLCIPHER_LEGACY_PAGE_SIZE=1024;"
                                      "SQLCIPHER_KDF_ITER=4000;SQLCIPHER_HMAC_USE=0;")
        + sha1;
    const QString v3Page4096 = QString(v3).replace(QStringLiteral("PAGE_SIZE=1024"), QStringLiteral("PAGE_SIZE=4096"));
    const QString rawHex = QStringLiteral("00112233445566778899aabbccddeeff0123456789abcdef0f1e2d3c4b5a6978");
    const QString rawKey = QStringLiteral("x'%1'").arg(rawHex);

    for (const bool peerWrites : {false, true}) {
        const char *const who = peerWrites ? "peer writes" : "peer reads";
        QTest::addRow("%s version 3", who) << peerWrites << v3 << "pass phrase" << "PRAGMA key = 'pass phrase';"
                                           << QString();
        QTest::addRow("%s version 2", who) << peerWrites << v2 << "pass phrase" << "PRAGMA key = 'pass phrase';"
                                           << "PRAGMA kdf_iter = 4000;";
        QTest::addRow("%s version 1 without HMAC", who)
            << peerWrites << v1 << "pass phrase" << "PRAGMA key = 'pass phrase';"
            << "PRAGMA kdf_iter = 4000; PRAGMA cipher_use_hmac = OFF;";
        QTest::addRow("%s raw key", who) << peerWrites << v3 << rawKey << QStringLiteral("PRAGMA key = \"%1\";").arg(rawKey)
                                         << QString();
        QTest::addRow("%s page size 4096", who) << peerWrites << v3Page4096 << "pass phrase"
                                                << "PRAGMA key = 'pass phrase';" << "PRAGMA cipher_page_size = 4096;";
    }
}

void TestCodecSchemes::sqlcipherPeer()
{
    QFETCH(bool, peerWrites);
    QFETCH(QString, options);
    QFETCH(QString, password);
    QFETCH(QString, keyPragma);
    QFETCH(QString, peerSettings);
    if (sqlcipherCommand().isEmpty())
        QSKIP("the sqlcipher command is not installed");

    const QString path = freshDirectory() + QStringLiteral("/peer.db");
    if (peerWrites) {
        const QStringList output = peer(path, keyPragma, peerSettings, fillStatements());
        QVERIFY2(output.isEmpty(), qPrintable(output.join(QLatin1Char('\n'))));
        QSqlDatabase db = addConnection(path, options, password);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QCOMPARE(rows(db, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        QCOMPARE(rows(db, QString::fromLatin1(readBack)), expectedRows());
    } else {
        {
            QSqlDatabase db = addConnection(path, options, password);
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QVERIFY(run(db, fillStatements().split(QLatin1Char(';'), Qt::SkipEmptyParts)));
            db.close();
        }
        const QByteArray stored = fileBytes(path);
        QVERIFY(!stored.startsWith("SQLite format 3"));
        QVERIFY(!stored.contains(marker.toUtf8()));
        const QStringList output = peer(path, keyPragma, peerSettings,
                                        QStringLiteral("PRAGMA integrity_check; %1;").arg(QLatin1String(readBack)));
        QCOMPARE(output, QStringList{QStringLiteral("ok")} + expectedRows());
    }
    // The page size the format uses.
    const int pageSize = options.contains(QLatin1String("PAGE_SIZE=4096")) ? 4096 : 1024;
    QCOMPARE(fileBytes(path).size() % pageSize, 0);
}

// The driver passes every parameter after "legacy": a version's other values
// must be given as options too, or the defaults replace them.
void TestCodecSchemes::legacyNeedsItsFullOptionSet()
{
    if (sqlcipherCommand().isEmpty())
        QSKIP("the sqlcipher command is not installed");
    const QString path = freshDirectory() + QStringLiteral("/peer.db");
    QVERIFY(peer(path, QStringLiteral("PRAGMA key = 'pass phrase';"), QString(), fillStatements()).isEmpty());
    QSqlDatabase db = addConnection(path, QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_LEGACY=3"),
                                    QStringLiteral("pass phrase"));
    QVERIFY(!db.open());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Invalid password."));
}

void TestCodecSchemes::legacyPageSize_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("more");  // further URI parameters
    QTest::addColumn<int>("asked");     // by PRAGMA page_size on the new file
    QTest::addColumn<int>("pageSize");  // the page size the same options open again
    QTest::addColumn<QString>("name");  // the scheme's name
    QTest::newRow("chacha20 legacy, 1024 refused") << "chacha20" << "legacy=1" << 1024 << 4096 << "chacha20";
    QTest::newRow("chacha20 legacy, its own 4096") << "chacha20" << "legacy=1" << 4096 << 4096 << "chacha20";
    QTest::newRow("sqlcipher version 1, 4096 refused") << "sqlcipher-v1" << "" << 4096 << 1024 << "sqlcipher";
    QTest::newRow("rc4 without a page size, 1024 refused") << "rc4" << "" << 1024 << 4096 << "rc4";
    QTest::newRow("rc4 with its page size 1024") << "rc4" << "legacy_page_size=1024" << 1024 << 1024 << "rc4";
    QTest::newRow("chacha20 current form, 1024 kept") << "chacha20" << "" << 1024 << 1024 << "chacha20";
}

// A legacy form imposes its page size each time the file is keyed (none of
// its header bytes stay in the clear): another page size on a new file is
// refused, so the same options always open the file again.
void TestCodecSchemes::legacyPageSize()
{
    QFETCH(QString, scheme);
    QFETCH(QString, more);
    QFETCH(int, asked);
    QFETCH(int, pageSize);
    QFETCH(QString, name);
    const QString path = freshDirectory() + QStringLiteral("/pagesize.db");
    {
        Connection db(schemeUri(path, scheme, more));
        db.key("secret");
        const QString result = db.exec(QStringLiteral("PRAGMA page_size = %1").arg(asked));
        if (asked == pageSize)
            QCOMPARE(result, QStringLiteral("ok"));
        else
            QCOMPARE(result, QStringLiteral("1 Page size %1 refused: the legacy form of cipher '%2' uses pages of %3 bytes.")
                                 .arg(asked).arg(name).arg(pageSize));
        QCOMPARE(db.exec(fillStatements()), QStringLiteral("ok"));
        QCOMPARE(db.column(QStringLiteral("PRAGMA page_size")), QStringList{QString::number(pageSize)});
    }
    QCOMPARE(fileBytes(path).size() % pageSize, 0);
    Connection again(schemeUri(path, scheme, more));
    again.key("secret");
    QCOMPARE(again.column(QStringLiteral("SELECT count(*) FROM items")), QStringList{QString::number(rowCount)});
    QCOMPARE(again.column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
}

// ---- The independent decoder --------------------------------------------------

void TestCodecSchemes::independentDecoder_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QStringList>("decoderOptions");

    const QString v4 = QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_LEGACY=4;SQLCIPHER_KDF_ITER=%1;");
    QTest::newRow("sqlcipher version 4 defaults") << v4.arg(256000) << "pass phrase" << "sqlcipher" << QStringList();
    QTest::newRow("sqlcipher page number most significant byte first")
        << v4.arg(1000) + "SQLCIPHER_HMAC_PGNO=2" << "pass phrase" << "sqlcipher"
        << QStringList{"kdf_iter=1000", "hmac_pgno=2"};
    QTest::newRow("sqlcipher page number order 0 reads as 1")
        << v4.arg(1000) + "SQLCIPHER_HMAC_PGNO=0" << "pass phrase" << "sqlcipher" << QStringList{"kdf_iter=1000"};
    QTest::newRow("sqlcipher salt mask 0") << v4.arg(1000) + "SQLCIPHER_HMAC_SALT_MASK=0" << "pass phrase"
                                           << "sqlcipher" << QStringList{"kdf_iter=1000", "hmac_salt_mask=0"};
    QTest::newRow("sqlcipher HMAC-SHA256, 48 reserved bytes")
        << v4.arg(1000) + "SQLCIPHER_HMAC_ALGORITHM=1;SQLCIPHER_KDF_ALGORITHM=1" << "pass phrase" << "sqlcipher"
        << QStringList{"kdf_iter=1000", "hmac_algorithm=1", "kdf_algorithm=1"};
    QTest::newRow("sqlcipher plaintext header 32")
        << v4.arg(1000) + "SQLCIPHER_PLAINTEXT_HEADER_SIZE=32" << "pass phrase" << "sqlcipher"
        << QStringList{"kdf_iter=1000", "plaintext_header_size=32", "salt=from-codec"};
    // 24 is no multiple of 16: no plaintext header, the salt is stored.
    QTest::newRow("sqlcipher plaintext header 24 counts as none")
        << v4.arg(1000) + "SQLCIPHER_PLAINTEXT_HEADER_SIZE=24" << "pass phrase" << "sqlcipher"
        << QStringList{"kdf_iter=1000"};
    QTest::newRow("sqlcipher raw key with salt")
        << v4.arg(1000) << "x'" + QString(64, QLatin1Char('a')) + "00112233445566778899AABBCCDDEEFF'" << "sqlcipher"
        << QStringList{"kdf_iter=1000"};
    QTest::newRow("chacha20") << "QSQLITE_USE_CIPHER=chacha20" << "pass phrase" << "chacha20" << QStringList();
    QTest::newRow("chacha20 legacy") << "QSQLITE_USE_CIPHER=chacha20;CHACHA20_LEGACY=1;CHACHA20_LEGACY_PAGE_SIZE=4096"
                                     << "pass phrase" << "chacha20" << QStringList{"legacy=1", "page_size=4096"};
    QTest::newRow("chacha20 raw key") << "QSQLITE_USE_CIPHER=chacha20" << "raw:" + QString(32, QLatin1Char('k'))
                                      << "chacha20" << QStringList();
    QTest::newRow("chacha20 raw hexadecimal key")
        << "QSQLITE_USE_CIPHER=chacha20" << "raw:" + QString(64, QLatin1Char('C')) << "chacha20" << QStringList();
    // Not raw keys: the prefix in capitals, a digit that is not hexadecimal.
    QTest::newRow("chacha20 RAW: is a password") << "QSQLITE_USE_CIPHER=chacha20;CHACHA20_KDF_ITER=1000"
                                                 << "RAW:" + QString(32, QLatin1Char('k')) << "chacha20"
                                                 << QStringList{"kdf_iter=1000"};
    QTest::newRow("chacha20 raw: with a non-hexadecimal digit")
        << "QSQLITE_USE_CIPHER=chacha20;CHACHA20_KDF_ITER=1000" << "raw:" + QString(63, QLatin1Char('c')) + "g"
        << "chacha20" << QStringList{"kdf_iter=1000"};
    QTest::newRow("rc4") << "QSQLITE_USE_CIPHER=rc4" << "pass phrase" << "rc4" << QStringList();
    QTest::newRow("rc4 page size 1024") << "QSQLITE_USE_CIPHER=rc4;RC4_LEGACY_PAGE_SIZE=1024" << "pass phrase"
                                        << "rc4" << QStringList{"page_size=1024"};
}

void TestCodecSchemes::independentDecoder()
{
    QFETCH(QString, options);
    QFETCH(QString, password);
    QFETCH(QString, scheme);
    QFETCH(QStringList, decoderOptions);
    const QString directory = freshDirectory();
    const QString encrypted = directory + QStringLiteral("/encrypted.db");
    const QString plain = directory + QStringLiteral("/plain.db");

    QString salt;
    {
        QSqlDatabase db = addConnection(encrypted, options, password);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QVERIFY(run(db, fillStatements().split(QLatin1Char(';'), Qt::SkipEmptyParts)));
        const QStringList saltRows = rows(db, QStringLiteral("SELECT vaultbase_codec_data('cipher_salt')"));
        salt = saltRows.value(0);
        db.close();
    }
    const QByteArray stored = fileBytes(encrypted);
    QVERIFY(!stored.contains(marker.toUtf8()));
    if (scheme == QLatin1String("rc4")) {
        QCOMPARE(salt, QStringLiteral("NULL"));
        QVERIFY(!stored.startsWith("SQLite format 3"));
    } else if (decoderOptions.contains(QLatin1String("salt=from-codec"))) {
        // Plaintext header: the header stays readable, the salt is not stored.
        QVERIFY(stored.startsWith("SQLite format 3"));
        decoderOptions.replaceInStrings(QStringLiteral("salt=from-codec"), QStringLiteral("salt=") + salt);
    } else {
        // The salt function shows the salt stored at the start of the file.
        QCOMPARE(salt, QString::fromLatin1(stored.left(16).toHex().toUpper()));
    }

    const QString script = qEnvironmentVariable("TESSARIN_SOURCE_DIR") + QStringLiteral("/tests/sqldriver/decode_schemes.py");
    QVERIFY(!runTool(QStringLiteral("python3"), QStringList{script, scheme, password, encrypted, plain} + decoderOptions)
                  .isNull());
    QCOMPARE(runTool(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), plain, QStringLiteral("PRAGMA integrity_check")})
                 .trimmed(),
             QByteArray("ok"));
    QCOMPARE(QString::fromUtf8(runTool(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), plain, QString::fromLatin1(readBack)}))
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             expectedRows());
}

// ---- Corrupt pages and wrong keys ------------------------------------------------

void TestCodecSchemes::corruptPage_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("code");

    for (const char *scheme : {"chacha20", "sqlcipher-v4", "sqlcipher"}) {
        QTest::addRow("%s page 1", scheme) << scheme << 1 << SQLITE_NOTADB;
        QTest::addRow("%s data page", scheme) << scheme << 0 << SQLITE_CORRUPT;
    }
}

// A flipped byte is reported while the check is on (26 on page 1, 11 on any
// other page) and the connection reads intact pages afterwards; with the
// check off the codec passes the page on.
void TestCodecSchemes::corruptPage()
{
    QFETCH(QString, scheme);
    QFETCH(int, page);
    QFETCH(int, code);
    const QString path = freshDirectory() + QStringLiteral("/corrupt.db");
    QCOMPARE(makeDatabase(path, scheme, "secret"), QStringLiteral("ok"));

    int pageSize = 0;
    int rootPage = 0;
    {
        Connection db(schemeUri(path, scheme));
        db.key("secret");
        pageSize = db.column(QStringLiteral("PRAGMA page_size")).value(0).toInt();
        rootPage = db.column(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'items'")).value(0).toInt();
    }
    QVERIFY(pageSize >= 1024);
    const int target = page == 1 ? 1 : rootPage;
    QVERIFY(target > 1 || page == 1);
    QByteArray stored = fileBytes(path);
    stored[(target - 1) * pageSize + 200] = char(stored[(target - 1) * pageSize + 200] ^ 0x01);
    QVERIFY(writeBytes(path, stored));

    {
        Connection db(schemeUri(path, scheme));
        db.key("secret");
        const QStringList result = db.column(QStringLiteral("SELECT name FROM items WHERE id = 5"));
        QCOMPARE(result.value(0).section(QLatin1Char(' '), 0, 0).toInt(), code);
        if (page != 1) {
            // The next read of intact pages works, and the damaged page is
            // reported again rather than served from the cache.
            QCOMPARE(db.column(QStringLiteral("SELECT v FROM other")), QStringList{QStringLiteral("intact")});
            QCOMPARE(db.column(QStringLiteral("SELECT name FROM items WHERE id = 5")).value(0).section(QLatin1Char(' '), 0, 0).toInt(),
                     code);
        }
    }
    QCOMPARE(fileBytes(path), stored);
    if (page != 1) {
        Connection db(schemeUri(path, scheme, QStringLiteral("hmac_check=0")));
        db.key("secret");
        // The flipped bit lies in the body: the page decrypts (to other
        // content) and only the engine's own checks may notice.
        QCOMPARE(db.column(QStringLiteral("SELECT v FROM other")), QStringList{QStringLiteral("intact")});
        const QString count = db.column(QStringLiteral("SELECT count(*) FROM items")).value(0);
        QCOMPARE(count, QString::number(rowCount));
    }
}

void TestCodecSchemes::failedPageEndsTheStatement_data()
{
    QTest::addColumn<QString>("scheme");
    for (const char *scheme : {"chacha20", "sqlcipher-v4"})
        QTest::newRow(scheme) << scheme;
}

// A page that fails its tag or HMAC in the middle of a statement fails its
// read: the statement ends with code 11 after the rows it had returned, and
// the next statement reads the intact pages again.
void TestCodecSchemes::failedPageEndsTheStatement()
{
    QFETCH(QString, scheme);
    const QString path = freshDirectory() + QStringLiteral("/failing.db");
    QCOMPARE(makeDatabase(path, scheme, "secret"), QStringLiteral("ok"));
    int pageSize = 0;
    {
        Connection db(schemeUri(path, scheme));
        db.key("secret");
        // The second row's overflow pages are the last pages of the file.
        QCOMPARE(db.exec(QStringLiteral("CREATE TABLE blobs (id INTEGER PRIMARY KEY, v BLOB);"
                                        "INSERT INTO blobs VALUES (1, randomblob(100)), (2, randomblob(20000))")),
                 QStringLiteral("ok"));
        pageSize = db.column(QStringLiteral("PRAGMA page_size")).value(0).toInt();
    }
    const qint64 size = QFileInfo(path).size();
    QVERIFY(pageSize >= 1024 && size > 4 * pageSize);
    const QByteArray stored = flipStoredBit(path, int(size) - pageSize + 300);

    Connection db(schemeUri(path, scheme));
    db.key("secret");
    sqlite3_stmt *statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "SELECT id, v FROM blobs ORDER BY id", -1, &statement, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(statement, 0), 1);
    QCOMPARE(sqlite3_step(statement), SQLITE_CORRUPT);
    sqlite3_finalize(statement);
    QCOMPARE(db.column(QStringLiteral("SELECT length(v) FROM blobs WHERE id = 1")), QStringList{QStringLiteral("100")});
    QCOMPARE(db.column(QStringLiteral("SELECT count(*) FROM items")), QStringList{QString::number(rowCount)});
    QCOMPARE(db.column(QStringLiteral("SELECT v FROM other")), QStringList{QStringLiteral("intact")});
    QCOMPARE(fileBytes(path), stored);
}

// One leaf page among a hundred fails its tag or HMAC: the pages the same
// statement reads after it still read, so the integrity check names that
// page alone.
void TestCodecSchemes::failedPageLeavesTheOthersReadable()
{
    QFETCH(QString, scheme);
    const QString path = freshDirectory() + QStringLiteral("/leaves.db");
    {
        Connection db(schemeUri(path, scheme));
        db.key("secret");
        QCOMPARE(db.exec(QStringLiteral("PRAGMA page_size = 4096; CREATE TABLE t (x TEXT);"
                                        "INSERT INTO t SELECT printf('%05d', value) || hex(randomblob(100))"
                                        " FROM generate_series(1, 2000)")),
                 QStringLiteral("ok"));
    }
    const int pageSize = 4096;
    const int pages = int(QFileInfo(path).size() / pageSize);
    QVERIFY(pages > 100);
    // Page 2 is the table's root, every later page one of its leaves.
    const int damaged = pages / 2;
    QVERIFY(!flipStoredBit(path, (damaged - 1) * pageSize + 300).isEmpty());

    Connection db(schemeUri(path, scheme));
    db.key("secret");
    // The page check reports first; the engine's scan of the table that
    // follows ends the statement at the damaged page.
    sqlite3_stmt *statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
    const QString report = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    QVERIFY2(report.contains(QStringLiteral("Page %1: unable to get the page. error code=11").arg(damaged)),
             qPrintable(report));
    QCOMPARE(report.count(QStringLiteral("unable to get the page")), 1);
    QCOMPARE(report.count(QLatin1Char('\n')), 1); // the database's heading and that line
}

void TestCodecSchemes::wrongKey_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("code");

    for (const char *scheme : {"chacha20", "sqlcipher-v4", "sqlcipher"})
        QTest::addRow("%s", scheme) << scheme << true << SQLITE_NOTADB;
    // Without the check a wrong key goes unnoticed by the scheme; the engine's
    // checks of page 1 decide.
    for (const char *scheme : {"chacha20", "sqlcipher-v4", "sqlcipher-v1", "rc4"})
        QTest::addRow("%s without check", scheme) << scheme << false << 0;
}

// A wrong key never opens the database, and nothing is written to it, also
// not by a write the caller tries.
void TestCodecSchemes::wrongKey()
{
    QFETCH(QString, scheme);
    QFETCH(bool, check);
    QFETCH(int, code);
    const QString path = freshDirectory() + QStringLiteral("/wrong.db");
    QCOMPARE(makeDatabase(path, scheme, "secret"), QStringLiteral("ok"));
    const QByteArray stored = fileBytes(path);
    {
        Connection db(schemeUri(path, scheme, check ? QString() : QStringLiteral("hmac_check=0")));
        db.key("guess");
        const QStringList result = db.column(QStringLiteral("SELECT count(*) FROM items"));
        QVERIFY2(result.value(0) != QString::number(rowCount), qPrintable(result.join(QLatin1Char(','))));
        if (code != 0)
            QCOMPARE(result.value(0).section(QLatin1Char(' '), 0, 0).toInt(), code);
        QVERIFY(db.exec(QStringLiteral("INSERT INTO items (name) VALUES ('x')")) != QLatin1String("ok"));
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE added (x)")) != QLatin1String("ok"));
    }
    QVERIFY(fileBytes(path) == stored);
    Connection db(schemeUri(path, scheme));
    db.key("secret");
    QCOMPARE(db.column(QStringLiteral("SELECT count(*) FROM items")), QStringList{QString::number(rowCount)});
}

void TestCodecSchemes::crashRecovery_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("wal");

    // chacha20 and SQLCipher version 4 have their crash tests with the
    // driver's (TestCrash).
    for (const char *scheme : {"sqlcipher", "rc4"}) {
        QTest::addRow("%s hot journal", scheme) << scheme << false;
        QTest::addRow("%s WAL", scheme) << scheme << true;
    }
}

// What a crash leaves behind (the file with its hot journal, or with its
// log) opens with the key: the journal rolls back the cut-off transaction,
// the log's committed frames are recovered.
void TestCodecSchemes::crashRecovery()
{
    QFETCH(QString, scheme);
    QFETCH(bool, wal);
    const QString directory = freshDirectory();
    const QString path = directory + QStringLiteral("/crash.db");
    const QString copy = directory + QStringLiteral("/copy.db");
    QCOMPARE(makeDatabase(path, scheme, "secret"), QStringLiteral("ok"));
    const QString side = wal ? QStringLiteral("-wal") : QStringLiteral("-journal");
    {
        Connection db(schemeUri(path, scheme));
        db.key("secret");
        if (wal) {
            QCOMPARE(db.column(QStringLiteral("PRAGMA journal_mode = WAL")), QStringList{QStringLiteral("wal")});
            QCOMPARE(db.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0; UPDATE items SET name = name || '!' WHERE id <= 100")),
                     QStringLiteral("ok"));
        } else {
            QCOMPARE(db.exec(QStringLiteral("PRAGMA cache_size = 2; BEGIN; UPDATE items SET name = 'changed';"
                                            "DELETE FROM items WHERE id > 10")),
                     QStringLiteral("ok"));
        }
        const QByteArray log = fileBytes(path + side);
        QVERIFY(log.size() > 4096);
        QVERIFY(!log.contains(marker.toUtf8()));
        QVERIFY(QFile::copy(path, copy));
        QVERIFY(QFile::copy(path + side, copy + side));
    }
    Connection db(schemeUri(copy, scheme));
    db.key("secret");
    QCOMPARE(db.column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    QCOMPARE(db.column(QStringLiteral("SELECT count(*) FROM items WHERE name LIKE 'a marker%'")),
             QStringList{QString::number(rowCount)});
    QCOMPARE(db.column(QStringLiteral("SELECT count(*) FROM items WHERE name LIKE '%!'")),
             QStringList{QString::number(wal ? 100 : 0)});
}

// ---- Format details --------------------------------------------------------------

// Page 1 shows its header bytes 16 to 23 with 32 reserved bytes; a rewritten
// page gets a new nonce block and tag.
void TestCodecSchemes::chacha20Layout()
{
    const QString path = freshDirectory() + QStringLiteral("/layout.db");
    Connection db(schemeUri(path, QStringLiteral("chacha20")));
    db.key("secret");
    QCOMPARE(db.exec(QStringLiteral("CREATE TABLE t (v); INSERT INTO t VALUES (1)")), QStringLiteral("ok"));
    const QByteArray first = fileBytes(path);
    QCOMPARE(first.mid(16, 8).toHex(), QByteArray("1000010120402020"));
    QCOMPARE(db.exec(QStringLiteral("UPDATE t SET v = 2")), QStringLiteral("ok"));
    QCOMPARE(db.exec(QStringLiteral("UPDATE t SET v = 1")), QStringLiteral("ok"));
    const QByteArray second = fileBytes(path);
    // Page 2 holds the same content both times.
    QCOMPARE(second.size(), first.size());
    QVERIFY(first.mid(4096 + 4096 - 32, 32) != second.mid(4096 + 4096 - 32, 32));
    QVERIFY(first.mid(4096, 64) != second.mid(4096, 64));
    QCOMPARE(db.column(QStringLiteral("SELECT v FROM t")), QStringList{QStringLiteral("1")});
}

void TestCodecSchemes::chacha20CounterWrap_data()
{
    QTest::addColumn<quint32>("baseCounter");
    QTest::newRow("base counter 0xFFFFFFFF: body from block 0") << 0xFFFFFFFFu;
    QTest::newRow("body crosses the wrap") << 0xFFFFFFFCu;
    QTest::newRow("no wrap") << 0x12345678u;
}

// A stored page built here block by block from the keystream block function,
// with a nonce block that gives the base counter c: the body is encrypted
// from block c + 1 modulo 2^32.
void TestCodecSchemes::chacha20CounterWrap()
{
    QFETCH(quint32, baseCounter);
    const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(VAULTBASE_CIPHER_CHACHA20);
    QVERIFY(scheme);
    void *state = scheme->allocate(nullptr);
    QVERIFY(state);
    QByteArray key(32, 0);
    for (int i = 0; i < 32; ++i)
        key[i] = char(0x40 + i);
    const QByteArray password = "raw:" + key;
    scheme->generateKey(state, nullptr, reinterpret_cast<const unsigned char *>(password.constData()), password.size(), 0,
                        nullptr);

    const int pageSize = 1024;
    const int page = 2;
    QByteArray plainPage(pageSize, 0);
    for (int i = 0; i < pageSize - 32; ++i)
        plainPage[i] = char(i * 31 + 7);
    unsigned char nonceBlock[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0};
    const quint32 stored = baseCounter ^ quint32(page);
    for (int i = 0; i < 4; ++i)
        nonceBlock[12 + i] = static_cast<unsigned char>(stored >> (8 * i));
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    unsigned char oneTime[64];
    vaultbase_chacha20_block(keyBytes, nonceBlock, baseCounter, oneTime);
    QByteArray built(pageSize, 0);
    auto *out = reinterpret_cast<unsigned char *>(built.data());
    for (int offset = 0; offset < pageSize - 32; offset += 64) {
        unsigned char keystream[64];
        vaultbase_chacha20_block(oneTime + 32, nonceBlock, baseCounter + 1 + quint32(offset / 64), keystream);
        for (int i = 0; i < 64 && offset + i < pageSize - 32; ++i)
            out[offset + i] = static_cast<unsigned char>(plainPage[offset + i] ^ keystream[i]);
    }
    memcpy(out + pageSize - 32, nonceBlock, 16);
    vaultbase_poly1305(oneTime, out, size_t(pageSize - 16), out + pageSize - 16);

    QByteArray decrypted = built;
    QCOMPARE(scheme->decryptPage(state, page, reinterpret_cast<unsigned char *>(decrypted.data()), pageSize, 32, 1),
             SQLITE_OK);
    QCOMPARE(decrypted.left(pageSize - 32), plainPage.left(pageSize - 32));
    // The form rule: fewer than 32 reserved bytes is a corrupt page.
    QCOMPARE(scheme->decryptPage(state, page, reinterpret_cast<unsigned char *>(built.data()), pageSize, 16, 1),
             SQLITE_CORRUPT);
    QCOMPARE(scheme->encryptPage(state, page, reinterpret_cast<unsigned char *>(built.data()), pageSize, 16),
             SQLITE_CORRUPT);
    scheme->release(state);
}

// A page whose HMAC does not match is not decrypted: the buffer keeps the
// stored bytes. Without the check the same page decrypts.
void TestCodecSchemes::sqlcipherFailedPageStaysStored()
{
    const CipherSchemeDescriptor *scheme = vaultbaseCipherDescriptor(VAULTBASE_CIPHER_SQLCIPHER);
    QVERIFY(scheme);
    void *state = scheme->allocate(nullptr); // the built-in parameters: HMAC-SHA512, 80 bytes
    QVERIFY(state);
    QCOMPARE(scheme->getReserved(state), 80);
    const QByteArray rawKey = "x'" + QByteArray(64, '7') + "'";
    scheme->generateKey(state, nullptr, reinterpret_cast<const unsigned char *>(rawKey.constData()), rawKey.size(), 0,
                        nullptr);
    const int pageSize = 4096;
    QByteArray plainPage(pageSize, 0);
    for (int i = 0; i < pageSize - 80; ++i)
        plainPage[i] = char(i * 13 + 1);
    QByteArray stored = plainPage;
    QCOMPARE(scheme->encryptPage(state, 2, reinterpret_cast<unsigned char *>(stored.data()), pageSize, 80), SQLITE_OK);
    QVERIFY(stored.left(pageSize - 80) != plainPage.left(pageSize - 80));
    stored[100] = char(stored[100] ^ 0x10);

    QByteArray buffer = stored;
    QCOMPARE(scheme->decryptPage(state, 2, reinterpret_cast<unsigned char *>(buffer.data()), pageSize, 80, 1),
             SQLITE_CORRUPT);
    QCOMPARE(buffer, stored);
    QCOMPARE(scheme->decryptPage(state, 2, reinterpret_cast<unsigned char *>(buffer.data()), pageSize, 80, 0),
             SQLITE_OK);
    // CBC: the flipped ciphertext block garbles its own block and flips the
    // same bit of the next one; the rest decrypts as written.
    QCOMPARE(buffer.left(96), plainPage.left(96));
    QCOMPARE(char(buffer[116] ^ plainPage[116]), char(0x10));
    QCOMPARE(buffer.mid(117, pageSize - 80 - 117), plainPage.mid(117, pageSize - 80 - 117));
    scheme->release(state);
}

// A version 4 database with a plaintext header keeps no salt: it reopens
// with the salt supplied through "cipher_salt"; a new file ignores a
// supplied salt.
void TestCodecSchemes::suppliedSalt()
{
    const QString directory = freshDirectory();
    const QString path = directory + QStringLiteral("/header.db");
    const QString settings = QStringLiteral("cipher=sqlcipher&legacy=4&kdf_iter=1000&plaintext_header_size=32");
    const QString given = QStringLiteral("00112233445566778899aabbccddeeff");
    QString salt;
    {
        Connection db(QStringLiteral("file:%1?%2&cipher_salt=%3").arg(path, settings, given));
        db.key("secret");
        QCOMPARE(db.exec(fillStatements()), QStringLiteral("ok"));
        salt = db.column(QStringLiteral("SELECT vaultbase_codec_data('cipher_salt')")).value(0);
    }
    QCOMPARE(salt.size(), 32);
    QVERIFY(salt.compare(given, Qt::CaseInsensitive) != 0);
    QVERIFY(fileBytes(path).startsWith("SQLite format 3"));
    {
        Connection db(QStringLiteral("file:%1?%2").arg(path, settings));
        db.key("secret");
        QCOMPARE(db.column(QStringLiteral("SELECT count(*) FROM items")).value(0).section(QLatin1Char(' '), 0, 0).toInt(),
                 SQLITE_NOTADB);
    }
    Connection db(QStringLiteral("file:%1?%2&cipher_salt=%3").arg(path, settings, salt));
    db.key("secret");
    QCOMPARE(db.column(QStringLiteral("SELECT count(*) FROM items")), QStringList{QString::number(rowCount)});
}

void TestCodecSchemes::rekeySalt_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QByteArray>("newKey");
    QTest::addColumn<QString>("newSalt"); // empty: a new random salt

    const QByteArray saltHex = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    QTest::newRow("chacha20 password") << "chacha20" << QByteArray("new secret") << QString();
    QTest::newRow("chacha20 raw key with salt") << "chacha20" << "raw:" + QByteArray(32, 'k') + QByteArray::fromHex(saltHex)
                                                << QString::fromLatin1(saltHex);
    QTest::newRow("sqlcipher password") << "sqlcipher-v4" << QByteArray("new secret") << QString();
    QTest::newRow("sqlcipher raw key with salt") << "sqlcipher-v4" << "x'" + QByteArray(64, 'b') + saltHex + "'"
                                                 << QString::fromLatin1(saltHex);
}

// A rekey writes the database under a new salt: the one a raw key carries,
// else a random one.
void TestCodecSchemes::rekeySalt()
{
    QFETCH(QString, scheme);
    QFETCH(QByteArray, newKey);
    QFETCH(QString, newSalt);
    const QString path = freshDirectory() + QStringLiteral("/rekey.db");
    QCOMPARE(makeDatabase(path, scheme, "secret"), QStringLiteral("ok"));
    const QByteArray oldSalt = fileBytes(path).left(16);
    {
        Connection db(schemeUri(path, scheme));
        db.key("secret");
        QCOMPARE(sqlite3_rekey(db, newKey.constData(), newKey.size()), SQLITE_OK);
    }
    const QByteArray salt = fileBytes(path).left(16);
    QVERIFY(salt != oldSalt);
    if (!newSalt.isEmpty())
        QCOMPARE(QString::fromLatin1(salt.toHex()), newSalt);
    Connection db(schemeUri(path, scheme));
    db.key(newKey);
    QCOMPARE(db.column(QStringLiteral("SELECT count(*) FROM items")), QStringList{QString::number(rowCount)});
    QCOMPARE(db.column(QStringLiteral("SELECT lower(vaultbase_codec_data('cipher_salt'))")),
             QStringList{QString::fromLatin1(salt.toHex())});
}

void TestCodecSchemes::driverRekeyKeepsScheme_data()
{
    QTest::addColumn<QString>("options");
    QTest::newRow("chacha20") << QStringLiteral("QSQLITE_USE_CIPHER=chacha20;CHACHA20_KDF_ITER=1000");
    QTest::newRow("sqlcipher v4") << QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_LEGACY=4;SQLCIPHER_KDF_ITER=1000");
}

// The driver's key change keeps the database's scheme and parameters: the
// same options open it with the new password, under a newly drawn salt.
void TestCodecSchemes::driverRekeyKeepsScheme()
{
    QFETCH(QString, options);
    const QString path = freshDirectory() + QStringLiteral("/change.db");
    const QString saltQuery = QStringLiteral("SELECT lower(vaultbase_codec_data('cipher_salt'))");
    QStringList oldSalt;
    {
        QSqlDatabase db = addConnection(path, options, QStringLiteral("old"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QVERIFY(run(db, fillStatements().split(QLatin1Char(';'), Qt::SkipEmptyParts)));
        oldSalt = rows(db, saltQuery);
        db.close();
    }
    {
        QSqlDatabase db = addConnection(path, options + QStringLiteral(";QSQLITE_UPDATE_KEY=new"), QStringLiteral("old"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        db.close();
    }
    QSqlDatabase db = addConnection(path, options, QStringLiteral("new"));
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    QCOMPARE(rows(db, QString::fromLatin1(readBack)), expectedRows());
    const QStringList salt = rows(db, saltQuery);
    QCOMPARE(salt, QStringList{QString::fromLatin1(fileBytes(path).left(16).toHex())});
    QVERIFY(salt != oldSalt);
    db.close();
    QVERIFY(!addConnection(path, QString(), QStringLiteral("new")).open());
}

void TestCodecSchemes::plainDatabaseEncrypted_data()
{
    QTest::addColumn<QString>("scheme");
    for (const char *scheme : {"chacha20", "sqlcipher-v4", "sqlcipher", "rc4"})
        QTest::newRow(scheme) << scheme;
}

// A plain database keyed by a rekey is rewritten in the scheme, with the
// reserved bytes the scheme needs.
void TestCodecSchemes::plainDatabaseEncrypted()
{
    QFETCH(QString, scheme);
    const QString path = freshDirectory() + QStringLiteral("/plain.db");
    {
        Connection db(path);
        QCOMPARE(db.exec(fillStatements()), QStringLiteral("ok"));
    }
    {
        Connection db(schemeUri(path, scheme));
        QCOMPARE(sqlite3_rekey(db, "secret", 6), SQLITE_OK);
    }
    const QByteArray stored = fileBytes(path);
    QVERIFY(!stored.startsWith("SQLite format 3"));
    QVERIFY(!stored.contains(marker.toUtf8()));
    Connection db(schemeUri(path, scheme));
    db.key("secret");
    QCOMPARE(db.column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    QCOMPARE(db.column(QStringLiteral("SELECT count(*) FROM items")), QStringList{QString::number(rowCount)});
}

QTEST_GUILESS_MAIN(TestCodecSchemes)
#include "tst_codecschemes.moc"
