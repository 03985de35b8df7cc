/*
 * Opens, keys, shares and closes databases through QSqlDatabase, then judges each step by what SQL
 * returns, by the bytes of the file and by the connection's last error. Many tests start from
 * makeDatabase, which closes its own connection so that the open under test meets a finished file.
 * The methods ending in _data supply the rows for the test of the same name, and verifyOpenError
 * holds the checks that failed opens share. The tests with a second connection also go back to the
 * first one, because a refusal must not harm a connection that already works.
 */
#include "testopen.h"

#include "driverfixture.h"

#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace DriverFixture;

namespace {

// A database with one row in items, encrypted with the password when one is given.
QString makeDatabase(const QString &dir, const QString &password = QString())
{
    // The name is fixed, so one directory serves one call: a second call would find the items
    // table already there, fail at CREATE TABLE and return the null string.
    const QString path = dir + QStringLiteral("/made.db");
    QSqlDatabase db = addConnection(path, QString(), password);
    // QVERIFY returns without a value and so does not fit a function that returns a string. A null
    // string reports the failure instead, and callers can test the path with isEmpty().
    if (!db.open() || !run(db, {"CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)",
                                "INSERT INTO items (name) VALUES ('kept')"}))
        return QString();
    db.close();
    return path;
}

// Compares a failed open's error with the expected driver text and code.
void verifyOpenError(QSqlDatabase db, const QString &driverText, const QString &code)
{
    // A check that fails in here marks the test as failed but returns only from this helper, so
    // the caller still runs on.
    QCOMPARE(db.lastError().driverText(), driverText);
    QCOMPARE(db.lastError().type(), QSqlError::ConnectionError);
    QCOMPARE(db.lastError().nativeErrorCode(), code);
    QVERIFY(!db.isOpen());
    QVERIFY(db.isOpenError());
    // The driver hands out its handle as a QVariant that keeps the type name sqlite3* even when
    // there is no connection. constData() points at the stored pointer, so one dereference reads
    // that pointer without needing SQLite's header; after a failed open it must be null.
    const QVariant handle = db.driver()->handle();
    QCOMPARE(handle.typeName(), "sqlite3*");
    QCOMPARE(*static_cast<void *const *>(handle.constData()), nullptr);
}

} // namespace

// Qt Test runs this after every test function and every data row, also when a check ended the test
// early, so no connection is carried over into the next row.
void TestOpen::cleanup()
{
    removeConnections();
}

void TestOpen::busyTimeout_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("timeout");
    QTest::newRow("default") << QString() << "5000";
    QTest::newRow("option") << "QSQLITE_BUSY_TIMEOUT=250" << "250";
    // SQLite takes a time-out of zero or less as no waiting and reports it as 0, so -1 does not
    // come back as -1.
    QTest::newRow("negative turns waiting off") << "QSQLITE_BUSY_TIMEOUT=-1" << "0";
}

void TestOpen::busyTimeout()
{
    QFETCH(QString, options);
    QFETCH(QString, timeout);
    QSqlDatabase db = openFresh(options);
    QVERIFY(db.isOpen());
    QCOMPARE(rows(db, "PRAGMA busy_timeout"), QStringList{timeout});
}

// The file must exist before the read-only open, so makeDatabase writes and closes it first.
// Reading has to work and only the insert may fail.
void TestOpen::readOnly()
{
    const QString path = makeDatabase(freshDirectory());
    QVERIFY(!path.isEmpty());
    QSqlDatabase db = addConnection(path, "QSQLITE_OPEN_READONLY");
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    QCOMPARE(rows(db, "SELECT name FROM items"), QStringList{"kept"});
    QSqlQuery query(db);
    QVERIFY(!query.exec("INSERT INTO items (name) VALUES ('no')"));
    // 8 is SQLITE_READONLY, which tells this refusal from other reasons for a failing insert, such
    // as a lock or a missing table.
    QCOMPARE(query.lastError().nativeErrorCode(), QStringLiteral("8"));
}

void TestOpen::uriFileName()
{
    const QString path = makeDatabase(freshDirectory());
    QVERIFY(!path.isEmpty());
    // The read-only mode comes from mode=ro in the name alone; the option only asks for the name
    // to be read as a URI. If the name were taken literally, the items table would not be found.
    QSqlDatabase db = addConnection("file:" + path + "?mode=ro", "QSQLITE_OPEN_URI");
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    QCOMPARE(rows(db, "SELECT name FROM items"), QStringList{"kept"});
    QSqlQuery query(db);
    QVERIFY(!query.exec("INSERT INTO items (name) VALUES ('no')"));
}

// A read-only open never creates a file. The test checks both the error, where 14 is
// SQLITE_CANTOPEN, and that nothing was left at the path.
void TestOpen::missingFileReadOnlyFails()
{
    const QString path = freshDirectory() + "/missing.db";
    QSqlDatabase db = addConnection(path, "QSQLITE_OPEN_READONLY");
    QVERIFY(!db.open());
    verifyOpenError(db, "Error opening database", "14");
    QCOMPARE(db.lastError().databaseText(), QStringLiteral("unable to open database file"));
    QVERIFY(!QFile::exists(path));

    // Without the option the file is created.
    db.setConnectOptions(QString());
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    QVERIFY(QFile::exists(path));
}

void TestOpen::keyActions_data()
{
    // stored: the file before the open: none, plain, or encrypted with "secret".
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("password");
    // This column and the next stay empty in rows whose open must succeed; keyActions picks its
    // branch by driverText alone.
    QTest::addColumn<QString>("driverText");
    QTest::addColumn<QString>("code");

    QTest::newRow("password on a new file") << "none" << QString() << "secret" << QString() << QString();
    QTest::newRow("password on a file") << "encrypted" << QString() << "secret" << QString() << QString();
    QTest::newRow("create key") << "plain" << "QSQLITE_CREATE_KEY" << "secret" << QString() << QString();
    // The password column holds the key the file has now, and the option carries the one that
    // replaces it.
    QTest::newRow("update key") << "encrypted" << "QSQLITE_UPDATE_KEY=new" << "secret" << QString() << QString();
    QTest::newRow("remove key") << "encrypted" << "QSQLITE_REMOVE_KEY" << "secret" << QString() << QString();
    // The read-only option makes this row telling: a key change attempted here would fail as in
    // the last two rows, so a successful open shows that both key options were passed over.
    QTest::newRow("key options without password open plainly")
        << "plain" << "QSQLITE_OPEN_READONLY;QSQLITE_UPDATE_KEY=new;QSQLITE_CREATE_KEY" << QString()
        << QString() << QString();
    // A rekey needs to write every page: on a read-only connection it fails,
    // and so does the open.
    QTest::newRow("failing rekey fails the open")
        << "encrypted" << "QSQLITE_OPEN_READONLY;QSQLITE_UPDATE_KEY=new" << "secret"
        << "Cannot change password." << "8";
    // The file is plain, so the password is to be put on it during the open. That writes to the
    // file as well and ends with the same code 8, but with a driver text of its own.
    QTest::newRow("failing create key fails the open")
        << "plain" << "QSQLITE_OPEN_READONLY;QSQLITE_CREATE_KEY" << "secret"
        << "Cannot create password. Maybe it is encrypted?" << "8";
}

void TestOpen::keyActions()
{
    QFETCH(QString, stored);
    QFETCH(QString, options);
    QFETCH(QString, password);
    QFETCH(QString, driverText);
    QFETCH(QString, code);

    const QString dir = freshDirectory();
    // For "none" only the path is made up and the open itself creates the file. Otherwise the file
    // is written first, with "secret" as its key or with no key at all.
    const QString path = stored == "none" ? dir + "/new.db"
                                          : makeDatabase(dir, stored == "encrypted" ? "secret" : QString());
    QVERIFY(!path.isEmpty());
    QSqlDatabase db = addConnection(path, options, password);
    const bool opened = db.open();
    if (driverText.isEmpty()) {
        QVERIFY2(opened, qPrintable(db.lastError().text()));
        // count(*) gives exactly one row even for the empty new file, so this checks that the
        // schema can be read with the key in use, not how many tables there are.
        QCOMPARE(rows(db, "SELECT count(*) FROM sqlite_master").size(), 1);
        return;
    }
    QVERIFY(!opened);
    verifyOpenError(db, driverText, code);
    QCOMPARE(db.lastError().databaseText(), QStringLiteral("attempt to write a readonly database"));
}

void TestOpen::notADatabaseIsInvalidPassword()
{
    const QString dir = freshDirectory();
    QFile garbage(dir + "/garbage.db");
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // The file must have content: SQLite takes an empty file for a new database and would open it.
    // 8192 bytes of 'x' have no valid header, whatever key is applied.
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();

    QSqlDatabase db = addConnection(garbage.fileName(), QString(), "secret");
    QVERIFY(!db.open());
    // 26 is SQLITE_NOTADB. With a key set, the engine cannot tell a wrong key from a file that was
    // never a database, so the driver reports both as an invalid password.
    verifyOpenError(db, "Invalid password.", "26");
    QCOMPARE(db.lastError().databaseText(), QStringLiteral("file is not a database"));

    // The same connection opens a database of that password afterwards.
    db.setDatabaseName(makeDatabase(dir, "secret"));
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    // The successful open must also clear the error flag that the failed one set.
    QVERIFY(!db.isOpenError());
    QCOMPARE(rows(db, "SELECT name FROM items"), QStringList{"kept"});
}

void TestOpen::lockedFileIsNoInvalidPassword()
{
    const QString path = makeDatabase(freshDirectory(), "secret");
    QVERIFY(!path.isEmpty());
    QSqlDatabase holder = addConnection(path, QString(), "secret");
    QVERIFY(holder.open());
    // An exclusive transaction keeps other connections from even reading the file, so the second
    // open cannot get far enough to test its key.
    QVERIFY(run(holder, {"BEGIN EXCLUSIVE", "INSERT INTO items (name) VALUES ('held')"}));

    // With no waiting the open fails at once; the default would first hold it up for five seconds.
    QSqlDatabase db = addConnection(path, "QSQLITE_BUSY_TIMEOUT=0", "secret");
    QVERIFY(!db.open());
    // 5 is SQLITE_BUSY. The key is right, so the driver text has to be the general one and not
    // "Invalid password.", which would send the user looking for another password.
    verifyOpenError(db, "Error opening database", "5");
    QCOMPARE(db.lastError().databaseText(), QStringLiteral("database is locked"));

    // Once the lock is gone the same connection opens with nothing else changed, which proves that
    // the key was right all along.
    QVERIFY(run(holder, {"COMMIT"}));
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
}

void TestOpen::keyNeverSharesACache_data()
{
    QTest::addColumn<QString>("state");     // what the first connection is doing
    QTest::addColumn<QString>("options");   // the second connection's
    QTest::addColumn<QString>("password");  // the second connection's
    QTest::addColumn<QString>("refusal");   // its error text, empty when it opens
    const QString shared = "QSQLITE_ENABLE_SHARED_CACHE";
    const QString noShare = "a shared cache cannot be used with a password";
    // Each of the three states meets the same four second connections, which makes 12 rows. The
    // expected refusal does not depend on the state.
    for (const char *state : {"write transaction", "active select", "idle"}) {
        const QString tag = QString::fromLatin1(state) + ", ";
        QTest::newRow(qPrintable(tag + "shared cache, wrong key")) << state << shared << "wrong" << noShare;
        // The right key is refused as well: what is turned down is the shared cache together with
        // a password, before the key matters.
        QTest::newRow(qPrintable(tag + "shared cache, right key")) << state << shared << "secret" << noShare;
        QTest::newRow(qPrintable(tag + "shared cache, no key")) << state << shared << "" << "";
        QTest::newRow(qPrintable(tag + "own cache, wrong key")) << state << "" << "wrong" << "file is not a database";
    }
}

// A connection with a key never shares its cache, so that a second one with a
// wrong key, or none, cannot open the data or disturb the first one's key.
void TestOpen::keyNeverSharesACache()
{
    QFETCH(QString, state);
    QFETCH(QString, options);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    const QString path = makeDatabase(freshDirectory(), "secret");
    QVERIFY(!path.isEmpty());

    // The first connection asks for a shared cache too: refused, file untouched.
    const QByteArray stored = fileBytes(path);
    QSqlDatabase sharing = addConnection(path, "QSQLITE_ENABLE_SHARED_CACHE", "secret");
    QVERIFY(!sharing.open());
    // 21 is SQLITE_MISUSE: the combination of options is refused, not the file or its key.
    verifyOpenError(sharing, "Error opening database", "21");
    QCOMPARE(sharing.lastError().databaseText(), QStringLiteral("a shared cache cannot be used with a password"));
    QCOMPARE(fileBytes(path), stored);

    QSqlDatabase first = addConnection(path, QString(), "secret");
    QVERIFY2(first.open(), qPrintable(first.lastError().text()));
    QStringList inserts;
    // 49 rows and the one from makeDatabase give the 50 that the later counts build on.
    for (int i = 0; i < 49; ++i)
        inserts << QString("INSERT INTO items (name) VALUES ('row %1')").arg(i);
    QVERIFY(run(first, inserts));
    // Declared outside the branch so that the select stays active while the second connection
    // opens; a query local to the branch would end too early.
    QSqlQuery reading(first);
    reading.setForwardOnly(true);
    int read = 0;
    if (state == "write transaction") {
        // A plain BEGIN with an insert holds the write lock but still lets others read the file.
        // The second connection is therefore judged by its key and cache and does not simply run
        // into a lock, as it would after BEGIN EXCLUSIVE.
        QVERIFY(run(first, {"BEGIN", "INSERT INTO items (name) VALUES ('pending')"}));
    } else if (state == "active select") {
        QVERIFY(reading.exec("SELECT name FROM items ORDER BY id"));
        QVERIFY(reading.next());
        // The row just fetched counts, so the loop further down has 49 left to read.
        read = 1;
    }

    QSqlDatabase second = addConnection(path, options, password);
    if (refusal.isEmpty()) {
        // Without a key the open goes through; the data stays unreadable.
        QVERIFY2(second.open(), qPrintable(second.lastError().text()));
        QSqlQuery peek(second);
        QVERIFY(!peek.exec("SELECT name FROM items"));
        QVERIFY2(!peek.next(), "no row reaches a connection without the key");
        // Without the key the stored pages do not look like a database, so the first real read
        // ends in SQLITE_NOTADB.
        QCOMPARE(peek.lastError().nativeErrorCode(), QStringLiteral("26"));
    } else {
        QVERIFY(!second.open());
        QCOMPARE(second.lastError().databaseText(), refusal);
    }

    // The first connection goes on as if nothing happened.
    if (state == "write transaction") {
        QVERIFY(run(first, {"COMMIT"}));
    } else if (state == "active select") {
        while (reading.next())
            ++read;
        // next() returns false at the end of the rows and also on an error, so the error is
        // checked before the count is trusted.
        QVERIFY2(!reading.lastError().isValid(), qPrintable(reading.lastError().text()));
        QCOMPARE(read, 50);
    }
    reading.finish();
    // The pending insert was committed above, so that state has 1 + 49 + 1 = 51 rows; the other
    // two have 50.
    const QString count = state == "write transaction" ? "51" : "50";
    QCOMPARE(rows(first, "SELECT count(*) FROM items"), QStringList{count});
    QVERIFY(run(first, {"INSERT INTO items (name) VALUES ('after')"}));
    second.close();
    first.close();
    // A new connection reads what really reached the file under the original key. It must find one
    // row more for 'after': 52 following the write transaction, otherwise 51.
    QSqlDatabase again = addConnection(path, QString(), "secret");
    QVERIFY2(again.open(), qPrintable(again.lastError().text()));
    QCOMPARE(rows(again, "SELECT count(*) FROM items"), QStringList{QString::number(count.toInt() + 1)});
}

void TestOpen::keyedDatabaseNeverJoinsASharedCache_data()
{
    // How the keyed connection opens its database, and how a second one tries
    // to reach the same pages; %1 is the encrypted file. An ATTACH statement
    // keys (or reaches) the database as "vault" in a connection of a plain file.
    QTest::addColumn<QString>("keyedName");
    QTest::addColumn<QString>("keyedOptions");
    QTest::addColumn<QString>("keyedPassword");
    QTest::addColumn<QString>("keyedAttach");
    QTest::addColumn<QString>("otherName");
    QTest::addColumn<QString>("otherOptions");
    QTest::addColumn<QString>("otherPassword");
    QTest::addColumn<QString>("otherAttach");
    QTest::addColumn<bool>("inMemory");  // the keyed connection makes the rows itself
    const QString uri = "QSQLITE_OPEN_URI";
    const QString shared = "file:%1?cache=shared";
    QTest::newRow("cache=shared, password; other without key")
        << shared << uri << "secret" << "" << shared << uri << "" << "" << false;
    QTest::newRow("cache=shared, password; other with wrong password")
        << shared << uri << "secret" << "" << shared << uri << "wrong" << "" << false;
    QTest::newRow("cache=shared without the uri option")
        << shared << "" << "secret" << "" << shared << "" << "" << "" << false;
    // Here the key comes in the file name and the password stays empty, so a check of the password
    // alone would not notice that the connection is keyed.
    QTest::newRow("key parameter with the shared-cache option")
        << "file:%1?key=secret" << uri + ";QSQLITE_ENABLE_SHARED_CACHE" << "" << ""
        << "%1" << "QSQLITE_ENABLE_SHARED_CACHE" << "" << "" << false;
    QTest::newRow("hexkey parameter with cache=shared")
        << "file:%1?cache=shared&hexkey=736563726574" << uri << "" << "" << shared << uri << "" << ""
        << false;
    QTest::newRow("textkey parameter with cache=shared; other with wrong key parameter")
        << "file:%1?cache=shared&textkey=secret" << uri << "" << ""
        << "file:%1?cache=shared&key=wrong" << uri << "" << "" << false;
    // Both connections open plain files of their own, named after the encrypted one, and reach it
    // only through ATTACH. The key and the shared cache thus arrive after the open has succeeded.
    QTest::newRow("attach with a key into a shared cache")
        << "%1-plain.db" << "" << "" << "ATTACH 'file:%1?cache=shared' AS vault KEY 'secret'"
        << "%1-other.db" << "" << "" << "ATTACH 'file:%1?cache=shared' AS vault" << false;
    // Two connections that give this name would normally reach the same memory database through
    // the shared cache. No file stands behind it, so the row sets inMemory.
    const QString memory = "file:vaultmemory?mode=memory&cache=shared";
    QTest::newRow("shared memory database")
        << memory << uri << "secret" << "" << memory << uri << "" << "" << true;
    const QString memdb = "file:/vaultmemory?vfs=memdb";
    QTest::newRow("shared memdb database")
        << memdb << uri << "secret" << "" << memdb << uri << "" << "" << true;
}

// However a connection with a key asks for a shared cache, its pages are
// never shared: another connection without the key, or with a wrong one,
// reads no row and leaves the keyed connection working.
void TestOpen::keyedDatabaseNeverJoinsASharedCache()
{
    QFETCH(QString, keyedName);
    QFETCH(QString, keyedOptions);
    QFETCH(QString, keyedPassword);
    QFETCH(QString, keyedAttach);
    QFETCH(QString, otherName);
    QFETCH(QString, otherOptions);
    QFETCH(QString, otherPassword);
    QFETCH(QString, otherAttach);
    QFETCH(bool, inMemory);
    const QString path = makeDatabase(freshDirectory(), "secret");
    QVERIFY(!path.isEmpty());
    const QByteArray stored = fileBytes(path);
    // An attached database is reached through its schema name, so the queries need vault.items; a
    // bare items would be looked up in the plain main file first.
    const QString keyedTable = keyedAttach.isEmpty() ? "items" : "vault.items";
    const QString otherTable = otherAttach.isEmpty() ? "items" : "vault.items";
    // The text is taken by value because replace() changes it in place. Names without %1, such as
    // those of the memory databases, pass through unchanged.
    const auto withPath = [&path](QString text) { return text.replace(QLatin1String("%1"), path); };

    QSqlDatabase keyed = addConnection(withPath(keyedName), keyedOptions, keyedPassword);
    bool opened = keyed.open();
    // From here on opened stands for the whole way to the data: a connection that opened but whose
    // ATTACH was refused counts as refused too.
    if (opened && !keyedAttach.isEmpty())
        opened = QSqlQuery(keyed).exec(withPath(keyedAttach));
    QString table = keyedTable;
    if (opened && inMemory) {
        QVERIFY(run(keyed, {"CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)",
                            "INSERT INTO items (name) VALUES ('kept')"}));
    } else if (!opened) {
        // Refused: nothing was written, and the file opens with its key
        // in a cache of its own.
        keyed.close();
        if (!inMemory) {
            QCOMPARE(fileBytes(path), stored);
            keyed = addConnection(path, QString(), "secret");
            QVERIFY2(keyed.open(), qPrintable(keyed.lastError().text()));
            // The replacement connection opens the encrypted file directly, so the table is no
            // longer behind vault.
            table = "items";
        }
    }
    // A refused memory database leaves keyed closed, since there is no file to fall back on; the
    // checks on it are then skipped here and below.
    if (keyed.isOpen())
        QCOMPARE(rows(keyed, "SELECT name FROM " + table), QStringList{"kept"});

    QSqlDatabase other = addConnection(withPath(otherName), otherOptions, otherPassword);
    // Both outcomes are accepted: the open may be refused, or it may succeed as long as no row can
    // be read.
    if (other.open()) {
        if (!otherAttach.isEmpty())
            QSqlQuery(other).exec(withPath(otherAttach));
        QSqlQuery peek(other);
        const bool read = peek.exec("SELECT name FROM " + otherTable) && peek.next();
        QVERIFY2(!read, "no row reaches a connection without the key");
    }

    if (keyed.isOpen()) {
        // Read and written again after the other connection's attempt, which must not have changed
        // the key or the pages that this connection uses.
        QCOMPARE(rows(keyed, "SELECT name FROM " + table), QStringList{"kept"});
        QVERIFY(run(keyed, {"INSERT INTO " + table + " (name) VALUES ('after')"}));
    }
    other.close();
    keyed.close();
    if (!inMemory) {
        QSqlDatabase again = addConnection(path, QString(), "secret");
        QVERIFY2(again.open(), qPrintable(again.lastError().text()));
        // Whichever way keyed reached the database, directly or attached, its insert must have
        // landed in the encrypted file.
        QCOMPARE(rows(again, "SELECT name FROM items ORDER BY id"), QStringList({"kept", "after"}));
    }
}

void TestOpen::storedSqlCannotReachFiles()
{
    const QString dir = freshDirectory();
    const QString secretFile = dir + "/secret.txt";
    const QString writtenFile = dir + "/written.txt";
    QSqlDatabase db = openFresh();
    QVERIFY(db.isOpen());
    // openFresh is called without options, so this is the setting that a connection gets by
    // itself.
    QCOMPARE(rows(db, "PRAGMA trusted_schema"), QStringList{"0"});

    // Called directly, the file functions work.
    QSqlQuery direct(db);
    // One named parameter fills both places. The order of the columns matters: writefile has to
    // create the file before readfile reads it, and value(1) below is what was read.
    QVERIFY(direct.prepare("SELECT writefile(:path, 'hello'), readfile(:path)"));
    direct.bindValue(":path", secretFile);
    QVERIFY2(direct.exec(), qPrintable(direct.lastError().text()));
    QVERIFY(direct.next());
    QCOMPARE(direct.value(1).toByteArray(), QByteArray("hello"));
    direct.finish();

    // From a view or a trigger of the database file they are refused.
    QVERIFY(run(db, {QStringLiteral("CREATE VIEW leak AS SELECT readfile('%1') AS content").arg(secretFile),
                     "CREATE TABLE log (line TEXT)",
                     QStringLiteral("CREATE TRIGGER drop_file AFTER INSERT ON log "
                                    "BEGIN SELECT writefile('%1', NEW.line); END")
                         .arg(writtenFile)}));
    QSqlQuery query(db);
    QVERIFY(!query.exec("SELECT content FROM leak"));
    QCOMPARE(query.lastError().databaseText(), QStringLiteral("unsafe use of readfile()"));
    QVERIFY(!query.exec("INSERT INTO log (line) VALUES ('payload')"));
    QCOMPARE(query.lastError().databaseText(), QStringLiteral("unsafe use of writefile()"));
    // The insert was refused before its trigger could run, so the file must not exist at all, not
    // even empty.
    QVERIFY(!QFile::exists(writtenFile));
}

// The query deliberately outlives the connection's close. SQLite's plain close call reports busy
// while a statement is alive, so the driver has to finalize its results first.
void TestOpen::closeFinalizesLiveResults()
{
    QSqlDatabase db = openFresh();
    QVERIFY(run(db, {"CREATE TABLE items (id INTEGER PRIMARY KEY)"}));
    QSqlQuery query(db);
    QVERIFY(query.prepare("SELECT id FROM items"));
    QVERIFY(query.exec());

    db.close();
    QVERIFY(!db.lastError().isValid());
    // The query object still exists but its statement is gone, so running it again must give an
    // ordinary error and not reach for the finalized statement.
    QVERIFY(!query.exec());
    QCOMPARE(query.lastError().driverText(), QStringLiteral("Unable to fetch row"));
    QCOMPARE(query.lastError().databaseText(), QStringLiteral("No query"));
    QCOMPARE(query.lastError().type(), QSqlError::ConnectionError);
}
