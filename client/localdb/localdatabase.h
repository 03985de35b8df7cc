#pragma once
#include "sdatabaselocation.h"

#include <QString>

#include <functional>

// The local database "settings.db": operator accounts (`users`) and their
// server connection points (`servers`), opened on Qt's default connection.

extern const char usersCreateText[];
extern const char serversCreateText[];

// The directory of a deployment's database.
extern const char deploymentDatabaseDirectory[];

// The location in `directory` (created when missing, since a generated key is
// kept beside the database) with its database key read once.
SDatabaseLocation databaseLocation(const QString &directory = QLatin1String(deploymentDatabaseDirectory),
    const QString &driver = QStringLiteral("VAULTBASE"));

// The database directory followed by "/", once databaseConnect has found it;
// empty before.
QString databasePath();

// Asks the operator whether the database is to be restored; true on Ok.
using RestorePrompt = std::function<bool()>;

// Tells the operator why there is no database (a modal message); the start-up
// goes on to the login afterwards.
using DatabaseNotice = std::function<void(const QString &text)>;

// Start-up: open, restore when the prompt agrees, check the tables, reset
// `connected`. A directory that cannot be had, and a file that does not open
// with the key although it is no plain database, are told through `notice`
// (the program's start-up gives one; tools without a screen give none).
void prepareDatabase(
    const SDatabaseLocation &location, const RestorePrompt &askRestore, const DatabaseNotice &notice = {});

// 0 the database is open, 1 its directory (or its key) cannot be had, 2 it
// cannot be opened.
int databaseConnect(const SDatabaseLocation &location);

// Asks whether to restore the database and, on consent, converts the plain
// file and opens it again. On a failure after consent `error` holds the reason.
bool tryConvertDatabase(const SDatabaseLocation &location, const RestorePrompt &askRestore, QString *error);

// Brings `users` and `servers` to their current CREATE texts, keeping their
// rows; true when `servers` is current afterwards.
bool validateDatabaseStruct();
