/*
 * Opens the local SQLite database with its key and brings the tables `users` and `servers` to
 * their current form. `prepareDatabase` leads: it connects, offers the restoration of an
 * unencrypted file when the open fails, connects again after it, then checks the tables and resets
 * the connection flags. The steps share the path kept in `pathValue` and Qt's default connection,
 * which the queries use without naming it, so `databaseConnect` has to succeed before any table
 * work.
 */
#include "localdatabase.h"

#include "databaseconversion.h"
#include "deploymentsettings.h"
#include "passwordhash.h"
#include "localdblog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Also serves as the version of the table: SQLite keeps the text of the statement, and
// `tableState` compares it character by character. Any edit, even of a space, makes existing
// tables outdated and has them rebuilt at the next check. The same holds for `servers` below.
const char usersCreateText[] =
    "CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR (50), password VARCHAR (50), "
    "admin BOOLEAN, enable BOOLEAN, rfid_format INTEGER, qr_format INTEGER DEFAULT (0), "
    "fingerprint_vendor INTEGER DEFAULT (10))";

const char serversCreateText[] =
    "CREATE TABLE servers (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR (100), user VARCHAR (50), "
    "password VARCHAR (50), address VARCHAR (50), port INTEGER, connected BOOLEAN, authorization INTEGER, "
    "owner INTEGER)";

namespace {

// Empty until `databaseConnect` stores the directory, which then ends with a slash.
QString &pathValue()
{
    static QString path;
    return path;
}

// `Outdated` includes a table that doesn't exist; `Failed` means that nothing is known about it.
enum class TableState { Failed, Current, Outdated };

TableState tableState(const QString &table, const QString &createText)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? AND sql = ?"));
    query.addBindValue(table);
    query.addBindValue(createText);
    if (!query.exec() || !query.next()) {
        qCDebug(lcLocalDb).noquote() << "validateDatabaseStruct() cannot check" << table << query.lastError().text();
        return TableState::Failed;
    }
    // The count is 1 only when both name and text match, and 0 for a missing table as well as for
    // one of another form.
    return query.value(0).toInt() == 1 ? TableState::Current : TableState::Outdated;
}

// Every row of a table that may not exist (then there are none).
QList<QSqlRecord> readRows(const QString &table)
{
    QList<QSqlRecord> rows;
    QSqlQuery query;
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(table)))
        return rows;
    while (query.next())
        rows.append(query.record());
    return rows;
}

// Writes one kept row back, with the columns that the new table has. Texts
// stay texts, the flags integers, every other value (the id included, so that
// connection points stay with their account) as it was read.
bool writeRow(const QString &table, const QSqlRecord &row, const QStringList &tableColumns, QString *error)
{
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < row.count(); ++i) {
        // Columns that the new table lacks are dropped here. New ones that the old row lacks are
        // not named in the insert and get their default: a `users` row without
        // `fingerprint_vendor` ends up with 10.
        const QString column = row.fieldName(i);
        if (!tableColumns.contains(column))
            continue;
        QVariant value = row.value(i);
        // Tested first so that NULL stays NULL; the conversions below would make it an empty text
        // or 0.
        if (value.isNull())
            value = QVariant();
        else if (column == QLatin1String("name") || column == QLatin1String("password"))
            value = value.toString();
        else if (table == QLatin1String("users")
                 && (column == QLatin1String("admin") || column == QLatin1String("enable")))
            value = value.toInt();
        columns.append(column);
        values.append(value);
    }
    QSqlQuery insert;
    // One placeholder per column: for three columns the repeated text is "?, ?, ?, " and chopping
    // two characters leaves "?, ?, ?". Table and column names can't be bound, so they are put into
    // the text; the values are bound below in the same order as the columns.
    insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, columns.join(QStringLiteral(", ")),
                            QStringLiteral("?, ").repeated(columns.size()).chopped(2)));
    for (const QVariant &value : qAsConst(values))
        insert.addBindValue(value);
    if (insert.exec())
        return true;
    *error = insert.lastError().text();
    return false;
}

// Adds an enabled administrator named "admin" with the hash of the initial password. An empty hash
// counts as failure and nothing is written. The columns not named take their defaults, 0 for
// `qr_format` and 10 for `fingerprint_vendor`.
bool insertDefaultAccount()
{
    const QString hash = hashPassword(initialPassword());
    if (hash.isEmpty())
        return false;
    QSqlQuery insert;
    insert.prepare(QStringLiteral(
        "INSERT INTO users (name, password, admin, enable, rfid_format) VALUES (?, ?, 1, 1, 0)"));
    insert.addBindValue(QStringLiteral("admin"));
    insert.addBindValue(hash);
    if (insert.exec())
        return true;
    qCDebug(lcLocalDb).noquote() << "validateDatabaseStruct() cannot add the default account:" << insert.lastError().text();
    return false;
}

// Replaces a table by its current form and writes its rows back, in one
// transaction, so that a failed step leaves the old table as it was.
bool rebuildTable(const QString &table, const QString &createText, bool addDefaultAccount, const char *rowFailure)
{
    // The rows are held in memory from here on, because the table is dropped before they are
    // written back.
    const QList<QSqlRecord> rows = readRows(table);
    QSqlDatabase database = QSqlDatabase::database();
    if (!database.transaction()) {
        qCDebug(lcLocalDb).noquote() << "validateDatabaseStruct() cannot begin the rebuild of" << table
                           << database.lastError().text();
        return false;
    }
    QSqlQuery query;
    if (!query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)) || !query.exec(createText)) {
        qCDebug(lcLocalDb).noquote() << "validateDatabaseStruct() cannot rebuild" << table << query.lastError().text();
        database.rollback();
        return false;
    }
    query.finish();
    if (rows.isEmpty()) {
        // Reached only without rows to keep, so an existing set of accounts never gains a default
        // one. Only the `users` rebuild asks for it.
        if (addDefaultAccount && !insertDefaultAccount()) {
            database.rollback();
            return false;
        }
    } else {
        // Read after the table was created again, so this lists the new columns.
        const QSqlRecord current = database.record(table);
        QStringList columns;
        for (int i = 0; i < current.count(); ++i)
            columns.append(current.fieldName(i));
        for (const QSqlRecord &row : rows) {
            QString error;
            if (!writeRow(table, row, columns, &error))
                qCDebug(lcLocalDb).noquote() << rowFailure << error;
        }
    }
    if (!database.commit()) {
        qCDebug(lcLocalDb).noquote() << "validateDatabaseStruct() cannot commit the rebuild of" << table
                           << database.lastError().text();
        database.rollback();
        return false;
    }
    qCDebug(lcLocalDb).noquote() << "validateDatabaseStruct() rebuilt" << table << "with" << rows.size() << "rows";
    return true;
}

// Whether the file begins as an unencrypted SQLite database does.
bool isPlainDatabase(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // nothing to tell it by: the restoration says why it fails
    // The SQLite header is 15 characters and a zero byte, so the explicit length of 16 takes in
    // the literal's terminator. An empty file counts as plain, having no encrypted content.
    const QByteArray head = file.read(16);
    return head.isEmpty() || head == QByteArray("SQLite format 3", 16);
}

} // namespace

const char deploymentDatabaseDirectory[] = "/var/lib/Tessarin/Client";

// The key is looked up only when the directory exists or can be made. Otherwise it stays empty,
// which `databaseConnect` answers with 1.
SDatabaseLocation databaseLocation(const QString &directory, const QString &driver)
{
    SDatabaseLocation location;
    location.directory = directory;
    location.driver = driver;
    if (QDir().mkpath(directory))
        location.key = databaseKey(directory + QLatin1Char('/'));
    return location;
}

QString databasePath()
{
    return pathValue();
}

void prepareDatabase(const SDatabaseLocation &location, const RestorePrompt &askRestore, const DatabaseNotice &notice)
{
    QString error;
    // Comes before the file name is formed, because this call sets the path that `databasePath`
    // returns.
    const int connected = databaseConnect(location);
    const QString file = databasePath() + QStringLiteral("settings.db");
    // A missing driver makes the open fail with 2 as well; then neither the directory nor the file
    // is to blame, so both notices below are skipped.
    const bool driverAvailable = QSqlDatabase::isDriverAvailable(location.driver);
    // A file that the open could not create: the directory cannot be written.
    if (connected == 1 || (connected == 2 && driverAvailable && !QFile::exists(file))) {
        error = QStringLiteral("Ошибка получения/создания каталога базы данных. Возможно отсутствуют права доступа");
        qCWarning(lcLocalDb).noquote() << "Cannot connect to database: " + error + QStringLiteral(" (")
                + location.directory + QLatin1Char(')');
        if (notice)
            notice(QCoreApplication::translate("LocalDatabase",
                "The database directory %1 cannot be created or written, or its key cannot be kept there. "
                "Check the access rights; until then nobody can log in.")
                       .arg(QDir::toNativeSeparators(location.directory)));
        return;
    }
    // Only a plain file of an earlier installation can be restored; any other
    // file that does not open was written with another key (or is damaged),
    // and the restoration would fail on it too. It is left as it is.
    if (connected == 2 && driverAvailable && !isPlainDatabase(file)) {
        qCWarning(lcLocalDb).noquote() << "Cannot connect to database: " + file
                + QStringLiteral(" does not open with the database key and is no plain database; left unchanged");
        if (notice)
            notice(QCoreApplication::translate("LocalDatabase",
                "The local database %1 cannot be opened: it was encrypted with another key or is damaged. "
                "Check the deployment's database key. The file is left unchanged; until then nobody can log in.")
                       .arg(QDir::toNativeSeparators(file)));
        return;
    }
    if (connected == 2 && !tryConvertDatabase(location, askRestore, &error)) {
        qCDebug(lcLocalDb).noquote() << "Cannot connect to database: " + error;
        return;
    }
    qCDebug(lcLocalDb) << "Database connect";
    validateDatabaseStruct();
    // The flag is stored in the file and outlives the program, so a value left from an earlier run
    // is cleared here.
    QSqlQuery reset;
    if (!reset.exec(QStringLiteral("UPDATE servers SET connected = 0")))
        qCDebug(lcLocalDb).noquote() << "prepareDatabase() cannot reset connected:" << reset.lastError().text();
}

// Returns 0 when the database is open, 1 when the directory or the key is missing, and 2 when the
// driver could not open the file. `prepareDatabase` considers a restoration only for 2.
int databaseConnect(const SDatabaseLocation &location)
{
    const QString &directory = location.directory;
    if (!QDir().mkpath(directory)) {
        qCDebug(lcLocalDb).noquote() << "databaseConnect() cannot create" << directory;
        return 1;
    }
    // Stored before the open is tried, so that the caller can examine the file after a failure
    // too.
    pathValue() = directory + QLatin1Char('/');
    qCDebug(lcLocalDb).noquote() << "databaseConnect()" << databasePath();

    // Lets the function be called again, as after a restoration. No query or database object on
    // the default connection should be alive at this point, since Qt would leave it unusable.
    if (QSqlDatabase::contains(QSqlDatabase::defaultConnection))
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    QSqlDatabase database = QSqlDatabase::addDatabase(location.driver);

    // Without a key the driver would open the file unencrypted.
    if (location.key.isEmpty()) {
        qCDebug(lcLocalDb) << "databaseConnect() no database key";
        return 1;
    }
    database.setDatabaseName(databasePath() + QStringLiteral("settings.db"));
    database.setPassword(location.key);
    // Enables the REGEXP operator in Qt's SQLite driver. Like name and password, options take
    // effect only when set before `open()`.
    database.setConnectOptions(QStringLiteral("QSQLITE_ENABLE_REGEXP"));
    if (!database.open()) {
        qCDebug(lcLocalDb).noquote() << "databaseConnect() cannot open the database:" << database.lastError().text();
        return 2;
    }
    return 0;
}

// Returns true only with the converted database open. Without a prompt, or when it is declined,
// nothing is touched and `error` stays as it was.
bool tryConvertDatabase(const SDatabaseLocation &location, const RestorePrompt &askRestore, QString *error)
{
    if (!askRestore || !askRestore())
        return false;
    if (!convertDatabase(location, QStringLiteral("settings"), error))
        return false;
    // The connection from the failed first attempt is replaced by one to the converted file.
    if (databaseConnect(location) != 0) {
        *error = QStringLiteral("Ошибка восстановления базы данных!");
        return false;
    }
    return true;
}

// Checks `users` and then `servers`, and stops at the first failure. A table whose state can't be
// read is left alone, as rebuilding would drop it on a guess. True means that both tables are
// current or were rebuilt.
bool validateDatabaseStruct()
{
    const TableState users = tableState(QStringLiteral("users"), QLatin1String(usersCreateText));
    if (users == TableState::Failed)
        return false;
    if (users == TableState::Outdated
        && !rebuildTable(QStringLiteral("users"), QLatin1String(usersCreateText), true, "Cannot update user: "))
        return false;

    const TableState servers = tableState(QStringLiteral("servers"), QLatin1String(serversCreateText));
    if (servers == TableState::Failed)
        return false;
    if (servers == TableState::Current)
        return true;
    return rebuildTable(QStringLiteral("servers"), QLatin1String(serversCreateText), false, "Cannot update server: ");
}
