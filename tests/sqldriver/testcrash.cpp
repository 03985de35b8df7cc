#include "testcrash.h"

#include "driverfixture.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace DriverFixture;

namespace {

// As crashwriter.cpp writes them.
constexpr int rowsPerTransaction = 12;
constexpr int setupTransactions = 4;
const QString oldKey = QStringLiteral("old key");
const QString newKey = QStringLiteral("new key");

struct Writer
{
    int lastCommitted = 0; // the last "committed k" printed
    bool rekeyed = false;  // "rekeyed" printed
    bool died = false;     // ended at the chosen point
};

// Runs crashwriter to the end of its process.
Writer runWriter(const QStringList &arguments)
{
    Writer writer;
    QProcess process;
    process.start(qEnvironmentVariable("TESSARIN_BUILD_BIN") + "/crashwriter", arguments);
    if (!process.waitForFinished(60000)) {
        qWarning() << "crashwriter did not end";
        return writer;
    }
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("committed "))
            writer.lastCommitted = line.mid(10).toInt();
        else if (line == "rekeyed")
            writer.rekeyed = true;
    }
    writer.died = (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 3)
        || process.exitStatus() == QProcess::CrashExit;
    // A failed assertion or step of the writer is no crash of ours.
    const QByteArray errors = process.readAllStandardError();
    if (!errors.isEmpty()) {
        qWarning().noquote() << errors;
        writer.died = false;
    }
    return writer;
}

// A cipher scheme as the writer's URI, the driver's options and the
// independent decoder select it; the salted schemes with a quick key
// derivation.
struct Scheme
{
    QString uri;     // the URI value of "cipher" and any further parameters
    QString options; // the driver's connect options
    QString decoder; // the decoder script in tests/sqldriver
    QStringList decoderArguments; // its scheme name and, after the files, its options
};

Scheme schemeOf(const QString &cipher)
{
    if (cipher == "chacha20")
        return {"chacha20&kdf_iter=1000", "QSQLITE_USE_CIPHER=chacha20;CHACHA20_KDF_ITER=1000", "decode_schemes.py",
                {"chacha20", "kdf_iter=1000"}};
    if (cipher == "sqlcipher-v4")
        return {"sqlcipher&legacy=4&kdf_iter=1000",
                "QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_LEGACY=4;SQLCIPHER_KDF_ITER=1000", "decode_schemes.py",
                {"sqlcipher", "legacy=4", "kdf_iter=1000"}};
    return {cipher, "QSQLITE_USE_CIPHER=" + cipher, "decode_aescbc.py", {cipher}};
}

QString databaseName(const QString &path, const Scheme &scheme, const QString &journal)
{
    if (journal == "legacywal")
        return "file:" + path + "?cipher=" + scheme.uri + "&mc_legacy_wal=1";
    return path;
}

QString connectOptionsFor(const Scheme &scheme, const QString &journal)
{
    return journal == "legacywal" ? scheme.options + ";QSQLITE_OPEN_URI" : scheme.options;
}

// The database, its journal and its WAL as they lie on disk.
QList<QByteArray> filesOf(const QString &path)
{
    return {fileBytes(path), fileBytes(path + "-journal"), fileBytes(path + "-wal")};
}

// A key that does not open the database: "Invalid password.", and not one
// byte of the files left behind is changed.
void verifyRefused(const QString &name, const QString &path, const QString &options, const QString &password)
{
    const QList<QByteArray> before = filesOf(path);
    {
        QSqlDatabase db = addConnection(name, options, password);
        QVERIFY(!db.open());
        QCOMPARE(db.lastError().driverText(), QStringLiteral("Invalid password."));
        QCOMPARE(db.lastError().nativeErrorCode(), QStringLiteral("26"));
    }
    removeConnections();
    QVERIFY(filesOf(path) == before);
}

// Opens with the right key: integrity "ok" and the transactions 1 to n
// complete, n being lastCommitted or one more (a commit that became durable
// before its report); each transaction's rows bumped by the next one.
void verifyCommitted(const QString &name, const QString &options, const QString &password, int lastCommitted)
{
    QStringList integrity;
    QStringList counts;
    {
        QSqlDatabase db = addConnection(name, options, password);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        integrity = rows(db, "PRAGMA integrity_check");
        counts = rows(db, "SELECT txn, count(*), sum(bumped) FROM items GROUP BY txn ORDER BY txn");
        db.close();
    }
    removeConnections();
    QCOMPARE(integrity, QStringList{"ok"});
    const int found = counts.size();
    QVERIFY2(found == lastCommitted || found == lastCommitted + 1, qPrintable(counts.join(' ')));
    for (int k = 1; k <= found; ++k) {
        const int bumped = k < found ? rowsPerTransaction : 0;
        QCOMPARE(counts.at(k - 1), QStringLiteral("%1|%2|%3").arg(k).arg(rowsPerTransaction).arg(bumped));
    }
}

// The independent decoder reads the file the right key left behind (a
// journal that was never made hot may stay beside it, as the engine leaves it).
void verifyDecoded(const QString &path, const Scheme &scheme, const QString &password)
{
    const QString plain = path + ".plain";
    const QString script = qEnvironmentVariable("TESSARIN_SOURCE_DIR") + "/tests/sqldriver/" + scheme.decoder;
    QVERIFY(!QFile::exists(path + "-wal"));
    QVERIFY(!runTool("python3", QStringList{script, scheme.decoderArguments.first(), password, path, plain}
                                    + scheme.decoderArguments.mid(1))
                 .isNull());
    QCOMPARE(runTool("sqlite3", {"-batch", plain, "PRAGMA integrity_check"}).trimmed(), QByteArray("ok"));
    QVERIFY(runTool("sqlite3", {"-batch", plain, "SELECT count(*) FROM items"}).trimmed().toInt()
            >= setupTransactions * rowsPerTransaction);
}

} // namespace

void TestCrash::cleanup()
{
    removeConnections();
}

void TestCrash::diesWhileWriting_data()
{
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("death");
    QTest::addColumn<int>("point"); // the write, sync, truncation or deletion it dies at
    QTest::addColumn<bool>("decode");  // the independent decoder reads the result

    const QStringList ciphers{"aes256cbc"};
    for (const QString &cipher : ciphers) {
        for (const char *pageSize : {"1024", "4096"}) {
            for (const char *journal : {"delete", "wal", "legacywal"}) {
                for (const char *death : {"exit", "kill"}) {
                    for (int point : {5, 60, 400}) {
                        QTest::addRow("%s %s %s %s %d", qPrintable(cipher), pageSize, journal, death, point)
                            << cipher << pageSize << journal << death << point << (point == 60);
                    }
                }
            }
        }
    }
    QTest::newRow("aes128cbc 4096 delete kill 44") << "aes128cbc" << "4096" << "delete" << "kill" << 44 << true;
    QTest::newRow("aes128cbc 4096 wal exit 44") << "aes128cbc" << "4096" << "wal" << "exit" << 44 << true;
    // The salted schemes (SQLCipher version 4 imposes its page size 4096).
    for (const char *journal : {"delete", "wal", "legacywal"}) {
        for (const char *death : {"exit", "kill"}) {
            QTest::addRow("chacha20 1024 %s %s 60", journal, death)
                << "chacha20" << "1024" << journal << death << 60 << true;
            QTest::addRow("sqlcipher-v4 4096 %s %s 60", journal, death)
                << "sqlcipher-v4" << "4096" << journal << death << 60 << true;
        }
    }
    QTest::newRow("chacha20 4096 wal kill 400") << "chacha20" << "4096" << "wal" << "kill" << 400 << false;
}

void TestCrash::diesWhileWriting()
{
    QFETCH(QString, cipher);
    QFETCH(QString, pageSize);
    QFETCH(QString, journal);
    QFETCH(QString, death);
    QFETCH(int, point);
    QFETCH(bool, decode);

    const Scheme scheme = schemeOf(cipher);
    const QString path = freshDirectory() + "/crash.db";
    const Writer writer = runWriter({path, scheme.uri, pageSize, journal, "write", death, QString::number(point)});
    QVERIFY(writer.died);
    QVERIFY(writer.lastCommitted >= setupTransactions);

    const QString name = databaseName(path, scheme, journal);
    const QString options = connectOptionsFor(scheme, journal);
    verifyRefused(name, path, options, "wrong key");
    verifyCommitted(name, options, oldKey, writer.lastCommitted);
    if (decode)
        verifyDecoded(path, scheme, oldKey);
}

void TestCrash::diesWhileRekeying_data()
{
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QString>("death");
    QTest::addColumn<int>("point");
    QTest::addColumn<bool>("decode");

    for (const char *pageSize : {"1024", "4096"}) {
        for (const char *death : {"exit", "kill"}) {
            for (int point : {0, 9, 25, 60, 200}) {
                QTest::addRow("aes256cbc %s %s %d", pageSize, death, point)
                    << "aes256cbc" << pageSize << death << point << (point == 25);
            }
        }
    }
    // A rekey that keeps a salted scheme draws a new salt, stored in page 1.
    for (const char *cipher : {"chacha20", "sqlcipher-v4"}) {
        for (int point : {0, 9, 25, 60}) {
            QTest::addRow("%s 4096 kill %d", cipher, point) << cipher << "4096" << "kill" << point << (point == 25);
        }
        QTest::addRow("%s 4096 exit 200", cipher) << cipher << "4096" << "exit" << 200 << true;
    }
}

// Tried first with the new key, then with the old one: exactly one of them
// opens, and all that was committed is there.
void TestCrash::diesWhileRekeying()
{
    QFETCH(QString, cipher);
    QFETCH(QString, pageSize);
    QFETCH(QString, death);
    QFETCH(int, point);
    QFETCH(bool, decode);

    const Scheme scheme = schemeOf(cipher);
    const QString path = freshDirectory() + "/rekey.db";
    const Writer writer = runWriter({path, scheme.uri, pageSize, "delete", "rekey", death, QString::number(point)});
    QVERIFY(writer.died || writer.rekeyed);
    QCOMPARE(writer.lastCommitted, setupTransactions);

    const QString options = connectOptionsFor(scheme, "delete");
    QString rightKey = oldKey;
    const QList<QByteArray> before = filesOf(path);
    QSqlError refusal;
    {
        QSqlDatabase db = addConnection(path, options, newKey);
        if (db.open())
            rightKey = newKey;
        refusal = db.lastError();
    }
    removeConnections();
    if (rightKey == oldKey) {
        QVERIFY(!writer.rekeyed);
        QCOMPARE(refusal.driverText(), QStringLiteral("Invalid password."));
        QVERIFY(filesOf(path) == before);
    }
    verifyRefused(path, path, options, rightKey == newKey ? oldKey : newKey);
    verifyCommitted(path, options, rightKey, setupTransactions);
    if (decode)
        verifyDecoded(path, scheme, rightKey);
}
