#pragma once
#include <QtSql/private/qsqlcachedresult_p.h>

struct sqlite3_context;
struct sqlite3_value;
class SQLiteResultPrivate;
class VaultBaseDriver;

// One SQL statement on a VaultBaseDriver connection: prepares it, binds the
// values Qt collected for its placeholders, steps it and hands the rows to
// Qt's row cache.
class SQLiteResult : public QSqlCachedResult
{
    Q_DECLARE_PRIVATE(SQLiteResult)
    friend class VaultBaseDriver;

public:
    explicit SQLiteResult(const VaultBaseDriver *db);
    ~SQLiteResult() override;

    QVariant handle() const override;

protected:
    bool gotoNext(QSqlCachedResult::ValueCache &row, int index) override;
    bool reset(const QString &query) override;
    bool prepare(const QString &query) override;
    bool execBatch(bool arrayBind) override;
    bool exec() override;
    int size() override;
    int numRowsAffected() override;
    QVariant lastInsertId() const override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;
    void virtual_hook(int id, void *data) override;

private:
    // Used by the driver's close: the statement goes, the result stays.
    void finalizeStatement();
};

// Body of the SQL function regexp(pattern, text), registered on request with a
// cache of compiled patterns as its user data; `_q_regexp_cleanup` releases it.
void _q_regexp(sqlite3_context *context, int argc, sqlite3_value **argv);
void _q_regexp_cleanup(void *cache);

// Suffix of a bound date-time for its time spec: none for local time, "Z" for
// UTC, else the offset as "+hh:mm" / "-hh:mm".
QString timespecToString(const QDateTime &dateTime);
QString secondsToOffset(int seconds);
