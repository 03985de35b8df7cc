/*
 * Runs one SQL statement through SQLite and feeds its rows to Qt's row cache. prepare() compiles
 * the text into a statement handle; exec() resets that handle, fits the bound values to SQLite's
 * parameters, binds them and takes the first step itself, because only a step runs the statement
 * and shows its errors. The outcome of that step is kept aside, and the first gotoNext() replays
 * it before later calls step further. Binding needs a reset statement, so the order is prepare,
 * reset, bind, step. The free functions at the end serve the SQL regexp function and the offset
 * suffix of bound date-times.
 */
#include "sqliteresult.h"

#include "vaultbasedriver.h"
#include "vaultbasedriver_p.h"

#include "sqlite3.h"

#include <QCache>
#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <QTimeZone>
#include <QtSql/private/qsqlresult_p.h>

// handle() returns the statement pointer inside a QVariant. sqlite3_stmt is an incomplete type
// here, so Qt must be told the pointer is opaque before it can be a metatype.
Q_DECLARE_OPAQUE_POINTER(sqlite3_stmt *)
Q_DECLARE_METATYPE(sqlite3_stmt *)

namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP marks at the call sites, or the lookup
// finds no translation.
QString resultText(const char *text)
{
    return QCoreApplication::translate("SQLiteResult", text);
}

using RegexpCache = QCache<QString, QRegularExpression>;

} // namespace

// Holds the state of one result and owns its statement. The first-row members carry what exec()
// fetched over to the next gotoNext().
class SQLiteResultPrivate : public QSqlCachedResultPrivate
{
    Q_DECLARE_PUBLIC(SQLiteResult)

public:
    Q_DECLARE_SQLDRIVER_PRIVATE(VaultBaseDriver)

    SQLiteResultPrivate(SQLiteResult *q, const VaultBaseDriver *drv)
        : QSqlCachedResultPrivate(q, drv)
    {
    }

    void cleanup();
    void finalize();
    // `emptyResultSet` means that no row is current, so the columns have names and declared types
    // but no storage class.
    void initColumns(bool emptyResultSet);
    bool fetchNext(QSqlCachedResult::ValueCache &values, int index, bool initialFetch);
    bool bindValues(const QVector<QVariant> &values);
    sqlite3 *connection() const;

    // Null until a prepare succeeds and again after finalize(). It also stays null for text
    // without a statement, such as a lone comment.
    sqlite3_stmt *statementHandle = nullptr;
    // What the step in exec() returned: true for a row, false for none.
    bool firstRowStatus = false;
    // True while the outcome of that step still waits to be replayed by fetchNext().
    bool firstRowPending = false;
    // Being empty is also a signal: during a run it means the columns are not yet described, and
    // after the first step it means the statement has none, which is how exec() tells a select.
    QSqlRecord columnRecord;
    QSqlCachedResult::ValueCache firstRowValues;
    // The values the statement is bound to. Text and blobs are bound without a
    // copy, so they must outlive the binding: they stay here until the
    // statement is reset for the next exec or finalized, whatever happens to
    // the values bound on the query in between.
    QVector<QVariant> boundValueStore;
};

sqlite3 *SQLiteResultPrivate::connection() const
{
    // Null when the result has no driver any more, which callers turn into -1 or an invalid value.
    const VaultBaseDriverPrivate *driver = drv_d_func();
    return driver ? driver->connectionHandle : nullptr;
}

void SQLiteResultPrivate::finalize()
{
    if (statementHandle) {
        // The statement goes before the value store is cleared, since bound text and blobs point
        // into that store.
        sqlite3_finalize(statementHandle);
        statementHandle = nullptr;
    }
    boundValueStore.clear();
}

// Returns the result to its unprepared state, ready for another prepare() or for destruction. The
// cached rows go with the statement.
void SQLiteResultPrivate::cleanup()
{
    Q_Q(SQLiteResult);
    finalize();
    columnRecord.clear();
    firstRowStatus = false;
    firstRowPending = false;
    q->setAt(QSql::BeforeFirstRow);
    q->setActive(false);
    q->QSqlCachedResult::cleanup();
}

void SQLiteResultPrivate::initColumns(bool emptyResultSet)
{
    Q_Q(SQLiteResult);
    // Statements such as INSERT have no columns; the record then stays empty.
    const int columnCount = sqlite3_column_count(statementHandle);
    if (columnCount <= 0)
        return;

    // Gives Qt's cache its row width, which it needs before it can place any row.
    q->init(columnCount);
    for (int i = 0; i < columnCount; ++i) {
        const QString name = QString(reinterpret_cast<const QChar *>(sqlite3_column_name16(statementHandle, i)))
                                 .remove(QLatin1Char('"'));
        // SQLite gives a null name for an expression, which becomes an empty table name.
        const QString table = QString(reinterpret_cast<const QChar *>(sqlite3_column_table_name16(statementHandle, i)))
                                  .remove(QLatin1Char('"'));
        const QString declaredType = QString(reinterpret_cast<const QChar *>(sqlite3_column_decltype16(statementHandle, i)));
        // A storage class can be read only while a row is current; -1 stands for "unknown" and
        // leads to an invalid field type below.
        const int storageClass = emptyResultSet ? -1 : sqlite3_column_type(statementHandle, i);

        QVariant::Type fieldType;
        if (!declaredType.isEmpty()) {
            // The declared type wins over the stored value. An expression such as count(*) has no
            // declared type, so it is typed from the first row: a result of 5 makes the field an
            // Int.
            fieldType = qGetColumnType(declaredType);
        } else {
            switch (storageClass) {
            case SQLITE_INTEGER: fieldType = QVariant::Int; break;
            case SQLITE_FLOAT: fieldType = QVariant::Double; break;
            case SQLITE_BLOB: fieldType = QVariant::ByteArray; break;
            case SQLITE_TEXT: fieldType = QVariant::String; break;
            default: fieldType = QVariant::Invalid; break;
            }
        }
        QSqlField field(name, fieldType, table);
        field.setSqlType(storageClass);
        columnRecord.append(field);
    }
}

// Fetches one row into `values`, where `index` is the flat position of its first column: with 4
// columns the third row starts at 8. exec() calls it with `initialFetch` set, gotoNext() without.
// False means the end or a failure; only a failure sets the last error.
bool SQLiteResultPrivate::fetchNext(QSqlCachedResult::ValueCache &values, int index, bool initialFetch)
{
    Q_Q(SQLiteResult);

    // Replays the outcome of exec() instead of stepping. For an INSERT this matters: the statement
    // was reset when it finished, so another step would insert again.
    if (firstRowPending) {
        firstRowPending = false;
        for (int i = 0; i < firstRowValues.size(); ++i)
            values[i] = firstRowValues.at(i);
        return firstRowStatus;
    }

    // Set before the step, so that an outcome without a row is replayed too.
    firstRowPending = initialFetch;
    if (initialFetch) {
        firstRowValues.clear();
        // Sized here because exec() passes this very cache as `values`, and the loop below writes
        // to it by index.
        firstRowValues.resize(sqlite3_column_count(statementHandle));
    }

    // Reached when nothing was prepared, the statement was finalized, or its text held no
    // statement.
    if (!statementHandle) {
        q->setLastError(QSqlError(resultText(QT_TRANSLATE_NOOP("SQLiteResult", "Unable to fetch row")), QStringLiteral("No query"),
                                  QSqlError::ConnectionError));
        q->setAt(QSql::AfterLastRow);
        return false;
    }

    const int stepResult = sqlite3_step(statementHandle);
    switch (stepResult) {
    case SQLITE_ROW:
        if (columnRecord.isEmpty())
            initColumns(false);
        // A negative index asks only to move on, so the column values are not converted. The
        // initial fetch is exempt because its row must be kept for the replay.
        if (index < 0 && !initialFetch)
            return true; // the cache skips this row
        for (int i = 0; i < columnRecord.count(); ++i) {
            QVariant &value = values[index + i];
            switch (sqlite3_column_type(statementHandle, i)) {
            case SQLITE_INTEGER:
                // Integers are read as 64 bits, even where the record describes the column as Int.
                value = qint64(sqlite3_column_int64(statementHandle, i));
                break;
            case SQLITE_FLOAT:
                // The precision policy applies to floating-point values only: 2.75 becomes 2 under
                // either low-precision integer policy and stays 2.75 otherwise.
                switch (q->numericalPrecisionPolicy()) {
                case QSql::LowPrecisionInt32:
                    value = sqlite3_column_int(statementHandle, i);
                    break;
                case QSql::LowPrecisionInt64:
                    value = qint64(sqlite3_column_int64(statementHandle, i));
                    break;
                default:
                    value = sqlite3_column_double(statementHandle, i);
                    break;
                }
                break;
            case SQLITE_BLOB: {
                const char *bytes = static_cast<const char *>(sqlite3_column_blob(statementHandle, i));
                const int size = sqlite3_column_bytes(statementHandle, i);
                // A zero-length blob is an empty byte array, not a null one.
                value = size > 0 ? QByteArray(bytes, size) : QByteArray("");
                break;
            }
            case SQLITE_NULL:
                // A null variant with a type, so that it stays distinct from an empty string and
                // is bound as NULL if passed back in.
                value = QVariant(QVariant::String);
                break;
            default: {
                const QChar *text = static_cast<const QChar *>(sqlite3_column_text16(statementHandle, i));
                const int bytes = sqlite3_column_bytes16(statementHandle, i);
                // The size is in bytes and the string wants UTF-16 units: 10 bytes give 5 QChars.
                // Passing the length also keeps embedded zero characters.
                value = text ? QString(text, bytes / int(sizeof(QChar))) : QString(QLatin1String(""));
                break;
            }
            }
        }
        return true;
    case SQLITE_DONE:
        // Even without rows a SELECT gets its columns described, so exec() still recognises it as
        // a select.
        if (columnRecord.isEmpty())
            initColumns(true);
        q->setAt(QSql::AfterLastRow);
        // Ends the run and releases its locks, but also rewinds the statement: one more step would
        // run it from the start.
        sqlite3_reset(statementHandle);
        return false;
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT: {
        // The reset gives the specific error of the failed step.
        const int code = sqlite3_reset(statementHandle);
        q->setLastError(qMakeError(connection(), resultText(QT_TRANSLATE_NOOP("SQLiteResult", "Unable to fetch row")),
                                   QSqlError::ConnectionError, code));
        q->setAt(QSql::AfterLastRow);
        return false;
    }
    // Covers codes such as SQLITE_BUSY. The error is built from the step's own code before the
    // reset.
    default:
        q->setLastError(qMakeError(connection(), resultText(QT_TRANSLATE_NOOP("SQLiteResult", "Unable to fetch row")),
                                   QSqlError::ConnectionError, stepResult));
        sqlite3_reset(statementHandle);
        q->setAt(QSql::AfterLastRow);
        return false;
    }
}

// Binds `values` in order to parameters 1 to n of a freshly reset statement. The first failure
// finalizes the statement, so it must be prepared again before another exec.
bool SQLiteResultPrivate::bindValues(const QVector<QVariant> &values)
{
    Q_Q(SQLiteResult);
    // The statement was reset: nothing refers to the previous values any more.
    boundValueStore = values;

    for (int i = 0; i < boundValueStore.size(); ++i) {
        const QVariant &value = boundValueStore.at(i);
        // SQLite counts parameters from 1, the vector from 0.
        const int position = i + 1;
        int result = SQLITE_OK;
        // A null variant of any type becomes SQL NULL, so the switch below sees only real values.
        if (value.isNull()) {
            result = sqlite3_bind_null(statementHandle, position);
        } else {
            switch (value.userType()) {
            case QMetaType::Bool:
            case QMetaType::Int:
                result = sqlite3_bind_int(statementHandle, position, value.toInt());
                break;
            // An unsigned value such as 4294967295 does not fit a signed int, hence the 64-bit
            // binding.
            case QMetaType::UInt:
            case QMetaType::LongLong:
                result = sqlite3_bind_int64(statementHandle, position, value.toLongLong());
                break;
            case QMetaType::Double:
                result = sqlite3_bind_double(statementHandle, position, value.toDouble());
                break;
            case QMetaType::QString: {
                // Points at the string inside boundValueStore, not at a converted copy, which is
                // what makes SQLITE_STATIC valid here and for blobs.
                const QString *text = static_cast<const QString *>(value.constData());
                result = sqlite3_bind_text16(statementHandle, position, text->utf16(),
                                             text->size() * int(sizeof(QChar)), SQLITE_STATIC);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray *bytes = static_cast<const QByteArray *>(value.constData());
                result = sqlite3_bind_blob(statementHandle, position, bytes->constData(),
                                           bytes->size(), SQLITE_STATIC);
                break;
            }
            case QMetaType::QTime: {
                // The text is a local that ends with this case, so SQLITE_TRANSIENT makes SQLite
                // copy it; the same holds for the cases below.
                const QString text = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
                result = sqlite3_bind_text16(statementHandle, position, text.utf16(),
                                             text.size() * int(sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime: {
                const QDateTime dateTime = value.toDateTime();
                // The suffix records the time spec: 13:30 at two hours east of UTC ends in
                // "T13:30:00.000+02:00", while a local time gets no suffix.
                const QString text = dateTime.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"))
                                     + timespecToString(dateTime);
                result = sqlite3_bind_text16(statementHandle, position, text.utf16(),
                                             text.size() * int(sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            // Types without a case of their own, such as QDate, are stored as the text QVariant
            // makes of them.
            default: {
                const QString text = value.toString();
                result = sqlite3_bind_text16(statementHandle, position, text.utf16(),
                                             text.size() * int(sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (result != SQLITE_OK) {
            q->setLastError(qMakeError(connection(), resultText(QT_TRANSLATE_NOOP("SQLiteResult", "Unable to bind parameters")),
                                       QSqlError::StatementError, result));
            finalize();
            return false;
        }
    }
    return true;
}

SQLiteResult::SQLiteResult(const VaultBaseDriver *db)
    : QSqlCachedResult(*new SQLiteResultPrivate(this, db))
{
    Q_D(SQLiteResult);
    // Registering lets the driver reach the results that still hold a statement.
    if (VaultBaseDriverPrivate *driver = d->drv_d_func())
        driver->liveResults.append(this);
}

SQLiteResult::~SQLiteResult()
{
    Q_D(SQLiteResult);
    // Leaves the driver's list first, so that it keeps no pointer to a destroyed result.
    if (VaultBaseDriverPrivate *driver = d->drv_d_func())
        driver->liveResults.removeOne(this);
    d->cleanup();
}

void SQLiteResult::finalizeStatement()
{
    // SQLite cannot fully close a connection while it has unfinalized statements. Later calls find
    // a null handle.
    Q_D(SQLiteResult);
    d->finalize();
}

QVariant SQLiteResult::handle() const
{
    Q_D(const SQLiteResult);
    return QVariant::fromValue(d->statementHandle);
}

void SQLiteResult::virtual_hook(int id, void *data)
{
    QSqlCachedResult::virtual_hook(id, data);
}

// Direct execution of a query text: prepare and exec in one go.
bool SQLiteResult::reset(const QString &query)
{
    if (!prepare(query))
        return false;
    return exec();
}

bool SQLiteResult::prepare(const QString &query)
{
    Q_D(SQLiteResult);
    if (!driver() || !driver()->isOpen() || driver()->isOpenError())
        return false;

    // The previous statement is given up only once the driver is known to be open; the early
    // return above leaves it untouched.
    d->cleanup();
    setSelect(false);

    // Receives the position just after the first statement, since SQLite compiles only one per
    // call.
    const void *tail = nullptr;
    const int result = sqlite3_prepare16_v2(d->connection(), query.utf16(),
                                            (query.size() + 1) * int(sizeof(QChar)),
                                            &d->statementHandle, &tail);
    if (result != SQLITE_OK) {
        setLastError(qMakeError(d->connection(), resultText(QT_TRANSLATE_NOOP("SQLiteResult", "Unable to execute statement")),
                                QSqlError::StatementError, result));
        d->finalize();
        return false;
    }
    // Only white space may follow. "SELECT 1; " passes, while "SELECT 1; SELECT 2" leaves " SELECT
    // 2" and is refused, as is a comment after the semicolon.
    if (tail && !QString(static_cast<const QChar *>(tail)).trimmed().isEmpty()) {
        setLastError(qMakeError(d->connection(),
                                resultText(QT_TRANSLATE_NOOP("SQLiteResult", "Unable to execute multiple statements at a time")),
                                QSqlError::StatementError, SQLITE_MISUSE));
        d->finalize();
        return false;
    }
    return true;
}

// Runs the prepared statement with the values now bound on the query, and may be called repeatedly
// after one prepare(). It includes the first step, so a statement without rows has done its work
// on return.
bool SQLiteResult::exec()
{
    Q_D(SQLiteResult);
    QVector<QVariant> values = boundValues();

    d->firstRowStatus = false;
    d->firstRowPending = false;
    d->columnRecord.clear();
    clearValues();
    // Must be cleared here, because after the first fetch a valid last error is what tells a
    // failure from an empty result.
    setLastError(QSqlError());

    // SQLite refuses to bind to a statement in mid-run. A null handle passes as a harmless no-op
    // and ends in the "No query" error of fetchNext().
    const int resetResult = sqlite3_reset(d->statementHandle);
    if (resetResult != SQLITE_OK) {
        setLastError(qMakeError(d->connection(), resultText(QT_TRANSLATE_NOOP("SQLiteResult", "Unable to reset statement")),
                                QSqlError::StatementError, resetResult));
        d->finalize();
        return false;
    }

    // A named placeholder written more than once has one value per occurrence
    // in Qt and one parameter in SQLite: keep the value of its first occurrence.
    const int parameterCount = sqlite3_bind_parameter_count(d->statementHandle);
    bool valid = parameterCount == values.size();
    // For "SELECT :a, :b, :a" Qt has 3 values and SQLite 2 parameters. `indexes` maps :a to 0 and
    // 2 and :b to 1, so its positions add up to 3, as they must if each value belongs to a
    // recorded name.
    if (parameterCount >= 1 && parameterCount < values.size()) {
        int positions = 0;
        for (auto it = d->indexes.cbegin(); it != d->indexes.cend(); ++it)
            positions += it.value().size();
        valid = positions == values.size();

        QVector<QVariant> reduced;
        QSet<int> handled;
        int parameter = 1;
        for (int i = 0; i < values.size(); ++i) {
            if (handled.contains(i))
                continue;
            // Unnamed "?" parameters have no name to look up, so a surplus of values cannot be
            // reduced.
            const char *name = sqlite3_bind_parameter_name(d->statementHandle, parameter);
            if (!name) {
                valid = false;
                continue;
            }
            // A name Qt did not record (SQLite's "@name" or "$name" forms) has
            // no value of its own: the values do not fit the statement.
            const auto found = d->indexes.constFind(QString::fromUtf8(name));
            if (found == d->indexes.cend() || found->isEmpty()) {
                valid = false;
                ++parameter;
                continue;
            }
            // Marks each occurrence, so later ones are skipped. In the example :a marks 0 and 2
            // and appends value 0, :b appends value 1, and position 2 is passed over.
            for (const int position : *found)
                handled.insert(position);
            reduced.append(values.value(found->first()));
            ++parameter;
        }
        values = reduced;
        valid = valid && values.size() == parameterCount;
    }

    // Nothing has been bound yet and the statement is kept, so the caller can correct the values
    // and call exec() again.
    if (!valid) {
        setLastError(QSqlError(resultText(QT_TRANSLATE_NOOP("SQLiteResult", "Parameter count mismatch")), QString(),
                               QSqlError::StatementError));
        return false;
    }

    if (!d->bindValues(values))
        return false;

    d->firstRowStatus = d->fetchNext(d->firstRowValues, 0, true);
    // The return value of the fetch cannot decide this, as it is also false for a successful
    // statement without rows.
    if (lastError().isValid()) {
        setSelect(false);
        setActive(false);
        return false;
    }
    setSelect(!d->columnRecord.isEmpty());
    setActive(true);
    return true;
}

// Runs the statement once per row, where each bound value is a list holding one column. Lists (1,
// 2) and (x, y) give the runs (1, x) and (2, y).
bool SQLiteResult::execBatch(bool arrayBind)
{
    Q_UNUSED(arrayBind);
    Q_D(SQLiteResult);
    const QVector<QVariant> values = d->values;
    if (values.isEmpty())
        return false;
    // Whatever happens, the query keeps the lists that were bound to it.
    const auto restore = qScopeGuard([d, values] { d->values = values; });

    // The first list sets the number of rows that the others must match.
    const int rows = values.at(0).toList().size();
    // Every named placeholder needs a list with one element per row.
    for (auto it = d->indexes.cbegin(); it != d->indexes.cend(); ++it) {
        const int position = it.value().isEmpty() ? -1 : it.value().first();
        if (position < 0 || position >= values.size() || values.at(position).toList().size() != rows) {
            setLastError(QSqlError(resultText(QT_TRANSLATE_NOOP("SQLiteResult", "Parameter count mismatch")), QString(),
                                   QSqlError::StatementError));
            return false;
        }
    }

    for (int row = 0; row < rows; ++row) {
        // exec() reads its values from this same member, so it holds one row's values during each
        // run.
        d->values.clear();
        for (auto it = d->indexes.cbegin(); it != d->indexes.cend(); ++it)
            bindValue(it.key(), values.at(it.value().first()).toList().at(row), QSql::In);
        // Stops at the first failing row. Rows already run are not undone here; that takes a
        // transaction around the batch.
        if (!exec())
            return false;
    }
    return true;
}

bool SQLiteResult::gotoNext(QSqlCachedResult::ValueCache &row, int index)
{
    Q_D(SQLiteResult);
    return d->fetchNext(row, index, false);
}

int SQLiteResult::size()
{
    // SQLite produces rows one step at a time, so the number is not known in advance; -1 is Qt's
    // value for that.
    return -1;
}

int SQLiteResult::numRowsAffected()
{
    Q_D(SQLiteResult);
    sqlite3 *connection = d->connection();
    // The count belongs to the connection and not to this statement, so it must be read before
    // another statement changes rows.
    return connection ? sqlite3_changes(connection) : -1;
}

QVariant SQLiteResult::lastInsertId() const
{
    Q_D(const SQLiteResult);
    if (isActive()) {
        sqlite3 *connection = d->connection();
        // Also kept per connection. Zero means that no row has been inserted on it, which gives an
        // invalid variant.
        const qint64 id = connection ? sqlite3_last_insert_rowid(connection) : 0;
        if (id)
            return id;
    }
    return QVariant();
}

QSqlRecord SQLiteResult::record() const
{
    Q_D(const SQLiteResult);
    if (!isActive() || !isSelect())
        return QSqlRecord();
    return d->columnRecord;
}

// Ends the run and its locks early but keeps the statement. A reset leaves bindings in place, so
// the value store must stay as well.
void SQLiteResult::detachFromResultSet()
{
    Q_D(SQLiteResult);
    if (d->statementHandle)
        sqlite3_reset(d->statementHandle);
}

void _q_regexp(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc != 2) {
        sqlite3_result_int(context, 0);
        return;
    }
    const auto text = [](sqlite3_value *value) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                                 sqlite3_value_bytes(value));
    };
    // SQLite turns "X REGEXP Y" into regexp(Y, X), so the pattern comes first. An SQL NULL is read
    // as an empty string.
    const QString pattern = text(argv[0]);
    const QString subject = text(argv[1]);

    // A pattern that does not compile matches nothing.
    const auto matches = [&subject](const QRegularExpression &regexp) {
        // A match anywhere in the subject counts: "b" matches "abc" unless the pattern is
        // anchored.
        return regexp.isValid() && regexp.match(subject).hasMatch();
    };
    auto *cache = static_cast<RegexpCache *>(sqlite3_user_data(context));
    bool found;
    if (const QRegularExpression *regexp = cache->object(pattern)) {
        found = matches(*regexp);
    } else {
        // Only the yes or no is used, so captures are switched off to save work.
        auto *compiled = new QRegularExpression(pattern, QRegularExpression::DontCaptureOption);
        found = matches(*compiled);
        // The cache takes ownership and may delete the object at once if it has no room, so the
        // match is made before the insert. With a cost of 1 each, the cache limit is a number of
        // patterns. Invalid patterns are kept too, which avoids compiling them again for each row.
        cache->insert(pattern, compiled, 1);
    }
    sqlite3_result_int(context, found ? 1 : 0);
}

void _q_regexp_cleanup(void *cache)
{
    // Deleting the cache also deletes the patterns it owns.
    delete static_cast<RegexpCache *>(cache);
}

QString secondsToOffset(int seconds)
{
    const QChar sign = seconds >= 0 ? QLatin1Char('+') : QLatin1Char('-');
    // The sign is taken beforehand, so the division works on a positive number: -12600 gives 3
    // hours and 1800 / 60 = 30 minutes, hence "-03:30". Zero gives "+00:00", and seconds below a
    // full minute are dropped.
    const int absolute = qAbs(seconds);
    const int hours = absolute / 3600;
    const int minutes = (absolute % 3600) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(sign)
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

QString timespecToString(const QDateTime &dateTime)
{
    switch (dateTime.timeSpec()) {
    case Qt::LocalTime:
        return QString();
    case Qt::UTC:
        return QStringLiteral("Z");
    case Qt::OffsetFromUTC:
        return secondsToOffset(dateTime.offsetFromUtc());
    case Qt::TimeZone:
        // The offset is asked for at this very moment, because a zone with daylight saving time
        // has different ones in summer and winter.
        return secondsToOffset(dateTime.timeZone().offsetFromUtc(dateTime));
    }
    return QString();
}
