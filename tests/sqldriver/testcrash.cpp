#include "testcrash.h"

#include "driverfixture.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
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
    if (cipher == "sqlcipher")
        return {"sqlcipher&kdf_iter=1000", "QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_KDF_ITER=1000", QString(), {}};
    if (cipher == "rc4") // keeps no header byte in the clear: the page size is an option
        return {"rc4&legacy_page_size=1024", "QSQLITE_USE_CIPHER=rc4;RC4_LEGACY_PAGE_SIZE=1024", QString(), {}};
    if (cipher == "sqlcipher-v4")
        return {"sqlcipher&legacy=4&kdf_iter=1000",
                "QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_LEGACY=4;SQLCIPHER_KDF_ITER=1000", "decode_schemes.py",
                {"sqlcipher", "legacy=4", "kdf_iter=1000"}};
    return {cipher, "QSQLITE_USE_CIPHER=" + cipher, "decode_aescbc.py", {cipher}};
}

// The database as a reader opens it: "legacywal" with the URI option of the
// legacy WAL form, "nolock" with the engine taking no locks.
QString databaseName(const QString &path, const Scheme &scheme, const QString &journal)
{
    if (journal == "legacywal")
        return "file:" + path + "?cipher=" + scheme.uri + "&mc_legacy_wal=1";
    if (journal == "nolock")
        return "file:" + path + "?nolock=1";
    return path;
}

QString connectOptionsFor(const Scheme &scheme, const QString &journal)
{
    return journal == "legacywal" || journal == "nolock" ? scheme.options + ";QSQLITE_OPEN_URI" : scheme.options;
}

// The last frame of a WAL as a crash tears it: its header with the log's
// present salts (page 2, no commit) is written, its page is not, and random
// bytes stand there. It follows the frames of the log's present generation.
void tearLastFrame(const QString &walPath, int pageSize)
{
    QFile wal(walPath);
    QVERIFY(wal.open(QIODevice::ReadWrite));
    const QByteArray header = wal.read(32);
    QCOMPARE(header.size(), 32);
    const QByteArray salts = header.mid(16, 8);
    const qint64 frameSize = pageSize + 24;
    qint64 offset = 32;
    while (offset + frameSize <= wal.size() && wal.seek(offset) && wal.read(24).mid(8, 8) == salts)
        offset += frameSize;
    QByteArray frame(24, '\0');
    frame[3] = 2;
    frame.replace(8, 8, salts);
    QVector<quint32> noise(pageSize / 4);
    QRandomGenerator::global()->fillRange(noise.data(), noise.size());
    frame.append(reinterpret_cast<const char *>(noise.constData()), pageSize);
    QVERIFY(wal.seek(offset));
    QCOMPARE(wal.write(frame), frameSize);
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
    QTest::addColumn<QString>("reader"); // the journal form the reader opens with
    QTest::addColumn<bool>("torn");      // a torn last frame follows the WAL's frames

    const QStringList ciphers{"aes256cbc"};
    for (const QString &cipher : ciphers) {
        for (const char *pageSize : {"1024", "4096"}) {
            for (const char *journal : {"delete", "wal", "legacywal"}) {
                for (const char *death : {"exit", "kill"}) {
                    for (int point : {5, 60, 400}) {
                        QTest::addRow("%s %s %s %s %d", qPrintable(cipher), pageSize, journal, death, point)
                            << cipher << pageSize << journal << death << point << (point == 60) << journal
                            << false;
                    }
                }
            }
        }
    }
    QTest::newRow("aes128cbc 4096 delete kill 44")
        << "aes128cbc" << "4096" << "delete" << "kill" << 44 << true << "delete" << false;
    QTest::newRow("aes128cbc 4096 wal exit 44")
        << "aes128cbc" << "4096" << "wal" << "exit" << 44 << true << "wal" << false;
    // The salted schemes (SQLCipher version 4 imposes its page size 4096).
    for (const char *journal : {"delete", "wal", "legacywal"}) {
        for (const char *death : {"exit", "kill"}) {
            QTest::addRow("chacha20 1024 %s %s 60", journal, death)
                << "chacha20" << "1024" << journal << death << 60 << true << journal << false;
            QTest::addRow("sqlcipher-v4 4096 %s %s 60", journal, death)
                << "sqlcipher-v4" << "4096" << journal << death << 60 << true << journal << false;
        }
    }
    QTest::newRow("chacha20 4096 wal kill 400")
        << "chacha20" << "4096" << "wal" << "kill" << 400 << false << "wal" << false;

    // A hot journal found by a reader whose engine takes no locks: the key
    // is checked before the journal is played back.
    for (const char *cipher : {"aes128cbc", "aes256cbc", "chacha20", "sqlcipher", "sqlcipher-v4", "rc4"}) {
        const char *pageSize = QByteArray(cipher) == "sqlcipher-v4" ? "4096" : "1024";
        QTest::addRow("%s %s delete kill 60, read without locks", cipher, pageSize)
            << cipher << pageSize << "delete" << "kill" << 60 << false << "nolock" << false;
    }
    // The authenticated schemes in the legacy WAL form: a last frame that
    // fails its tag or HMAC ends the log as a wrong checksum does.
    for (const char *cipher : {"chacha20", "sqlcipher"}) {
        for (const char *pageSize : {"1024", "4096"}) {
            QTest::addRow("%s %s legacywal kill 60, torn last frame", cipher, pageSize)
                << cipher << pageSize << "legacywal" << "kill" << 60 << false << "legacywal" << true;
        }
    }
    // A WAL is read in the form it was written, whatever the reader's
    // "mc_legacy_wal" says.
    for (const char *cipher : {"aes256cbc", "chacha20", "sqlcipher-v4", "rc4"}) {
        const char *pageSize = QByteArray(cipher) == "sqlcipher-v4" ? "4096" : "1024";
        QTest::addRow("%s %s legacywal kill 60, read as current", cipher, pageSize)
            << cipher << pageSize << "legacywal" << "kill" << 60 << false << "wal" << false;
        QTest::addRow("%s %s wal kill 60, read as legacy", cipher, pageSize)
            << cipher << pageSize << "wal" << "kill" << 60 << false << "legacywal" << false;
    }
}

void TestCrash::diesWhileWriting()
{
    QFETCH(QString, cipher);
    QFETCH(QString, pageSize);
    QFETCH(QString, journal);
    QFETCH(QString, death);
    QFETCH(int, point);
    QFETCH(bool, decode);
    QFETCH(QString, reader);
    QFETCH(bool, torn);

    const Scheme scheme = schemeOf(cipher);
    const QString path = freshDirectory() + "/crash.db";
    const Writer writer = runWriter({path, scheme.uri, pageSize, journal, "write", death, QString::number(point)});
    QVERIFY(writer.died);
    QVERIFY(writer.lastCommitted >= setupTransactions);
    if (journal == "delete" && reader == "nolock")
        QVERIFY(QFile::exists(path + "-journal"));
    if (journal != "delete")
        QVERIFY(QFile::exists(path + "-wal"));
    if (torn)
        tearLastFrame(path + "-wal", pageSize.toInt());
    if (QTest::currentTestFailed())
        return;

    const QString name = databaseName(path, scheme, reader);
    const QString options = connectOptionsFor(scheme, reader);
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
    QTest::addColumn<QString>("point"); // as crashwriter takes it
    QTest::addColumn<bool>("newKeyFirst");
    QTest::addColumn<bool>("decode");

    for (const char *pageSize : {"1024", "4096"}) {
        for (const char *death : {"exit", "kill"}) {
            for (const char *point : {"0", "9", "25", "60", "200"}) {
                QTest::addRow("aes256cbc %s %s %s", pageSize, death, point)
                    << "aes256cbc" << pageSize << death << point << true << (QByteArray(point) == "25");
            }
        }
    }
    // A rekey that keeps a salted scheme draws a new salt, stored in page 1.
    for (const char *cipher : {"chacha20", "sqlcipher-v4"}) {
        for (const char *point : {"0", "9", "25", "60"}) {
            QTest::addRow("%s 4096 kill %s", cipher, point)
                << cipher << "4096" << "kill" << point << true << (QByteArray(point) == "25");
        }
        QTest::addRow("%s 4096 exit 200", cipher) << cipher << "4096" << "exit" << "200" << true << true;
    }
    // Died with page 1 under the new salt and the journal still there: right
    // after page 1, halfway through the pages, just before the journal's
    // deletion; the new key and the old key tried in both orders.
    for (const char *cipher : {"chacha20", "sqlcipher", "sqlcipher-v4"}) {
        for (const char *point : {"page1", "dbwrite:half", "delete:0"}) {
            for (const bool newKeyFirst : {true, false}) {
                QTest::addRow("%s 4096 kill %s, %s key first", cipher, point, newKeyFirst ? "new" : "old")
                    << cipher << "4096" << "kill" << point << newKeyFirst
                    << (QByteArray(cipher) != "sqlcipher" && !newKeyFirst);
            }
        }
    }
}

// Exactly one of the two keys opens, and all that was committed is there. A
// rekey that died before its journal was deleted never happened: the old key
// rolls it back, and the new key, tried before or after, changes nothing.
void TestCrash::diesWhileRekeying()
{
    QFETCH(QString, cipher);
    QFETCH(QString, pageSize);
    QFETCH(QString, death);
    QFETCH(QString, point);
    QFETCH(bool, newKeyFirst);
    QFETCH(bool, decode);

    const Scheme scheme = schemeOf(cipher);
    const QString path = freshDirectory() + "/rekey.db";
    const Writer writer = runWriter({path, scheme.uri, pageSize, "delete", "rekey", death, point});
    QVERIFY(writer.died || writer.rekeyed);
    QCOMPARE(writer.lastCommitted, setupTransactions);
    const bool diedUncommitted = point == "page1" || point.contains(':');
    if (diedUncommitted) {
        QVERIFY(writer.died && !writer.rekeyed);
        QVERIFY(QFile::exists(path + "-journal"));
    }

    const QString options = connectOptionsFor(scheme, "delete");
    QString rightKey = oldKey;
    if (newKeyFirst) {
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
        } else {
            QVERIFY(!diedUncommitted);
        }
        verifyRefused(path, path, options, rightKey == newKey ? oldKey : newKey);
        verifyCommitted(path, options, rightKey, setupTransactions);
    } else {
        verifyRefused(path, path, options, "wrong key");
        verifyCommitted(path, options, oldKey, setupTransactions);
        verifyRefused(path, path, options, newKey);
    }
    if (decode)
        verifyDecoded(path, scheme, rightKey);
}

void TestCrash::diesWhileEncrypting_data()
{
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("point");
    for (const char *cipher : {"aes256cbc", "chacha20", "sqlcipher-v4"}) {
        for (const char *point : {"page1", "dbwrite:half", "delete:0"})
            QTest::addRow("%s 4096 kill %s", cipher, point) << cipher << point;
    }
}

// A plain database whose encryption (a rekey without a key before it) died
// before the journal was deleted is still plain: the key is refused without
// a byte changed, and an open without a key rolls the encryption back.
void TestCrash::diesWhileEncrypting()
{
    QFETCH(QString, cipher);
    QFETCH(QString, point);

    const Scheme scheme = schemeOf(cipher);
    const QString path = freshDirectory() + "/plain.db";
    const Writer writer = runWriter({path, scheme.uri, "4096", "delete", "encrypt", "kill", point});
    QVERIFY(writer.died && !writer.rekeyed);
    QCOMPARE(writer.lastCommitted, setupTransactions);
    QVERIFY(QFile::exists(path + "-journal"));

    const QString options = connectOptionsFor(scheme, "delete");
    verifyRefused(path, path, options, oldKey);
    verifyCommitted(path, options, QString(), setupTransactions);
    QCOMPARE(fileBytes(path).left(16), QByteArray("SQLite format 3", 16));
    verifyRefused(path, path, options, oldKey);
}
