/*
 * Opens one SQLite connection, sets up and keys its page codec, and serves it to Qt's SQL classes.
 * Opening keeps a fixed order: parse the options, open the file, choose the cipher, set the key,
 * try it with a read, and only then change it. Once SQLite has been asked for a connection, a
 * failure passes through one helper that records the error and closes the handle. Transactions and
 * schema lookups run on results the driver creates, and closing finalizes the live results first.
 * Row changes go from SQLite's update hook through the event loop to the notification signals.
 */
#include "vaultbasedriver.h"

#include "sqliteresult.h"
#include "vaultbaseconnectoptions.h"
#include "vaultbasedriver_p.h"

#include "sqlite3.h"
#include "secure.h"
#include "vaultbasecodec.h"

#include <QCache>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>

// SQLite's connection type stays incomplete for users, so the pointer must be declared opaque
// before it can be a metatype. handle() needs both declarations to put the pointer into a
// QVariant.
Q_DECLARE_OPAQUE_POINTER(sqlite3 *)
Q_DECLARE_METATYPE(sqlite3 *)

namespace {

// Translates at run time in the context that QT_TRANSLATE_NOOP names where the literals are
// written. A literal passed without that mark would not be collected for translation and would
// stay as it is.
QString driverText(const char *text)
{
    return QCoreApplication::translate("QSqlDriver", text);
}

// Overwrites key bytes before their memory is released.
void wipe(QByteArray &key)
{
    vaultbaseSecureZero(key.data(), static_cast<size_t>(key.size()));
    key.clear();
}

// True for a name that is already quoted as a whole: one or more parts in
// double quotes, joined by dots, each inner double quote doubled.
bool isQuotedIdentifier(const QString &identifier)
{
    // Each round of the outer loop reads one quoted part. "a""b"."c" passes: the doubled quote is
    // skipped as a pair, the dot starts a second part, and the text ends right after a closing
    // quote. "a"b fails at the b, and "a". fails because no part follows the dot.
    const int length = identifier.size();
    int i = 0;
    while (true) {
        if (i >= length || identifier.at(i) != QLatin1Char('"'))
            return false;
        ++i;
        while (true) {
            if (i >= length)
                return false;
            if (identifier.at(i) == QLatin1Char('"')) {
                if (i + 1 < length && identifier.at(i + 1) == QLatin1Char('"')) {
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            ++i;
        }
        if (i == length)
            return true;
        if (identifier.at(i) != QLatin1Char('.'))
            return false;
        ++i;
    }
}

QSqlIndex qGetTableInfo(QSqlQuery &query, const QString &tableName, bool onlyPrimaryKey = false)
{
    QString schema;
    QString table = tableName;
    const int dot = tableName.indexOf(QLatin1Char('.'));
    if (dot != -1) {
        schema = _q_escapeIdentifier(tableName.left(dot)) + QLatin1Char('.');
        table = tableName.mid(dot + 1);
    }
    query.exec(QLatin1String("PRAGMA ") + schema + QLatin1String("table_info (")
               + _q_escapeIdentifier(table) + QLatin1Char(')'));

    QSqlIndex index;
    while (query.next()) {
        const bool isPrimaryKey = query.value(5).toInt() != 0;
        if (onlyPrimaryKey && !isPrimaryKey)
            continue;
        const QString typeName = query.value(2).toString().toLower();
        QString defaultValue = query.value(4).toString();
        if (!defaultValue.isEmpty() && defaultValue.at(0) == QLatin1Char('\'')) {
            const int end = defaultValue.lastIndexOf(QLatin1Char('\''));
            if (end > 0)
                defaultValue = defaultValue.mid(1, end - 1);
        }
        QSqlField field(query.value(1).toString(), qGetColumnType(typeName), tableName);
        // SQLite numbers a sole key column declared INTEGER by itself, but not one declared INT.
        // The declared type is therefore compared here, since the variant type is Int for both.
        if (isPrimaryKey && typeName == QLatin1String("integer"))
            field.setAutoValue(true);
        field.setRequired(query.value(3).toInt() != 0);
        field.setDefaultValue(defaultValue);
        index.append(field);
    }
    return index;
}

// The connection's update hook while tables are subscribed. It runs inside
// SQLite, so the driver hears of the change later, from its own event loop.
void handle_sqlite_callback(void *driver, int operation, const char *databaseName,
                            const char *tableName, sqlite3_int64 rowid)
{
    Q_UNUSED(operation);
    Q_UNUSED(databaseName);
    if (!driver)
        return;
    // A hook must not use the connection that called it, whereas a slot run later from the event
    // loop may query it. The table name is only valid during this call, so it is copied into a
    // QString before queuing.
    QMetaObject::invokeMethod(static_cast<VaultBaseDriver *>(driver), "handleNotification",
                              Qt::QueuedConnection,
                              Q_ARG(QString, QString::fromUtf8(tableName)),
                              Q_ARG(qint64, qint64(rowid)));
}

} // namespace

// Must run before any further call on the same connection, because SQLite's message describes the
// latest call and its buffer may be reused. QString copies the text at once. For a null connection
// SQLite supplies its out-of-memory message.
QSqlError qMakeError(sqlite3 *access, const QString &description, QSqlError::ErrorType type,
                     int errorCode)
{
    return QSqlError(description,
                     QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(access))),
                     type, QString::number(errorCode));
}

// Length suffixes matter except for numeric: NUMERIC(10,2) gives Double, while VARCHAR(20), BIGINT
// and an empty type all fall through to String.
QVariant::Type qGetColumnType(const QString &typeName)
{
    const QString type = typeName.toLower();
    if (type == QLatin1String("integer") || type == QLatin1String("int"))
        return QVariant::Int;
    if (type == QLatin1String("double") || type == QLatin1String("float")
        || type == QLatin1String("real") || type.startsWith(QLatin1String("numeric")))
        return QVariant::Double;
    if (type == QLatin1String("blob"))
        return QVariant::ByteArray;
    if (type == QLatin1String("boolean") || type == QLatin1String("bool"))
        return QVariant::Bool;
    return QVariant::String;
}

QString _q_escapeIdentifier(const QString &identifier)
{
    // A name that is already quoted as a whole stays as it is; any other name,
    // one with a stray double quote included, is quoted, so that a name can
    // never end the quoting and add SQL of its own.
    if (identifier.isEmpty() || isQuotedIdentifier(identifier))
        return identifier;
    // The order of the replacements matters. Inner quotes are doubled first, as the quotes added
    // afterwards must stay single: a"b becomes "a""b", and main.orders becomes "main.orders" and
    // then "main"."orders".
    QString quoted = identifier;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    quoted.prepend(QLatin1Char('"')).append(QLatin1Char('"'));
    quoted.replace(QLatin1Char('.'), QLatin1String("\".\""));
    return quoted;
}

VaultBaseDriver::VaultBaseDriver(QObject *parent)
    : QSqlDriver(*new VaultBaseDriverPrivate, parent)
{
}

// open() does not run for a connection handed in, so the open state is set here. Without it
// close() would return early and leave the connection open. No connect options or key are applied
// to it.
VaultBaseDriver::VaultBaseDriver(sqlite3 *connection, QObject *parent)
    : QSqlDriver(*new VaultBaseDriverPrivate, parent)
{
    Q_D(VaultBaseDriver);
    d->connectionHandle = connection;
    setOpen(true);
    setOpenError(false);
}

// The connection is closed while the private data, which holds the handle and the live results,
// still exists. For a driver that is already closed this does nothing.
VaultBaseDriver::~VaultBaseDriver()
{
    close();
}

bool VaultBaseDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case NamedPlaceholders:
    case PositionalPlaceholders:
    case LastInsertId:
    case SimpleLocking:
    case LowPrecisionNumbers:
    case EventNotifications:
    case FinishQuery:
        return true;
    case QuerySize:
    case BatchOperations:
    case MultipleResultSets:
    case CancelQuery:
        return false;
    }
    // Reached only by a value that none of the cases names.
    return false;
}

// Ends a failed open at any stage after sqlite3_open_v2 was called, even when the driver was
// already marked open. The text comes in untranslated. No statement is left on the connection at
// that point, so a plain sqlite3_close is enough.
void VaultBaseDriver::failOpen(const char *text, int resultCode)
{
    Q_D(VaultBaseDriver);
    // The error is taken from the connection before it is closed.
    setLastError(qMakeError(d->connectionHandle, driverText(text),
                            QSqlError::ConnectionError, resultCode));
    // SQLite usually hands out a handle even when opening fails, and that handle has to be closed
    // too. It is null only if SQLite could not allocate one.
    if (d->connectionHandle) {
        sqlite3_close(d->connectionHandle);
        d->connectionHandle = nullptr;
    }
    setOpen(false);
    setOpenError(true);
}

bool VaultBaseDriver::open(const QString &db, const QString &user, const QString &password,
                           const QString &host, int port, const QString &connOpts)
{
    Q_D(VaultBaseDriver);
    Q_UNUSED(user);
    Q_UNUSED(host);
    Q_UNUSED(port);
    using KeyAction = VaultBaseConnectOptions::KeyAction;

    // A second open would otherwise overwrite the handle of the first connection and leak it.
    if (isOpen())
        close();

    const VaultBaseConnectOptions options = parseConnectOptions(connOpts);

    // Connections in a shared cache share one pager, and with it the one key
    // of the file: a second connection's key (a wrong one too) would replace
    // the first one's, and a connection without a key would read the pages the
    // first one decrypted. A key and a shared cache are therefore refused
    // together; only a database without a key may share its cache.
    if (options.sharedCache && !password.isEmpty()) {
        // No connection exists yet, so there is no SQLite message to take and the database text is
        // given here.
        setLastError(QSqlError(driverText(QT_TRANSLATE_NOOP("QSqlDriver", "Error opening database")),
                               QStringLiteral("a shared cache cannot be used with a password"),
                               QSqlError::ConnectionError, QString::number(SQLITE_MISUSE)));
        setOpen(false);
        setOpenError(true);
        return false;
    }

    // A missing file is created in the read-write mode, while a read-only open of it fails.
    int flags = options.readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    flags |= options.sharedCache ? SQLITE_OPEN_SHAREDCACHE : SQLITE_OPEN_PRIVATECACHE;
    if (options.openUri)
        flags |= SQLITE_OPEN_URI;
    // Without SQLite's own mutex on the connection, the connection and its statements must not be
    // used by two threads at once.
    flags |= SQLITE_OPEN_NOMUTEX;

    const int openResult = sqlite3_open_v2(db.toUtf8().constData(), &d->connectionHandle, flags,
                                           nullptr);
    if (openResult != SQLITE_OK) {
        failOpen(QT_TRANSLATE_NOOP("QSqlDriver", "Error opening database"), openResult);
        return false;
    }
    sqlite3 *connection = d->connectionHandle;

    // Set before the first read, so that the key check below also waits for a lock, 5000 ms by
    // default, instead of failing at once.
    sqlite3_busy_timeout(connection, options.busyTimeout);
    setOpen(true);
    setOpenError(false);

    if (options.regexp) {
        // SQLite owns the cache from here on and releases it with the function.
        auto *cache = new QCache<QString, QRegularExpression>(options.regexpCacheSize);
        // SQLite turns "X REGEXP Y" into a call of this two-argument function. The cleanup
        // callback also runs if the registration itself fails, so the cache must not be deleted
        // here.
        sqlite3_create_function_v2(connection, "regexp", 2, SQLITE_UTF8, cache, &_q_regexp,
                                   nullptr, nullptr, &_q_regexp_cleanup);
    }

    if (options.cipher != 0) {
        // A cipher this build does not contain is refused (the connection's
        // message names it): its file would otherwise be written in the default.
        if (vaultbase_config(connection, "cipher", options.cipher) != options.cipher) {
            failOpen(QT_TRANSLATE_NOOP("QSqlDriver", "Error opening database"), SQLITE_ERROR);
            return false;
        }
        // The scheme and its parameters are in place before the key is handed over below, so that
        // the key is set for the chosen cipher.
        for (const CipherParameter &parameter : cipherParameters(options)) {
            vaultbase_config_cipher(connection, parameter.cipher.toUtf8().constData(),
                                    parameter.parameter.toUtf8().constData(), parameter.value);
        }
    }

    // An empty password ends the open here, with no key set and no key check. A key action among
    // the options is then ignored.
    if (password.isEmpty())
        return true;

    QByteArray key = passwordKeyBytes(password);
    if (options.keyAction == KeyAction::Create) {
        // A plain database is encrypted with the password.
        const int rekeyResult = sqlite3_rekey(connection, key.constData(), key.size());
        // Wiped before the result is looked at, so the success and the failure path both leave no
        // key bytes in this buffer.
        wipe(key);
        if (rekeyResult != SQLITE_OK) {
            failOpen(QT_TRANSLATE_NOOP("QSqlDriver", "Cannot create password. Maybe it is encrypted?"), rekeyResult);
            return false;
        }
        return true;
    }

    const int keyResult = sqlite3_key(connection, key.constData(), key.size());
    wipe(key);
    if (keyResult != SQLITE_OK) {
        // Without its key the database would be read, or created, unencrypted.
        failOpen(QT_TRANSLATE_NOOP("QSqlDriver", "Error opening database"), keyResult);
        return false;
    }
    // Setting a key does not show whether it is right; that comes out when a page is decrypted.
    // Reading the schema table forces such a read. A new, empty file passes as well.
    const int testResult = sqlite3_exec(connection, "SELECT count(*) FROM sqlite_master LIMIT 1",
                                        nullptr, nullptr, nullptr);
    // The low byte of an extended result code is its primary code. A busy variant such as 261
    // gives 261 & 0xff = 5, which is SQLITE_BUSY and not SQLITE_NOTADB, so it is not blamed on the
    // password.
    if (testResult != SQLITE_OK) {
        // Only a file that does not read as a database means a wrong password; a
        // locked or unreadable file is reported as what it is.
        failOpen((testResult & 0xff) == SQLITE_NOTADB ? QT_TRANSLATE_NOOP("QSqlDriver", "Invalid password.") : QT_TRANSLATE_NOOP("QSqlDriver", "Error opening database"),
                 testResult);
        return false;
    }

    // The key is changed only after the read above succeeded, because rekeying has to read the
    // existing pages with the current key.
    if (options.keyAction == KeyAction::Update || options.keyAction == KeyAction::Remove) {
        int rekeyResult;
        // A null key of length 0 makes the database plain. An update without a new password
        // therefore acts like a removal.
        if (options.keyAction == KeyAction::Remove || options.newPassword.isEmpty()) {
            rekeyResult = sqlite3_rekey(connection, nullptr, 0);
        } else {
            QByteArray newKey = passwordKeyBytes(options.newPassword);
            rekeyResult = sqlite3_rekey(connection, newKey.constData(), newKey.size());
            wipe(newKey);
        }
        if (rekeyResult != SQLITE_OK) {
            failOpen(QT_TRANSLATE_NOOP("QSqlDriver", "Cannot change password."), rekeyResult);
            return false;
        }
    }
    return true;
}

void VaultBaseDriver::close()
{
    Q_D(VaultBaseDriver);
    if (!isOpen())
        return;

    // sqlite3_close refuses with SQLITE_BUSY while a prepared statement exists, so statements of
    // results that outlive this call are finalized first.
    for (SQLiteResult *result : qAsConst(d->liveResults))
        result->finalizeStatement();

    // The hook holds a pointer to this driver and is taken off before the connection is given up.
    // Subscriptions do not carry over to the next open.
    if (d->connectionHandle && !d->subscribedTables.isEmpty()) {
        d->subscribedTables.clear();
        sqlite3_update_hook(d->connectionHandle, nullptr, nullptr);
    }

    // After a refused close the handle is still valid, which lets the error message be read from
    // it.
    const int closeResult = sqlite3_close(d->connectionHandle);
    if (closeResult != SQLITE_OK) {
        setLastError(qMakeError(d->connectionHandle, driverText(QT_TRANSLATE_NOOP("QSqlDriver", "Error closing database.")),
                                QSqlError::ConnectionError, closeResult));
        // Something outside the driver's results still holds the connection: it
        // is released as soon as that is done instead of being leaked.
        sqlite3_close_v2(d->connectionHandle);
    }
    d->connectionHandle = nullptr;
    setOpen(false);
    setOpenError(false);
}

QSqlResult *VaultBaseDriver::createResult() const
{
    return new SQLiteResult(this);
}

// The query takes ownership of the new result and frees it on return. A failure keeps the given
// text as driver text and SQLite's message as database text; the numeric result code is not passed
// on.
bool VaultBaseDriver::runTransactionStatement(const QString &statement, const char *failureText)
{
    if (!isOpen() || isOpenError())
        return false;
    QSqlQuery query(createResult());
    if (!query.exec(statement)) {
        setLastError(QSqlError(driverText(failureText), query.lastError().databaseText(),
                               QSqlError::TransactionError));
        return false;
    }
    return true;
}

// A plain BEGIN takes no lock yet, so a conflict with another connection shows up at the first
// read or write, not here.
bool VaultBaseDriver::beginTransaction()
{
    return runTransactionStatement(QStringLiteral("BEGIN"), QT_TRANSLATE_NOOP("QSqlDriver", "Unable to begin transaction"));
}

// If the commit fails because the database is busy, SQLite keeps the transaction open, and it can
// be committed again or rolled back.
bool VaultBaseDriver::commitTransaction()
{
    return runTransactionStatement(QStringLiteral("COMMIT"), QT_TRANSLATE_NOOP("QSqlDriver", "Unable to commit transaction"));
}

bool VaultBaseDriver::rollbackTransaction()
{
    return runTransactionStatement(QStringLiteral("ROLLBACK"), QT_TRANSLATE_NOOP("QSqlDriver", "Unable to rollback transaction"));
}

QStringList VaultBaseDriver::tables(QSql::TableType type) const
{
    QStringList result;
    if (!isOpen())
        return result;

    QString condition;
    if ((type & QSql::Tables) && (type & QSql::Views))
        condition = QStringLiteral("type='table' OR type='view'");
    else if (type & QSql::Tables)
        condition = QStringLiteral("type='table'");
    else if (type & QSql::Views)
        condition = QStringLiteral("type='view'");

    // With only system tables asked for, the condition is empty and no query runs.
    if (!condition.isEmpty()) {
        QSqlQuery query(createResult());
        query.setForwardOnly(true);
        // Both %1 markers get the same condition. Temporary tables and views are listed in a
        // schema table of their own, hence the union.
        if (query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE %1 "
                                      "UNION ALL SELECT name FROM sqlite_temp_master WHERE %1")
                           .arg(condition))) {
            while (query.next())
                result.append(query.value(0).toString());
        }
    }
    if (type & QSql::SystemTables)
        result.append(QStringLiteral("sqlite_master"));
    return result;
}

QSqlRecord VaultBaseDriver::record(const QString &tableName) const
{
    if (!isOpen())
        return QSqlRecord();
    // qGetTableInfo quotes the name itself, so enclosing quotes are taken off first; otherwise
    // they would count as part of the name.
    QString table = tableName;
    if (isIdentifierEscaped(table, QSqlDriver::TableName))
        table = stripDelimiters(table, QSqlDriver::TableName);
    QSqlQuery query(createResult());
    query.setForwardOnly(true);
    return qGetTableInfo(query, table);
}

QSqlIndex VaultBaseDriver::primaryIndex(const QString &tableName) const
{
    if (!isOpen())
        return QSqlIndex();
    QString table = tableName;
    if (isIdentifierEscaped(table, QSqlDriver::TableName))
        table = stripDelimiters(table, QSqlDriver::TableName);
    QSqlQuery query(createResult());
    query.setForwardOnly(true);
    return qGetTableInfo(query, table, true);
}

// The caller gets the bare pointer and must not close it. It is null while the driver is closed,
// and a copy kept beyond close() dangles.
QVariant VaultBaseDriver::handle() const
{
    Q_D(const VaultBaseDriver);
    return QVariant::fromValue(d->connectionHandle);
}

QString VaultBaseDriver::escapeIdentifier(const QString &identifier, IdentifierType type) const
{
    Q_UNUSED(type);
    return _q_escapeIdentifier(identifier);
}

bool VaultBaseDriver::subscribeToNotification(const QString &name)
{
    Q_D(VaultBaseDriver);
    if (!isOpen()) {
        qWarning("VaultBaseDriver::subscribeToNotification: Database not open.");
        return false;
    }
    if (d->subscribedTables.contains(name)) {
        qWarning("VaultBaseDriver::subscribeToNotification: Already subscribing to '%s'.",
                 name.toLocal8Bit().constData());
        return false;
    }
    // A connection has a single update hook that reports changes in all its ordinary tables. It is
    // installed with the first name only, and handleNotification picks out the subscribed ones.
    d->subscribedTables.append(name);
    if (d->subscribedTables.size() == 1)
        sqlite3_update_hook(d->connectionHandle, &handle_sqlite_callback, this);
    return true;
}

bool VaultBaseDriver::unsubscribeFromNotification(const QString &name)
{
    Q_D(VaultBaseDriver);
    if (!isOpen()) {
        qWarning("VaultBaseDriver::unsubscribeFromNotification: Database not open.");
        return false;
    }
    if (!d->subscribedTables.contains(name)) {
        qWarning("VaultBaseDriver::unsubscribeFromNotification: Not subscribed to '%s'.",
                 name.toLocal8Bit().constData());
        return false;
    }
    d->subscribedTables.removeAll(name);
    // The hook stays until the last name is gone, as the other subscriptions depend on it.
    if (d->subscribedTables.isEmpty())
        sqlite3_update_hook(d->connectionHandle, nullptr, nullptr);
    return true;
}

QStringList VaultBaseDriver::subscribedToNotifications() const
{
    Q_D(const VaultBaseDriver);
    return d->subscribedTables;
}

void VaultBaseDriver::handleNotification(const QString &tableName, qint64 rowid)
{
    Q_D(const VaultBaseDriver);
    // The hook does not filter by table, and a queued call can arrive after its table was
    // unsubscribed, so the list is checked at delivery. Names are compared with their letter case.
    if (d->subscribedTables.contains(tableName)) {
        // Both forms are emitted: older users connect to the one-argument signal.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        emit notification(tableName);
        QT_WARNING_POP
        emit notification(tableName, QSqlDriver::UnknownSource, QVariant(rowid));
    }
}
