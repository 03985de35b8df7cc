#pragma once
#include <QSqlDriver>
#include <QVariant>

struct sqlite3;
class VaultBaseDriverPrivate;

// The SQLite driver of the encrypted databases: one SQLite connection, whose
// page codec is configured and keyed from the connect options on open.
class VaultBaseDriver : public QSqlDriver
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(VaultBaseDriver)
    friend class SQLiteResult;
    friend class SQLiteResultPrivate;

public:
    explicit VaultBaseDriver(QObject *parent = nullptr);
    // Takes over an open connection; close() closes it like one of its own.
    explicit VaultBaseDriver(sqlite3 *connection, QObject *parent = nullptr);
    ~VaultBaseDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password,
              const QString &host, int port, const QString &connOpts) override;
    void close() override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString &tableName) const override;
    QSqlIndex primaryIndex(const QString &tableName) const override;
    QVariant handle() const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    bool subscribeToNotification(const QString &name) override;
    bool unsubscribeFromNotification(const QString &name) override;
    QStringList subscribedToNotifications() const override;

private Q_SLOTS:
    void handleNotification(const QString &tableName, qint64 rowid);

private:
    bool runTransactionStatement(const QString &statement, const char *failureText);
    void failOpen(const char *driverText, int resultCode);
};
