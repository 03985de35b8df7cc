#pragma once
#include "vaultbasedriver.h"

#include <QSqlError>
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

// Helpers of the driver's own files, as Qt's drivers keep them out of the
// public header.

// Builds every SQLite error of the driver and its results: the given driver
// text, SQLite's current message for the connection as the database text, the
// type, and the result code in decimal as the native code.
QSqlError qMakeError(sqlite3 *access, const QString &description, QSqlError::ErrorType type,
                     int errorCode);

// The variant type of a declared column type (whole names only: "integer",
// "int", "double", "float", "real", "numeric...", "blob", "boolean", "bool").
QVariant::Type qGetColumnType(const QString &typeName);

// Quotes a table or field name for SQL; each dotted part is quoted separately.
QString _q_escapeIdentifier(const QString &identifier);
