#include "testcodec.h"

#include "driverfixture.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

using namespace DriverFixture;

namespace {

const QByteArray marker = "a marker row nobody may read";
const QByteArray headerString("SQLite format 3", 16);

QStringList items(QSqlDatabase db)
{
    return rows(db, "SELECT id, name, hex(data) FROM items ORDER BY id");
}

// Writes `count` rows of marker text and bytes into a new table items; the
// rows as the table returns them, or empty on an error.
QStringList writeItems(QSqlDatabase db, int count)
{
    if (!run(db, {"CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, data BLOB)"}) || !db.transaction())
        return {};
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO items (name, data) VALUES (?, ?)");
    for (int i = 1; i <= count; ++i) {
        QByteArray data(40 + i % 50, 0);
        for (int k = 0; k < data.size(); ++k)
            data[k] = char((i * 7 + k * 13) & 0xff);
        insert.addBindValue(QStringLiteral("%1 %2").arg(QString::fromLatin1(marker)).arg(i));
        insert.addBindValue(data);
        if (!insert.exec())
            return {};
    }
    if (!db.commit())
        return {};
    return items(db);
}

// The rows of items in the file opened with these options and password;
// "<open failed: ...>" when it does not open.
QStringList itemsOf(const QString &path, const QString &options, const QString &password)
{
    QSqlDatabase db = addConnection(path, options, password);
    if (!db.open())
        return {QStringLiteral("<open failed: %1>").arg(db.lastError().text())};
    const QStringList result = items(db);
    db.close();
    return result;
}


void verifyWrongPassword(const QString &path, const QString &options, const QString &password)
{
    QSqlDatabase db = addConnection(path, options, password);
    QVERIFY(!db.open());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Invalid password."));
    QCOMPARE(db.lastError().nativeErrorCode(), QStringLiteral("26"));
    QCOMPARE(db.lastError().databaseText(), QStringLiteral("file is not a database"));
}

} // namespace

void TestCodec::cleanup()
{
    removeConnections();
}

void TestCodec::encryptedFileLayout_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("pageSize");     // set before the first write, or empty
    QTest::addColumn<QByteArray>("clearBytes"); // bytes 16 to 23 of page 1, hexadecimal
    QTest::addColumn<QString>("otherOptions"); // another cipher, which cannot read the file

    QTest::newRow("aes256cbc by default") << QString() << QString() << QByteArray("1000010100402020")
                                          << "QSQLITE_USE_CIPHER=aes128cbc";
    QTest::newRow("aes128cbc") << "QSQLITE_USE_CIPHER=AES128CBC" << QString() << QByteArray("1000010100402020")
                               << QString();
    QTest::newRow("1024-byte pages") << QString() << "1024" << QByteArray("0400010100402020")
                                     << "QSQLITE_USE_CIPHER=aes128cbc";
}

void TestCodec::encryptedFileLayout()
{
    QFETCH(QString, options);
    QFETCH(QString, pageSize);
    QFETCH(QByteArray, clearBytes);
    QFETCH(QString, otherOptions);

    const QString path = freshDirectory() + "/layout.db";
    QStringList expected;
    {
        QSqlDatabase db = addConnection(path, options, "secret");
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        if (!pageSize.isEmpty())
            QVERIFY(run(db, {"PRAGMA page_size = " + pageSize}));
        expected = writeItems(db, 300);
        QCOMPARE(expected.size(), 300);
        // Deleted content is overwritten, not left readable in free pages.
        QCOMPARE(rows(db, "PRAGMA secure_delete"), QStringList{"1"});
        db.close();
    }

    const QByteArray stored = fileBytes(path);
    QVERIFY(stored.size() > 4 * 4096);
    QVERIFY(!stored.startsWith(headerString));
    QVERIFY(!stored.contains(headerString));
    QCOMPARE(stored.mid(16, 8).toHex(), clearBytes);
    QVERIFY(!stored.contains(marker));

    QCOMPARE(itemsOf(path, options, "secret"), expected);
    verifyWrongPassword(path, options, "secreT");
    verifyWrongPassword(path, otherOptions, "secret");

    // Without a password the file opens, but reads as no database.
    QSqlDatabase db = addConnection(path, options);
    QVERIFY(db.open());
    QSqlQuery query(db);
    QVERIFY(!query.exec("SELECT count(*) FROM items"));
    QCOMPARE(query.lastError().databaseText(), QStringLiteral("file is not a database"));
}

void TestCodec::independentDecoder_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("pageSize");

    QTest::newRow("aes256cbc") << QString() << "aes256cbc" << QString();
    QTest::newRow("aes128cbc") << "QSQLITE_USE_CIPHER=aes128cbc" << "aes128cbc" << QString();
    QTest::newRow("aes256cbc, 1024-byte pages") << QString() << "aes256cbc" << "1024";
}

void TestCodec::independentDecoder()
{
    QFETCH(QString, options);
    QFETCH(QString, cipher);
    QFETCH(QString, pageSize);

    const QString dir = freshDirectory();
    const QString encrypted = dir + "/encrypted.db";
    const QString plain = dir + "/plain.db";
    const QString password = QStringLiteral("operator password");
    QStringList expected;
    {
        QSqlDatabase db = addConnection(encrypted, options, password);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        if (!pageSize.isEmpty())
            QVERIFY(run(db, {"PRAGMA page_size = " + pageSize}));
        expected = writeItems(db, 200);
        QVERIFY(run(db, {"DELETE FROM items WHERE id % 3 = 0", "CREATE INDEX byName ON items (name)"}));
        expected = items(db);
        db.close();
    }

    const QString script = qEnvironmentVariable("TESSARIN_SOURCE_DIR") + "/tests/sqldriver/decode_aescbc.py";
    QVERIFY(!runTool("python3", {script, cipher, password, encrypted, plain}).isNull());
    QVERIFY(fileBytes(plain).startsWith(headerString));
    QCOMPARE(runTool("sqlite3", {"-batch", plain, "PRAGMA integrity_check"}).trimmed(), QByteArray("ok"));
    const QByteArray decoded =
        runTool("sqlite3", {"-batch", plain, "SELECT id, name, hex(data) FROM items ORDER BY id"});
    QCOMPARE(QString::fromUtf8(decoded).split('\n', Qt::SkipEmptyParts), expected);
}

void TestCodec::keyChanges_data()
{
    QTest::addColumn<QString>("createOptions");
    QTest::addColumn<QString>("createPassword"); // empty: a plain database
    QTest::addColumn<QString>("changeOptions");
    QTest::addColumn<QString>("openOptions");
    QTest::addColumn<QString>("openPassword"); // empty: the result is plain

    QTest::newRow("change key") << QString() << "old" << "QSQLITE_UPDATE_KEY=new" << QString() << "new";
    QTest::newRow("remove key") << QString() << "old" << "QSQLITE_REMOVE_KEY" << QString() << QString();
    QTest::newRow("update to no key") << QString() << "old" << "QSQLITE_UPDATE_KEY" << QString() << QString();
    QTest::newRow("create key") << QString() << QString() << "QSQLITE_CREATE_KEY" << QString() << "new";
    // A rekey keeps the database's cipher: the options that opened it open it
    // under the new key.
    QTest::newRow("rekey keeps the cipher")
        << "QSQLITE_USE_CIPHER=aes128cbc" << "old" << "QSQLITE_USE_CIPHER=aes128cbc;QSQLITE_UPDATE_KEY=new"
        << "QSQLITE_USE_CIPHER=aes128cbc" << "new";
    QTest::newRow("rekey keeps the cipher's parameters")
        << "AES256CBC_LEGACY=1;QSQLITE_USE_CIPHER=aes256cbc" << "old"
        << "AES256CBC_LEGACY=1;QSQLITE_USE_CIPHER=aes256cbc;QSQLITE_UPDATE_KEY=new"
        << "AES256CBC_LEGACY=1;QSQLITE_USE_CIPHER=aes256cbc" << "new";
}

void TestCodec::keyChanges()
{
    QFETCH(QString, createOptions);
    QFETCH(QString, createPassword);
    QFETCH(QString, changeOptions);
    QFETCH(QString, openOptions);
    QFETCH(QString, openPassword);

    const QString path = freshDirectory() + "/change.db";
    QStringList expected;
    {
        QSqlDatabase db = addConnection(path, createOptions, createPassword);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        expected = writeItems(db, 500);
        QCOMPARE(expected.size(), 500);
        db.close();
    }
    {
        // CREATE_KEY takes the new password as the password.
        const QString password = createPassword.isEmpty() ? openPassword : createPassword;
        QSqlDatabase db = addConnection(path, changeOptions, password);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QCOMPARE(items(db), expected);
        db.close();
    }

    const QByteArray stored = fileBytes(path);
    QCOMPARE(stored.startsWith(headerString), openPassword.isEmpty());
    QCOMPARE(stored.contains(marker), openPassword.isEmpty());
    QCOMPARE(itemsOf(path, openOptions, openPassword), expected);
    if (!createPassword.isEmpty() && !openPassword.isEmpty())
        verifyWrongPassword(path, createOptions, createPassword);
    if (openOptions.contains("LEGACY=1")) // page 1 encrypted whole: no clear header bytes
        QVERIFY(stored.mid(16, 8) != QByteArray::fromHex("1000010100402020"));
    else if (!openOptions.isEmpty()) // the default cipher does not open it
        verifyWrongPassword(path, QString(), openPassword);
    if (openPassword.isEmpty())
        QCOMPARE(runTool("sqlite3", {"-batch", path, "PRAGMA integrity_check"}).trimmed(), QByteArray("ok"));
}

// QSQLITE_CREATE_KEY on a file that is already encrypted fails and leaves
// the file as it was, still open to its key.
void TestCodec::createKeyOnEncryptedFile()
{
    const QString path = freshDirectory() + "/encrypted.db";
    QStringList expected;
    {
        QSqlDatabase db = addConnection(path, QString(), "first");
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        expected = writeItems(db, 50);
        db.close();
    }
    const QByteArray stored = fileBytes(path);
    {
        QSqlDatabase db = addConnection(path, "QSQLITE_CREATE_KEY", "second");
        QVERIFY(!db.open());
        QCOMPARE(db.lastError().driverText(), QStringLiteral("Cannot create password. Maybe it is encrypted?"));
        QCOMPARE(db.lastError().nativeErrorCode(), QStringLiteral("26"));
    }
    QCOMPARE(fileBytes(path), stored);
    QCOMPARE(itemsOf(path, QString(), "first"), expected);
}

// A cipher name no scheme has chooses none: the file is written in the
// codec's default, aes256cbc, never left plain or refused.
void TestCodec::unknownCipherOption()
{
    const QString path = freshDirectory() + "/unknown.db";
    QStringList expected;
    {
        QSqlDatabase db = addConnection(path, "QSQLITE_USE_CIPHER=AES512CBC", "secret");
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        expected = writeItems(db, 20);
        QVERIFY(!expected.isEmpty());
        db.close();
    }
    QVERIFY(!fileBytes(path).startsWith(headerString));
    QCOMPARE(itemsOf(path, "QSQLITE_USE_CIPHER=aes256cbc", "secret"), expected);
    QVERIFY(itemsOf(path, "QSQLITE_USE_CIPHER=aes128cbc", "secret") != expected);
}

void TestCodec::walMode()
{
    const QString dir = freshDirectory();
    const QString path = dir + "/wal.db";
    QSqlDatabase writer = addConnection(path, QString(), "secret");
    QVERIFY2(writer.open(), qPrintable(writer.lastError().text()));
    QCOMPARE(rows(writer, "PRAGMA journal_mode = WAL"), QStringList{"wal"});
    const QStringList expected = writeItems(writer, 400);
    QCOMPARE(expected.size(), 400);

    // The log holds ciphertext only; the frames are not yet in the file.
    const QByteArray log = fileBytes(path + "-wal");
    QVERIFY(log.size() > 4 * 4096);
    QVERIFY(!log.contains(marker));
    QVERIFY(!fileBytes(path).contains(marker));
    QCOMPARE(itemsOf(path, QString(), "secret"), expected);

    // A crash leaves the file and its log: recovery checks the frames'
    // checksums over the ciphertext and reads them through the codec.
    QVERIFY(QFile::copy(path, dir + "/copy.db"));
    QVERIFY(QFile::copy(path + "-wal", dir + "/copy.db-wal"));
    QCOMPARE(itemsOf(dir + "/copy.db", QString(), "secret"), expected);

    // The key cannot change in WAL mode.
    {
        QSqlDatabase db = addConnection(path, "QSQLITE_UPDATE_KEY=new", "secret");
        QVERIFY(!db.open());
        QCOMPARE(db.lastError().driverText(), QStringLiteral("Cannot change password."));
        QCOMPARE(db.lastError().databaseText(), QStringLiteral("Rekey is not supported in WAL journal mode."));
    }

    // A checkpoint writes the pages into the file, encrypted again.
    QVERIFY(run(writer, {"UPDATE items SET name = name || ' again' WHERE id % 2 = 0",
                         "PRAGMA wal_checkpoint(TRUNCATE)"}));
    const QStringList changed = items(writer);
    writer.close();
    QVERIFY(!fileBytes(path).contains(marker));
    QCOMPARE(itemsOf(path, QString(), "secret"), changed);
}

void TestCodec::legacyForm_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("currentForm"); // the same scheme in the current form
    QTest::addColumn<QString>("pageSize");

    QTest::newRow("aes256cbc") << "QSQLITE_USE_CIPHER=aes256cbc;AES256CBC_LEGACY=1" << QString() << "4096";
    QTest::newRow("aes256cbc, 1024-byte pages")
        << "QSQLITE_USE_CIPHER=aes256cbc;AES256CBC_LEGACY=1;AES256CBC_LEGACY_PAGE_SIZE=1024" << QString() << "1024";
    QTest::newRow("aes128cbc, 1024-byte pages")
        << "QSQLITE_USE_CIPHER=aes128cbc;AES128CBC_LEGACY=1;AES128CBC_LEGACY_PAGE_SIZE=1024"
        << "QSQLITE_USE_CIPHER=aes128cbc" << "1024";
    // Not a power of two: no page size is imposed.
    QTest::newRow("aes256cbc, page size 1000")
        << "QSQLITE_USE_CIPHER=aes256cbc;AES256CBC_LEGACY=1;AES256CBC_LEGACY_PAGE_SIZE=1000" << QString() << "4096";
}

void TestCodec::legacyForm()
{
    QFETCH(QString, options);
    QFETCH(QString, currentForm);
    QFETCH(QString, pageSize);

    const QString path = freshDirectory() + "/legacy.db";
    QStringList expected;
    {
        QSqlDatabase db = addConnection(path, options, "secret");
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        expected = writeItems(db, 300);
        QCOMPARE(expected.size(), 300);
        QCOMPARE(rows(db, "PRAGMA page_size"), QStringList{pageSize});
        db.close();
    }
    // Page 1 is encrypted whole: not even the page size is readable.
    const QByteArray stored = fileBytes(path);
    QVERIFY(!stored.startsWith(headerString));
    QVERIFY(stored.mid(21, 3) != QByteArray("\x40\x20\x20"));
    QVERIFY(!stored.contains(marker));
    QCOMPARE(stored.size() % pageSize.toInt(), 0);

    QCOMPARE(itemsOf(path, options, "secret"), expected);
    // The current form decrypts a page 1 without a clear header whole, as the
    // legacy form does: the file reads there too, and its header gives the
    // page size.
    QCOMPARE(itemsOf(path, currentForm, "secret"), expected);
}
