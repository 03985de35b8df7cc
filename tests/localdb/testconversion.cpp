/*
 * Tests the conversion of a plain SQLite database into one opened with a key, mostly by running
 * convertDatabase() on real files in a fresh directory. A typical test builds settings.db from SQL
 * statements, converts it, opens the result with the client's key and compares objects, rows and
 * the files left beside it. The failure tests compare the source byte for byte and look for
 * leftovers. Named Qt connections and the replaceable file mover are shared by the whole process,
 * so cleanup() resets them after each test and data row.
 */
#include "testconversion.h"

#include "cdatabaseconverter.h"
#include "cdatabaseschemebuilder.h"
#include "databaseconversion.h"
#include "deploymentsettings.h"
#include "flogin.h"
#include "localdatabase.h"
#include "localdbfixture.h"
#include "restoreprompt.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QTest>

using namespace LocalDbFixture;

namespace {

// An old installation's file: accounts, connection points, a log filled by a
// trigger, an index, a view and values of every kind.
QStringList legacyStatements()
{
    // The order matters: the trigger exists before the accounts are inserted, so both inserts
    // write to log. DELETE FROM log clears those rows, which frees ids 1 and 2 for the explicit
    // rows after it and makes the expected content exact.
    return {
        "CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR (50), password VARCHAR (50), "
        "admin BOOLEAN, enable BOOLEAN, rfid_format INTEGER)",
        "CREATE TABLE servers (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR (100), user VARCHAR (50), "
        "password VARCHAR (50), address VARCHAR (50), port INTEGER, connected BOOLEAN, authorization INTEGER, "
        "owner INTEGER)",
        "CREATE TABLE log (id INTEGER PRIMARY KEY, what TEXT, amount REAL, picture BLOB, code INTEGER)",
        "CREATE INDEX servers_by_name ON servers (name)",
        "CREATE TRIGGER users_added AFTER INSERT ON users BEGIN INSERT INTO log (what) VALUES ('added ' || new.name); END",
        "CREATE VIEW active_users AS SELECT id, name FROM users WHERE enable = 1",
        "INSERT INTO users VALUES (3, 'O''Brien', 'clear3', 1, 1, NULL)",
        "INSERT INTO users VALUES (7, 'op7', 'clear7', 0, 1, 2)",
        "INSERT INTO servers VALUES (11, 'north', 'op3', 'p''w', 'n.example', 4000, 1, 1, 3)",
        "INSERT INTO servers VALUES (12, 'south', 'op7', NULL, 's.example', 4001, 0, 0, 7)",
        "DELETE FROM log",
        "INSERT INTO log VALUES (1, 'it''s', 2.5, x'00ff10', '')",
        "INSERT INTO log VALUES (2, NULL, NULL, NULL, 42)",
    };
}

// Opens the converted file on the named connection with the client's key.
QSqlDatabase openConverted(const QString &path, const QString &connection = "converted")
{
    // The key is looked up by directory, so databasePath() must already point at the test's
    // directory, and it has to be set before open(). A failed open() is not reported here: callers
    // see it through isOpen() or as the "query failed" row of rowsOf().
    QSqlDatabase database = QSqlDatabase::addDatabase(testDriver(), connection);
    database.setDatabaseName(path);
    database.setPassword(databaseKey(databasePath()));
    database.open();
    return database;
}

// Flattens each row into one string so that a whole result fits in a single QCOMPARE: the values
// 12, 'south' and NULL become "12|south|NULL". A failed query returns its error text as the only
// row, so the comparison fails and prints the reason.
QStringList rowsOf(const QSqlDatabase &database, const QString &statement)
{
    QStringList result;
    QSqlQuery query(database);
    if (!query.exec(statement))
        return {"query failed: " + query.lastError().text()};
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.value(i).isNull() ? "NULL" : query.value(i).toString());
        result << values.join('|');
    }
    return result;
}

// Sets up the database directory with a plain "settings.db" and makes the
// directory known as `databasePath()`; returns the directory with "/".
QString plainSettings(const QStringList &statements)
{
    const QString dir = freshDirectory() + '/';
    if (!makePlainDatabase(dir + "settings.db", statements))
        return {};
    // Connecting is done only for its effect on databasePath(). The connections are closed again
    // at once, before the caller reads the file's bytes and converts it.
    databaseConnect(location());
    closeConnections();
    // An empty string means that the setup failed, so callers check it before they build paths
    // from it.
    return databasePath() == dir ? dir : QString();
}

} // namespace

void TestConversion::cleanup()
{
    // QVERIFY and QCOMPARE leave a test function at the first failure, so the reset has to be here
    // and not at the end of a test. The mover set by failedRenameKeepsPlainFile() holds a
    // reference to a local counter and must not outlive that test.
    setDatabaseFileMover({});
    closeConnections();
}

void TestConversion::typeIsString_data()
{
    // The rows pin down the matching: upper case only, a length in brackets allowed with or
    // without a blank before it, and the whole word compared, so "TEXT" matches but "text" and
    // "TEXTS" do not. CHAR does not count as a string here.
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("isString");
    QTest::newRow("VARCHAR (50)") << "VARCHAR (50)" << true;
    QTest::newRow("NVARCHAR(10)") << "NVARCHAR(10)" << true;
    QTest::newRow("TEXT") << "TEXT" << true;
    QTest::newRow("DATETIME") << "DATETIME" << true;
    QTest::newRow("TIME") << "TIME" << true;
    QTest::newRow("STRING") << "STRING" << true;
    QTest::newRow("text") << "text" << false;
    QTest::newRow("varchar(5)") << "varchar(5)" << false;
    QTest::newRow("CHAR(5)") << "CHAR(5)" << false;
    QTest::newRow("TEXTS") << "TEXTS" << false;
    QTest::newRow("INTEGER") << "INTEGER" << false;
    QTest::newRow("BLOB") << "BLOB" << false;
    QTest::newRow("empty") << "" << false;
}

void TestConversion::typeIsString()
{
    QFETCH(QString, type);
    QFETCH(bool, isString);
    QCOMPARE(CDatabaseSchemeBuilder::typeIsString(type), isString);
}

void TestConversion::rowsPerInsert_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // Two limits meet in these rows: 500 rows, and the number of values one statement may bind. 65
    // columns still allow 500 rows (32500 values); 66 columns would need 33000, so the count drops
    // to 496 (32736 values).
    QTest::newRow("1 column") << 1 << 500;
    QTest::newRow("65 columns") << 65 << 500;
    QTest::newRow("66 columns") << 66 << 496;
    QTest::newRow("100 columns") << 100 << 327;
    QTest::newRow("2000 columns") << 2000 << 16;
}

void TestConversion::rowsPerInsert()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    // The leading :: is needed because the test method has the same name and hides the free
    // function.
    QCOMPARE(::rowsPerInsert(columns), rows);
    QVERIFY(::rowsPerInsert(columns) * columns <= maxBoundValuesPerStatement);
}

void TestConversion::copiesObjectsAndRows()
{
    const QString dir = plainSettings(legacyStatements());
    QVERIFY(!dir.isEmpty());
    // Read before the conversion, so that comparing it with the .old file shows the source was
    // moved aside unchanged.
    const QByteArray original = fileBytes(dir + "settings.db");

    QString error;
    QVERIFY2(convertDatabase(location(), "settings", &error), qPrintable(error));
    QVERIFY(error.isEmpty());

    QCOMPARE(fileBytes(dir + "settings.db.old"), original);
    QVERIFY(!QFile::exists(dir + "settings_new.db"));

    QSqlDatabase converted = openConverted(dir + "settings.db");
    QVERIFY2(converted.isOpen(), qPrintable(converted.lastError().text()));
    // sqlite_sequence is left out because SQLite creates it by itself for AUTOINCREMENT tables.
    // The rest is sorted by name, which mixes the object types.
    QCOMPARE(rowsOf(converted, "SELECT type, name FROM sqlite_master WHERE name != 'sqlite_sequence' ORDER BY name"),
             (QStringList{"view|active_users", "table|log", "table|servers", "index|servers_by_name", "table|users",
                          "trigger|users_added"}));
    QCOMPARE(rowsOf(converted, "SELECT id, name, password, admin, enable, rfid_format FROM users ORDER BY id"),
             (QStringList{"3|O'Brien|clear3|1|1|NULL", "7|op7|clear7|0|1|2"}));
    QCOMPARE(rowsOf(converted, "SELECT id, name, user, password, owner FROM servers ORDER BY id"),
             (QStringList{"11|north|op3|p'w|3", "12|south|op7|NULL|7"}));
    // The empty string stored in the INTEGER column code arrives as NULL, hence "null" for row 1.
    // In row 2 hex(NULL) gives an empty string and not NULL, hence the two bars with nothing
    // between them.
    QCOMPARE(rowsOf(converted, "SELECT id, what, amount, hex(picture), typeof(code) FROM log ORDER BY id"),
             (QStringList{"1|it's|2.5|00FF10|null", "2|NULL|NULL||integer"}));
    // hex() prints the same digits for a text and a blob with equal bytes, so the storage type
    // needs a check of its own.
    QCOMPARE(rowsOf(converted, "SELECT typeof(picture) FROM log WHERE id = 1"), QStringList{"blob"});

    // The copy did not fire the trigger; the trigger works in the new file.
    QSqlQuery insert(converted);
    // No id is given, so it continues after the copied ones: the highest is 7, the new one 8. The
    // row that the trigger adds to log does not disturb lastInsertId(), because SQLite restores
    // that value when the trigger ends.
    QVERIFY(insert.exec("INSERT INTO users (name, enable) VALUES ('new', 1)"));
    QCOMPARE(insert.lastInsertId().toInt(), 8);
    // Rows 1 and 2 are the copied ones, so a single firing of the trigger adds exactly one row
    // above them.
    QCOMPARE(rowsOf(converted, "SELECT what FROM log WHERE id > 2"), QStringList{"added new"});
    QCOMPARE(rowsOf(converted, "SELECT name FROM active_users ORDER BY id"), (QStringList{"O'Brien", "op7", "new"}));
    // Closed before the head of the file is read below.
    converted.close();

    if (!driverEncrypts())
        QSKIP("The database driver does not encrypt yet; the file format cannot be checked");
    // A plain SQLite file begins with this text, so its absence shows that the header was
    // encrypted too.
    QVERIFY(!fileHead(dir + "settings.db").startsWith("SQLite format 3"));
}

void TestConversion::quotedNames()
{
    // A doubled quote inside a quoted name stands for one quote, so the table is really called
    // we"ird, and "select" is a keyword. SQL built from these names works only if each is quoted
    // again and its inner quote doubled. The view must also exist before its INSTEAD OF trigger
    // can be created.
    const QString dir = plainSettings({
        "CREATE TABLE \"we\"\"ird\" (\"co\"\"l\" TEXT, \"select\" INTEGER)",
        "CREATE INDEX \"i\"\"x\" ON \"we\"\"ird\" (\"co\"\"l\")",
        "CREATE VIEW \"v\"\"w\" AS SELECT \"co\"\"l\" FROM \"we\"\"ird\"",
        "CREATE TRIGGER \"t\"\"r\" INSTEAD OF INSERT ON \"v\"\"w\" BEGIN "
        "INSERT INTO \"we\"\"ird\" (\"co\"\"l\") VALUES (new.\"co\"\"l\"); END",
        "INSERT INTO \"we\"\"ird\" VALUES ('a\"b', 1)",
    });
    QVERIFY(!dir.isEmpty());

    QString error;
    QVERIFY2(convertDatabase(location(), "settings", &error), qPrintable(error));

    QSqlDatabase converted = openConverted(dir + "settings.db");
    QCOMPARE(rowsOf(converted, "SELECT \"co\"\"l\", \"select\" FROM \"we\"\"ird\""), QStringList{"a\"b|1"});
    // No filter for sqlite_sequence is needed, since this table has no AUTOINCREMENT column.
    QCOMPARE(rowsOf(converted, "SELECT name FROM sqlite_master ORDER BY name"),
             (QStringList{"i\"x", "t\"r", "v\"w", "we\"ird"}));
    QSqlQuery insert(converted);
    // SQLite views cannot be written to directly, so this insert succeeds only through the INSTEAD
    // OF trigger, which takes the table from one row to two.
    QVERIFY2(insert.exec("INSERT INTO \"v\"\"w\" VALUES ('through view')"), "the trigger on the view works");
    QCOMPARE(rowsOf(converted, "SELECT count(*) FROM \"we\"\"ird\""), QStringList{"2"});
}

void TestConversion::batches_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lastStatementRows"); // rows written by the last INSERT
    // With 2 columns the limit of 500 rows applies: 501 rows leave 1 for the last statement, and
    // 1200 split into 500, 500 and 200.
    QTest::newRow("500 rows") << 2 << 500 << 500;
    QTest::newRow("501 rows") << 2 << 501 << 1;
    QTest::newRow("1200 rows") << 2 << 1200 << 200;
    // For 100 columns the limit on bound values comes first: 327 rows go into the first statement
    // and 400 - 327 = 73 into the last.
    QTest::newRow("wide table, 40000 values") << 100 << 400 << 400 - 327;
    QTest::newRow("empty table") << 3 << 0 << 0;
}

void TestConversion::batches()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, lastStatementRows);

    QStringList names;
    for (int c = 0; c < columns; ++c)
        names << QString("c%1").arg(c);
    // The separator carries the type of every column but the last, so two columns give "c0
    // INTEGER, c1 INTEGER". BEGIN puts all inserts into one transaction; otherwise SQLite would
    // commit each row separately.
    QStringList statements{"CREATE TABLE wide (" + names.join(" INTEGER, ") + " INTEGER)", "BEGIN"};
    for (int r = 0; r < rows; ++r) {
        QStringList values;
        // Each value encodes its row and column: row 2, column 1 holds 2001. The checks at the end
        // use this to find lost rows and shifted columns.
        for (int c = 0; c < columns; ++c)
            values << QString::number(r * 1000 + c);
        statements << "INSERT INTO wide VALUES (" + values.join(',') + ")";
    }
    statements << "COMMIT";
    const QString dir = freshDirectory() + '/';
    QVERIFY(makePlainDatabase(dir + "plain.db", statements));

    // The converter on connections of the test's own, so that the target's
    // counters of changed rows can be read afterwards.
    QSqlDatabase source = QSqlDatabase::addDatabase("QSQLITE", "SETTINGS_OLD");
    source.setDatabaseName(dir + "plain.db");
    QVERIFY(source.open());
    QSqlDatabase target = QSqlDatabase::addDatabase(testDriver(), "SETTINGS_NEW");
    target.setDatabaseName(dir + "target.db");
    target.setPassword(generateDatabaseKey());
    QVERIFY2(target.open(), qPrintable(target.lastError().text()));
    {
        CDatabaseConverter converter;
        QString error;
        QVERIFY2(converter.convert(&error), qPrintable(error));
    }

    // Multi-row statements of up to 500 rows (fewer for a wide table), the
    // last one holding the remainder; an empty table runs none.
    QCOMPARE(rowsOf(target, "SELECT changes(), total_changes()"),
             QStringList{QString("%1|%2").arg(lastStatementRows).arg(rows)});
    // c0 holds r * 1000, so its sum is 1000 times the sum of 0 to rows - 1: 501 rows give
    // 125250000. sum() over an empty table is NULL, which coalesce() turns into the expected 0.
    QCOMPARE(rowsOf(target, "SELECT count(*), coalesce(sum(c0), 0) FROM wide"),
             QStringList{QString("%1|%2").arg(rows).arg(qint64(rows) * (rows - 1) / 2 * 1000)});
    const QString last = QString("c%1").arg(columns - 1);
    // In each row the last column must exceed c0 by columns - 1, for example c99 = c0 + 99. A
    // value bound to the wrong column breaks this even when the row count is right.
    QCOMPARE(rowsOf(target, QString("SELECT count(*) FROM wide WHERE %1 = c0 + %2").arg(last).arg(columns - 1)),
             QStringList{QString::number(rows)});
}

void TestConversion::emptySources_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("objects");
    QTest::newRow("no objects") << QStringList() << QStringList();
    QTest::newRow("objects without rows")
        << QStringList{"CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR (50))",
                       "CREATE INDEX users_by_name ON users (name)"}
        << QStringList{"table|users", "index|users_by_name"};
}

void TestConversion::emptySources()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, objects);

    const QString dir = plainSettings(statements);
    QVERIFY(!dir.isEmpty());

    QString error;
    QVERIFY2(convertDatabase(location(), "settings", &error), qPrintable(error));
    // The files change places even when there is nothing to copy: an empty source counts as a
    // successful conversion.
    QVERIFY(QFile::exists(dir + "settings.db.old"));
    QVERIFY(!QFile::exists(dir + "settings_new.db"));

    QSqlDatabase converted = openConverted(dir + "settings.db");
    QVERIFY2(converted.isOpen(), qPrintable(converted.lastError().text()));
    // Descending order of type puts "table" before "index", the order in which the expected
    // objects are listed.
    QCOMPARE(rowsOf(converted, "SELECT type, name FROM sqlite_master WHERE name != 'sqlite_sequence' "
                               "ORDER BY type DESC, name"),
             objects);
    // Without objects there is no users table, and the query would fail.
    if (!objects.isEmpty())
        QCOMPARE(rowsOf(converted, "SELECT count(*) FROM users"), QStringList{"0"});
}

void TestConversion::failedRenameKeepsPlainFile_data()
{
    QTest::addColumn<int>("failingMove");
    QTest::addColumn<QString>("error");
    // failingMove counts from 1. The first move takes the plain file to its backup name, the
    // second brings settings_new.db to settings.db, and each has its own error message.
    QTest::newRow("previous file not moved") << 1 << "Ошибка проверки/переименования исходной базы данных...";
    QTest::newRow("new file not moved") << 2 << "Ошибка проверки/переименования целевой базы данных...";
}

void TestConversion::failedRenameKeepsPlainFile()
{
    QFETCH(int, failingMove);
    QFETCH(QString, error);

    const QString dir = plainSettings(legacyStatements());
    QVERIFY(!dir.isEmpty());
    const QByteArray original = fileBytes(dir + "settings.db");

    int moves = 0;
    setDatabaseFileMover([&moves, failingMove](const QString &from, const QString &to) {
        // Refuses just the one call whose number equals failingMove. With 2, the first move really
        // happens, the second returns false without touching a file, and later calls work again,
        // so a move back is not hindered.
        return ++moves == failingMove ? false : QFile::rename(from, to);
    });
    QString reason;
    QVERIFY(!convertDatabase(location(), "settings", &reason));
    QCOMPARE(reason, error);
    // When the second move fails, the plain file has already left its name, so this holds only if
    // it has been put back.
    QCOMPARE(fileBytes(dir + "settings.db"), original);
    QVERIFY2(QFile::exists(dir + "settings_new.db"), "the complete target stays");
    QCOMPARE(QDir(dir).entryList({"*.old"}, QDir::Files), QStringList());

    // The next attempt goes through.
    setDatabaseFileMover({});
    // This attempt starts with settings_new.db of the failed one still in place, so the conversion
    // must cope with an existing target.
    QVERIFY2(convertDatabase(location(), "settings", &reason), qPrintable(reason));
    QCOMPARE(fileBytes(dir + "settings.db.old"), original);
    QSqlDatabase converted = openConverted(dir + "settings.db");
    QCOMPARE(rowsOf(converted, "SELECT count(*) FROM users"), QStringList{"2"});
}

void TestConversion::leftoverBackupDoesNotBlock()
{
    const QString dir = plainSettings(legacyStatements());
    QVERIFY(!dir.isEmpty());
    const QByteArray original = fileBytes(dir + "settings.db");
    {
        // The block closes the file, so its bytes are on disk before the conversion looks at it.
        QFile leftover(dir + "settings.db.old");
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.write("left by an earlier conversion");
    }

    QString error;
    QVERIFY2(convertDatabase(location(), "settings", &error), qPrintable(error));

    // A backup that is already there is not overwritten; the new one has to take another name.
    QCOMPARE(fileBytes(dir + "settings.db.old"), QByteArray("left by an earlier conversion"));
    // The pattern needs a hyphen after "settings", so it passes over settings.db.old and finds
    // just the backup of this run. Its name carries eight digits, a hyphen and six digits.
    const QStringList backups = QDir(dir).entryList({"settings-*.db.old"}, QDir::Files);
    QCOMPARE(backups.size(), 1);
    QVERIFY2(QRegularExpression("^settings-\\d{8}-\\d{6}\\.db\\.old$").match(backups.first()).hasMatch(),
             qPrintable(backups.first()));
    QCOMPARE(fileBytes(dir + backups.first()), original);
    QSqlDatabase converted = openConverted(dir + "settings.db");
    QCOMPARE(rowsOf(converted, "SELECT count(*) FROM servers"), QStringList{"2"});
}

void TestConversion::unreadableSourceChangesNothing()
{
    const QString dir = freshDirectory() + '/';
    // Needed so that databasePath() knows the directory. Any settings.db that connecting leaves
    // behind is removed, so the damaged file below is the only source.
    databaseConnect(location());
    closeConnections();
    QFile::remove(dir + "settings.db");
    {
        QFile damaged(dir + "settings.db");
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
    }
    QString error;
    QVERIFY(!convertDatabase(location(), "settings", &error));
    // SQLite reads the file header at the first query and not on opening, so the damage shows up
    // when the scheme is built.
    QCOMPARE(error, QString("Error build database scheme"));
    QCOMPARE(fileBytes(dir + "settings.db"), QByteArray(4096, 'x'));
    QVERIFY(!QFile::exists(dir + "settings_new.db"));
    // The failed attempt must also remove its connections; a remaining one could keep the file
    // open and its name taken.
    QVERIFY(QSqlDatabase::connectionNames().filter("SETTINGS_").isEmpty());

    // The second case is a source that does not exist. SQLite creates such a file on an ordinary
    // open, and a source without objects converts successfully, so the conversion has to notice
    // the absence itself.
    QFile::remove(dir + "settings.db");
    QVERIFY(!convertDatabase(location(), "settings", &error));
    QVERIFY2(error.startsWith("Ошибка доступа к восстанавливаемой базе данных: "), qPrintable(error));
    QVERIFY2(!QFile::exists(dir + "settings.db"), "a missing source is not created");
}

void TestConversion::damagedPageFailsTheWholeConversion()
{
    // 400 accounts over a dozen pages; page 6, in the middle of the table,
    // is overwritten.
    QStringList statements{"CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR (50), "
                           "password VARCHAR (50), admin BOOLEAN, enable BOOLEAN, rfid_format INTEGER)",
                           "BEGIN"};
    // The first arg() fills both places marked %1 and the second fills %2, so account 7 gets a
    // name starting with "operator 7" and the password "clear7". The 40 extra characters spread
    // the table over more pages.
    for (int i = 1; i <= 400; ++i)
        statements << QString("INSERT INTO users (name, password, admin, enable) VALUES ('operator %1 %2', "
                              "'clear%1', 0, 1)")
                          .arg(i)
                          .arg(QString(40, 'x'));
    statements << "COMMIT";
    const QString dir = plainSettings(statements);
    QVERIFY(!dir.isEmpty());
    {
        QFile file(dir + "settings.db");
        QVERIFY(file.open(QIODevice::ReadWrite));
        // More than 32768 bytes means that the file goes on past page 8, so page 6 is neither the
        // first nor the last.
        QVERIFY(file.size() > 8 * 4096);
        // SQLite numbers pages from 1, so with pages of 4096 bytes page 6 starts at 5 * 4096 =
        // 20480. One page is overwritten and the file keeps its length.
        QVERIFY(file.seek(5 * 4096));
        file.write(QByteArray(4096, '\x5a'));
    }
    // Read after the damage: the conversion must leave the file as it found it, not repair it.
    const QByteArray damaged = fileBytes(dir + "settings.db");

    // Read on its own, the table gives some of its rows and then an error.
    int readable = 0;
    {
        QSqlDatabase plain = QSqlDatabase::addDatabase("QSQLITE", "damaged");
        plain.setDatabaseName(dir + "settings.db");
        QVERIFY(plain.open());
        QSqlQuery all(plain);
        QVERIFY(all.exec("SELECT id FROM users"));
        while (all.next())
            ++readable;
        // next() returns false at the end of the rows and on an error alike; only lastError()
        // tells the two apart.
        QVERIFY2(all.lastError().isValid(), "the fixture damages a page the table needs");
    }
    // Called after the block, because Qt wants every QSqlDatabase and QSqlQuery of a connection
    // destroyed before the connection is removed.
    QSqlDatabase::removeDatabase("damaged");
    // Some rows but not all: a conversion that took the early stop for the end of the table would
    // copy part of the accounts and report success.
    QVERIFY2(readable > 0 && readable < 400, qPrintable(QString::number(readable)));

    QString error;
    QVERIFY(!convertDatabase(location(), "settings", &error));
    QVERIFY2(error.startsWith("Select data from table users error: "), qPrintable(error));
    QCOMPARE(fileBytes(dir + "settings.db"), damaged);
    // The half-filled target is removed here, whereas after a failed rename the complete one
    // stays.
    QVERIFY(!QFile::exists(dir + "settings_new.db"));
    QCOMPARE(QDir(dir).entryList({"*.old"}, QDir::Files), QStringList());
}

void TestConversion::restoreQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("restored");
    QTest::newRow("Ok") << int(QMessageBox::Ok) << true;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
}

void TestConversion::restoreQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, restored);

    const QString dir = plainSettings(legacyStatements());
    QVERIFY(!dir.isEmpty());
    const QByteArray original = fileBytes(dir + "settings.db");

    QStringList shown;
    // The answer is arranged before the call, because tryConvertDatabase() returns only once the
    // question has been answered.
    answerNextMessageBox(answer, QString("restore-question-%1").arg(QTest::currentDataTag()), &shown);
    QString error;
    QCOMPARE(tryConvertDatabase(location(), askRestoreDatabase, &error), restored);
    QCOMPARE(shown, (QStringList{"Ошибка подключения к базе данных!", "Выполнить процедуру восстановления базы?"}));
    // Declining is not an error: Cancel returns false but leaves the error text empty.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (restored) {
        // After Ok the default connection is already open on the converted file, so the caller
        // need not connect again.
        QVERIFY(QSqlDatabase::database().isOpen());
        QCOMPARE(fileBytes(dir + "settings.db.old"), original);
        QCOMPARE(rows("SELECT name FROM users ORDER BY id"), (QStringList{"O'Brien", "op7"}));
    } else {
        QCOMPARE(fileBytes(dir + "settings.db"), original);
        QVERIFY(!QFile::exists(dir + "settings.db.old"));
    }
}

void TestConversion::startUpOffersRestoration()
{
    if (!driverEncrypts())
        QSKIP("The database driver does not encrypt yet, so a plain file opens and no restoration is offered");

    const QString dir = plainSettings(legacyStatements());
    QVERIFY(!dir.isEmpty());

    // Cancel: no database, the login finds nobody, the question comes again.
    answerNextMessageBox(QMessageBox::Cancel, "startup-restore-cancel", nullptr);
    prepareDatabase(location(), askRestoreDatabase);
    QVERIFY(!QSqlDatabase::database().isOpen());
    {
        // Name and password are right for the old file, so a userId of 0 comes from the closed
        // database and not from a wrong password.
        FLogin login;
        login.show();
        login.findChild<QLineEdit *>("eLogin")->setText("O'Brien");
        login.findChild<QLineEdit *>("ePassword")->setText("clear3");
        QTest::mouseClick(login.findChild<QPushButton *>("bLogin"), Qt::LeftButton);
        QCOMPARE(login.userId, 0);
    }
    // Lets the second prepareDatabase() begin like a new start of the program.
    closeConnections();

    // Ok: converted, checked, and the old accounts log in with their ids.
    QStringList shown;
    answerNextMessageBox(QMessageBox::Ok, "startup-restore-ok", &shown);
    prepareDatabase(location(), askRestoreDatabase);
    // Shows that the question came again: the earlier Cancel was not remembered.
    QVERIFY(!shown.isEmpty());
    QVERIFY(QSqlDatabase::database().isOpen());
    QVERIFY(!fileHead(dir + "settings.db").startsWith("SQLite format 3"));
    QVERIFY(fileHead(dir + "settings.db.old").startsWith("SQLite format 3"));
    // The old users table has no qr_format or fingerprint_vendor. Start-up adds these columns to
    // the converted file, and the existing accounts get 0 and 10.
    QCOMPARE(rows("SELECT id, name, qr_format, fingerprint_vendor FROM users ORDER BY id"),
             (QStringList{"3|O'Brien|0|10", "7|op7|0|10"}));
    // Server 11 had connected = 1 in the old file and reads 0 here, so start-up clears this flag,
    // while ids and owners stay as they were.
    QCOMPARE(rows("SELECT id, owner, connected FROM servers ORDER BY id"), (QStringList{"11|3|0", "12|7|0"}));

    FLogin login;
    login.show();
    login.findChild<QLineEdit *>("eLogin")->setText("op7");
    login.findChild<QLineEdit *>("ePassword")->setText("clear7");
    QTest::mouseClick(login.findChild<QPushButton *>("bLogin"), Qt::LeftButton);
    // The id and the rfid format come from the old row (7, 'op7', ..., 2), so servers that name 7
    // as their owner still belong to this account.
    QCOMPARE(login.userId, 7);
    QCOMPARE(login.rfidFormat, 2);
}
