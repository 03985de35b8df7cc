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

struct SDatabaseLocation;

// Converts the plain database `name` + ".db" of the location's directory into
// an encrypted one (the location's driver and key) that takes its name; the previous file stays beside it under the
// backup name. On false `error` holds the reason and the plain file is in
// its place.
bool convertDatabase(const SDatabaseLocation &location, const QString &name, QString *error);
