#pragma once
#include "vaultbasedriver.h"

#include <QStringList>
#include <QVector>
#include <QtSql/private/qsqldriver_p.h>

class SQLiteResult;

class VaultBaseDriverPrivate : public QSqlDriverPrivate
{
    Q_DECLARE_PUBLIC(VaultBaseDriver)

public:
    // The open SQLite connection; null while closed. Owned by the driver.
    sqlite3 *connectionHandle = nullptr;
    // Every result created on this driver and not yet destroyed; not owned.
    QVector<SQLiteResult *> liveResults;
    // Tables whose changes are reported through notification().
    QStringList subscribedTables;
};
