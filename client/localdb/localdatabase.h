#pragma once
#include <QString>

// The local database "settings.db": operator accounts (`users`) and their
// server connection points (`servers`), opened on Qt's default connection.

extern const char usersCreateText[];
extern const char serversCreateText[];

// Directory of the database, "/var/lib/Tessarin/Client" unless a test set
// another one.
QString databaseDirectory();
void setDatabaseDirectory(const QString &directory);

// SQL driver key of the encrypted driver, "VAULTBASE" unless a test set another.
QString databaseDriver();
void setDatabaseDriver(const QString &driver);

// The database directory followed by "/", once databaseConnect has found it;
// empty before.
QString databasePath();

// Start-up: open, restore when asked, check the tables, reset `connected`.
void prepareDatabase();

// 0 the database is open, 1 its directory cannot be had, 2 it cannot be opened.
int databaseConnect();

// Asks the operator whether to restore the database and, on Ok, converts the
// plain file and opens it again. On a failure after consent `error` holds
// the reason.
bool tryConvertDatabase(QString *error);

// Brings `users` and `servers` to their current CREATE texts, keeping their
// rows; true when `servers` is current afterwards.
bool validateDatabaseStruct();
