#pragma once
#include <QDateTime>
#include <QString>

#include <functional>

// Moves a database file to a new name; false when it could not. The
// conversion uses QFile::rename unless a test puts another in its place.
using DatabaseFileMover = std::function<bool(const QString &from, const QString &to)>;
void setDatabaseFileMover(const DatabaseFileMover &mover); // an empty mover restores QFile::rename

// Where the previous file goes: `path` + name + ".db.old", or, while a file of
// that name is left from an earlier conversion, a name with the time stamp
// `now` that ends in ".db.old" as well.
QString backupFileName(const QString &path, const QString &name, const QDateTime &now);

// Converts the plain database `databasePath()` + name + ".db" into an encrypted
// one that takes its name; the previous file stays beside it under the
// backup name. On false `error` holds the reason and the plain file is in
// its place.
bool convertDatabase(const QString &name, QString *error);
