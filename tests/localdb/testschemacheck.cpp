/*
 * Tests what start-up does with the local database: bringing the tables `users` and `servers` to
 * their current form, creating a database on first start, and reporting one that cannot be had.
 * The validate rows build old or odd tables by SQL, run the check and compare both the table texts
 * and the rows that were kept. The other tests mostly go through prepareDatabase(), the whole
 * start-up path. Each test starts in a fresh directory, and cleanup() closes the connections so
 * that the next one does not continue on an old file.
 */
#include "testschemacheck.h"

#include "localdatabase.h"
#include "localdbfixture.h"
#include "passwordhash.h"
#include "restoreprompt.h"

#include <QDir>
#include <QMessageBox>
#include <QSqlError>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace LocalDbFixture;

namespace {

// The current CREATE texts serve twice: as setup for an up-to-date database and as the exact text
// expected in sqlite_master after the check.
const QString currentUsers = QLatin1String(usersCreateText);
const QString currentServers = QLatin1String(serversCreateText);

// Columns read back from `users` and `servers`.
const char usersColumns[] = "SELECT id, name, password, admin, enable, rfid_format, qr_format, fingerprint_vendor "
                            "FROM users ORDER BY id";
// The column `connected` is not read here; prepareResetsConnected() covers it.
const char serversColumns[] = "SELECT id, name, user, password, address, port, authorization, owner "
                              "FROM servers ORDER BY id";

// Two connection points of the accounts 3 and 7.
QStringList twoServers(const QString &createText)
{
    // The values are positional, so they must follow the column order of createText. The doubled
    // quote stores p'w and the second password is NULL, which shows whether copying keeps quotes
    // and NULL intact.
    return {createText,
            "INSERT INTO servers VALUES (11, 'north', 'op3', 'p''w', 'n.example', 4000, 1, 1, 3)",
            "INSERT INTO servers VALUES (12, 'south', 'op7', NULL, 's.example', 4001, 0, 0, 7)"};
}

const QStringList twoServerRows = {"11|north|op3|p'w|n.example|4000|1|3", "12|south|op7|NULL|s.example|4001|0|7"};

} // namespace

void TestSchemaCheck::cleanup()
{
    closeConnections();
}

void TestSchemaCheck::validate_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("users");   // "<hash>" stands for a stored password hash
    QTest::addColumn<QStringList>("servers");

    // Ids 3 and 7 leave gaps on purpose: a copy that numbered the accounts anew would give 1 and 2
    // and break the owner values in `servers`.
    const QStringList usersRows = {
        "INSERT INTO users VALUES (3, 'O''Brien', 'pw3', 1, 1, NULL, 2, 11)",
        "INSERT INTO users VALUES (7, 'op7', 'pw7', 0, 1, 2, 0, 10)"};
    const QStringList keptUsers = {"3|O'Brien|pw3|1|1|NULL|2|11", "7|op7|pw7|0|1|2|0|10"};
    // With no account to keep, the check must leave one enabled administrator with id 1, whose
    // password is already a hash.
    const QStringList defaultOnly = {"1|admin|<hash>|1|1|0|0|10"};

    QString spaced = currentUsers;
    spaced.replace("VARCHAR (50)", "VARCHAR(50)");
    QString lowerCase = currentUsers;
    lowerCase.replace("CREATE TABLE", "create table");
    // Cuts off the closing parenthesis of the current text and appends one more column, so this
    // works only while that text ends with the parenthesis.
    const QString extraColumn = currentUsers.left(currentUsers.size() - 1) + ", note TEXT)";
    QString spacedServers = currentServers;
    spacedServers.replace("VARCHAR (100)", "VARCHAR(100)");

    QTest::newRow("identical texts") << (QStringList{currentUsers} + usersRows + twoServers(currentServers))
                                     << keptUsers << twoServerRows;
    QTest::newRow("users spacing differs") << (QStringList{spaced} + usersRows + twoServers(currentServers))
                                           << keptUsers << twoServerRows;
    QTest::newRow("users letter case differs") << (QStringList{lowerCase} + usersRows + twoServers(currentServers))
                                               << keptUsers << twoServerRows;
    QTest::newRow("users extra column")
        << (QStringList{extraColumn, "INSERT INTO users VALUES (3, 'O''Brien', 'pw3', 1, 1, NULL, 2, 11, 'x')",
                        "INSERT INTO users VALUES (7, 'op7', 'pw7', 0, 1, 2, 0, 10, 'y')"}
            + twoServers(currentServers))
        << keptUsers << twoServerRows;
    // Shows how missing and odd values arrive in the new table. The text 'true' in admin becomes
    // 0, while a NULL there stays NULL. The three columns the old table lacks are filled with
    // NULL, 0 and 10.
    QTest::newRow("users missing columns")
        << (QStringList{"CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR (50), "
                        "password VARCHAR (50), admin BOOLEAN, enable BOOLEAN)",
                        "INSERT INTO users VALUES (3, 'O''Brien', 'pw3', 'true', 1)",
                        "INSERT INTO users VALUES (7, 'op7', 'pw7', NULL, 0)"}
            + twoServers(currentServers))
        << QStringList{"3|O'Brien|pw3|0|1|NULL|0|10", "7|op7|pw7|NULL|0|NULL|0|10"} << twoServerRows;
    QTest::newRow("servers spacing differs") << (QStringList{currentUsers} + usersRows + twoServers(spacedServers))
                                             << keptUsers << twoServerRows;
    // The tenth value of each row belongs to the extra column and has to disappear, while the
    // other values stay as they were.
    QTest::newRow("servers extra column")
        << (QStringList{currentUsers} + usersRows
            + QStringList{currentServers.left(currentServers.size() - 1) + ", comment TEXT)",
                          "INSERT INTO servers VALUES (11, 'north', 'op3', 'p''w', 'n.example', 4000, 1, 1, 3, 'c')",
                          "INSERT INTO servers VALUES (12, 'south', 'op7', NULL, 's.example', 4001, 0, 0, 7, NULL)"})
        << keptUsers << twoServerRows;
    QTest::newRow("both outdated, ids 3 and 7") << (QStringList{spaced} + usersRows + twoServers(spacedServers))
                                                << keptUsers << twoServerRows;
    QTest::newRow("no tables") << QStringList() << defaultOnly << QStringList();
    // An outdated table without rows must end like a missing one: rebuilt, with the default
    // account added.
    QTest::newRow("outdated users without rows") << QStringList{spaced} << defaultOnly << QStringList();
}

void TestSchemaCheck::validate()
{
    QFETCH(QStringList, setup);
    QFETCH(QStringList, users);
    QFETCH(QStringList, servers);

    freshDirectory();
    QCOMPARE(databaseConnect(location()), 0);
    for (const QString &statement : setup)
        QVERIFY2(exec(statement), qPrintable(statement));

    QVERIFY(validateDatabaseStruct());

    // Whatever the setup was, both tables must end up with exactly the current text. Sorting by
    // name puts `servers` before `users`.
    QCOMPARE(rows("SELECT sql FROM sqlite_master WHERE type = 'table' AND name IN ('users', 'servers') ORDER BY name"),
             (QStringList{currentServers, currentUsers}));
    QStringList actualUsers = rows(usersColumns);
    for (QString &row : actualUsers) {
        QStringList fields = row.split('|');
        // A salted hash differs on every run, so it is replaced by a fixed mark before comparing.
        // Clear-text passwords such as pw3 stay visible, which proves that the check copies them
        // unchanged.
        if (fields.size() > 2 && isPasswordHash(fields[2]))
            fields[2] = "<hash>";
        row = fields.join('|');
    }
    QCOMPARE(actualUsers, users);
    QCOMPARE(rows(serversColumns), servers);
    QVERIFY2(rows("SELECT name FROM sqlite_master WHERE type IN ('index', 'trigger')").isEmpty(), "no extra objects");

    // New accounts continue after the largest kept id.
    QSqlQuery insert;
    QVERIFY(insert.exec("INSERT INTO users (name) VALUES ('next')"));
    // The expected rows are sorted by id, so the last one holds the largest. With accounts 3 and 7
    // the new id must be 8, with only the default account 2.
    const int largest = users.isEmpty() ? 0 : users.last().section('|', 0, 0).toInt();
    QCOMPARE(insert.lastInsertId().toInt(), largest + 1);
}

void TestSchemaCheck::accountThatCannotBeKeptIsSkipped()
{
    // An old table without a key may hold two accounts of one id; only the
    // first fits the new table.
    freshDirectory();
    QCOMPARE(databaseConnect(location()), 0);
    for (const QString &statement :
         {QString("CREATE TABLE users (id INTEGER, name VARCHAR (50), password VARCHAR (50), admin BOOLEAN, "
                  "enable BOOLEAN)"),
          QString("INSERT INTO users VALUES (3, 'first', 'pw3', 1, 1)"),
          QString("INSERT INTO users VALUES (3, 'twin', 'pw3b', 0, 1)"),
          QString("INSERT INTO users VALUES (5, 'other', 'pw5', 0, 0)")})
        QVERIFY2(exec(statement), qPrintable(statement));

    // The message has to be announced before the call that logs it. The test also fails if it
    // never comes, so the skipped account is proven to be logged.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Cannot update user: .*UNIQUE"));
    QVERIFY(validateDatabaseStruct());
    // Account 5 comes after the rejected twin, so its presence shows that one failed row does not
    // end the copying.
    QCOMPARE(rows("SELECT id, name, password, admin, enable FROM users ORDER BY id"),
             (QStringList{"3|first|pw3|1|1", "5|other|pw5|0|0"}));
}

void TestSchemaCheck::prepareResetsConnected()
{
    freshDirectory();
    // The first run only creates the tables. Closing the connections afterwards makes the second
    // run a new start on an existing file.
    prepareDatabase(location(), askRestoreDatabase);
    QVERIFY(exec("INSERT INTO servers (name, connected, owner) VALUES ('a', 1, 1), ('b', NULL, 1), ('c', 0, 1)"));
    closeConnections();

    prepareDatabase(location(), askRestoreDatabase);
    // The stored values 1, NULL and 0 must all read 0 after a start.
    QCOMPARE(rows("SELECT name, connected FROM servers ORDER BY id"), (QStringList{"a|0", "b|0", "c|0"}));
    // The second start finds an account and must not add another default one.
    QCOMPARE(rows("SELECT count(*) FROM users"), QStringList{"1"});
}

void TestSchemaCheck::firstStartCreatesEncryptedDatabase()
{
    // Several levels of this path do not exist yet, so the start has to create the whole chain of
    // directories.
    const QString dir = freshDirectory() + "/var/lib/Tessarin/Client";
    useDirectory(dir);
    QVERIFY(!QDir(dir).exists());

    // Compared as a difference, because the counter is not reset here: a first start must not ask
    // or report anything.
    const int boxesBefore = unexpectedBoxes();
    prepareDatabase(location(), askRestoreDatabase);
    QCOMPARE(unexpectedBoxes(), boxesBefore);

    QCOMPARE(databasePath(), dir + '/');
    QVERIFY(QSqlDatabase::database().isOpen());
    QCOMPARE(QSqlDatabase::database().driverName(), testDriver());
    QCOMPARE(rows("SELECT name, admin, enable FROM users"), QStringList{"admin|1|1"});
    QVERIFY(isPasswordHash(rows("SELECT password FROM users").value(0)));
    QCOMPARE(rows("SELECT count(*) FROM servers"), QStringList{"0"});
    closeConnections();

    // Skipping only at this point lets the checks above count with a driver that does not encrypt
    // as well.
    if (!driverEncrypts())
        QSKIP("The database driver does not encrypt yet; the file format cannot be checked");
    // An unencrypted SQLite file begins with a 16-byte header that starts with this text.
    const QByteArray head = fileHead(dir + "/settings.db");
    QCOMPARE(head.size(), 16);
    QVERIFY2(!head.startsWith("SQLite format 3"), "settings.db must be encrypted");
    // SQLite keeps the CREATE statements as text in the file, so finding one would mean that the
    // pages are readable.
    QVERIFY(!fileBytes(dir + "/settings.db").contains("CREATE TABLE users"));
}

void TestSchemaCheck::startUpSaysWhyThereIsNoDatabase_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("directory cannot be made") << "directory";
    QTest::newRow("key cannot be kept") << "key";
    QTest::newRow("file of another key") << "other key";
}

// A database that cannot be had is told to the operator (and once to the
// log) instead of a restoration that cannot help; nothing on disk changes.
void TestSchemaCheck::startUpSaysWhyThereIsNoDatabase()
{
    QFETCH(QString, cause);
    const QString base = freshDirectory();
    QString dir = base;
    if (cause == "directory") {
        // A regular file in the middle of the path makes creating a directory below it fail.
        QFile blocker(base + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        dir = base + "/file/Client";
    } else if (cause == "key") {
        QVERIFY(QDir().mkpath(base + "/settings.key")); // no key file can be read or made there
    } else {
        if (!driverEncrypts())
            QSKIP("The database driver does not encrypt yet: every key opens every file");
        QSqlDatabase other = QSqlDatabase::addDatabase(testDriver(), "other-key");
        other.setDatabaseName(base + "/settings.db");
        other.setPassword("a-key-of-another-deployment");
        QVERIFY(other.open());
        // Creating a table makes SQLite write to the file, so that there is content under the
        // other key to be refused.
        QVERIFY(QSqlQuery(other).exec("CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT)"));
        other.close();
        QSqlDatabase::removeDatabase("other-key");
    }
    useDirectory(dir);
    const QByteArray before = fileBytes(base + "/settings.db");

    QString expected;
    if (cause == "other key")
        expected = QString("The local database %1 cannot be opened: it was encrypted with another key or is damaged. "
                           "Check the deployment's database key. The file is left unchanged; until then nobody can "
                           "log in.")
                       .arg(base + "/settings.db");
    else
        expected = QString("The database directory %1 cannot be created or written, or its key cannot be kept "
                           "there. Check the access rights; until then nobody can log in.")
                       .arg(dir);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot connect to database: "));
    QStringList shown;
    // The answer must be arranged before prepareDatabase(), which does not return while the
    // message box waits.
    answerNextMessageBox(QMessageBox::Ok, "no-database-" + cause.replace(' ', '-'), &shown);
    const int boxesBefore = unexpectedBoxes();
    prepareDatabase(location(), askRestoreDatabase, showDatabaseProblem);
    QCOMPARE(unexpectedBoxes(), boxesBefore);
    QCOMPARE(shown.value(0), expected);
    // The false keeps this query from opening the connection itself, which would hide the state
    // that start-up left behind.
    QVERIFY(!QSqlDatabase::database(QSqlDatabase::defaultConnection, false).isOpen());
    QCOMPARE(fileBytes(base + "/settings.db"), before);
    // With a foreign settings.db a key file is still made, as the key is needed before the file
    // can be tried. In the case "key" the entry is the directory made above, which is why
    // directories are listed too.
    const QStringList left = cause == "directory" ? QStringList()
        : cause == "key"                           ? QStringList{"settings.key"}
                                                   : QStringList{"settings.db", "settings.key"};
    QCOMPARE(QDir(base).entryList({"settings*"}, QDir::Files | QDir::Dirs), left);
}
