/*
 * Replaces a plain database by a keyed copy under the same file name. convertDatabase() builds the
 * copy beside the original through two named connections, closes them, moves the original to a
 * backup name and then gives the copy the original's name. The original is opened read-only and is
 * not moved until the copy is complete, so a failed copy leaves it where it was. If the second
 * move fails, the first one is undone.
 */
#include "databaseconversion.h"

#include "cdatabaseconverter.h"
#include "sdatabaselocation.h"
#include "localdblog.h"

#include <QDebug>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

// CDatabaseConverter and CDatabaseSchemeBuilder look the connections up by these same names,
// written out there as literals; change them together.
const char sourceConnection[] = "SETTINGS_OLD";
const char targetConnection[] = "SETTINGS_NEW";

// One mover for the whole process, empty at first; moveFile() takes an empty one to mean
// QFile::rename.
DatabaseFileMover &fileMover()
{
    static DatabaseFileMover mover;
    return mover;
}

bool moveFile(const QString &from, const QString &to)
{
    // QFile::rename does not overwrite an existing file, so the new name must be free before each
    // move.
    const bool moved = fileMover() ? fileMover()(from, to) : QFile::rename(from, to);
    qCDebug(lcLocalDb).noquote() << "convertDatabase() move" << from << "to" << to << (moved ? "done" : "failed");
    return moved;
}

// Opens both connections and copies the source into the target; false with
// the reason in `error`.
bool copyDatabase(const SDatabaseLocation &location, const QString &source, const QString &target, QString *error)
{
    QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(sourceConnection));
    old.setDatabaseName(source);
    // Read-only mode also makes a missing source fail to open, where the default mode would create
    // an empty database.
    old.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!old.open()) {
        *error = QStringLiteral("Ошибка доступа к восстанавливаемой базе данных: ") + old.lastError().text();
        return false;
    }

    QSqlDatabase fresh = QSqlDatabase::addDatabase(location.driver, QLatin1String(targetConnection));
    // Tested before open(), so that no target file is created without a key.
    if (location.key.isEmpty()) {
        *error = QStringLiteral("Ошибка доступа к целевой базе данных: ") + QStringLiteral("no database key");
        return false;
    }
    fresh.setDatabaseName(target);
    fresh.setPassword(location.key);
    // The password and the options take effect in open(), so they have to be set before it.
    fresh.setConnectOptions(QStringLiteral("QSQLITE_ENABLE_REGEXP;"));
    if (!fresh.open()) {
        *error = QStringLiteral("Ошибка доступа к целевой базе данных: ") + fresh.lastError().text();
        return false;
    }

    // Made only now because it looks up both connections. Its handles end with this function,
    // before closeConnections() removes the connections.
    CDatabaseConverter converter;
    return converter.convert(error);
}

void closeConnections()
{
    // The inner block ends the handle before removeDatabase(), which otherwise warns that the
    // connection is still in use. If the source failed to open, the target was never registered;
    // the lookup then gives an invalid handle that is not open.
    for (const char *name : {sourceConnection, targetConnection}) {
        {
            QSqlDatabase database = QSqlDatabase::database(QLatin1String(name), false);
            if (database.isOpen())
                database.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(name));
    }
}

} // namespace

void setDatabaseFileMover(const DatabaseFileMover &mover)
{
    fileMover() = mover;
}

QString backupFileName(const QString &path, const QString &name, const QDateTime &now)
{
    const QString plain = path + name + QStringLiteral(".db.old");
    if (!QFile::exists(plain))
        return plain;
    const QString stamped = path + name + QLatin1Char('-') + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString candidate = stamped + QStringLiteral(".db.old");
    // Counting starts at 2 because the stamped name without a number is the first try:
    // name-stamp.db.old, then name-stamp-2.db.old, until a name is free.
    for (int attempt = 2; QFile::exists(candidate); ++attempt)
        candidate = stamped + QLatin1Char('-') + QString::number(attempt) + QStringLiteral(".db.old");
    return candidate;
}

bool convertDatabase(const SDatabaseLocation &location, const QString &name, QString *error)
{
    const QString path = location.directory + QLatin1Char('/');
    const QString source = path + name + QStringLiteral(".db");
    const QString target = path + name + QStringLiteral("_new.db");

    // A target left by an earlier attempt may hold objects the source no
    // longer has, or another key; it is made anew.
    if (QFile::exists(target) && !QFile::remove(target)) {
        *error = QStringLiteral("Ошибка доступа к целевой базе данных: ") + QStringLiteral("cannot remove ") + target;
        return false;
    }

    const bool copied = copyDatabase(location, source, target, error);
    // Done on success and failure alike, and before any file is removed or renamed, so that no
    // connection still holds it.
    closeConnections();
    if (!copied) {
        if (QFile::exists(target))
            QFile::remove(target);
        return false;
    }

    // The original has to leave first, because the copy takes over its name. If this move fails,
    // the original keeps its name and the finished copy stays until the next run removes it at the
    // start.
    const QString backup = backupFileName(path, name, QDateTime::currentDateTime());
    if (!QFile::exists(source) || !moveFile(source, backup)) {
        *error = QStringLiteral("Ошибка проверки/переименования исходной базы данных...");
        return false;
    }
    if (!QFile::exists(target) || !moveFile(target, source)) {
        *error = QStringLiteral("Ошибка проверки/переименования целевой базы данных...");
        // Put the previous file back, so that nothing is lost and the
        // restoration can be offered again.
        if (!QFile::exists(source) && !moveFile(backup, source))
            qCDebug(lcLocalDb).noquote() << "convertDatabase() the previous database stays at" << backup;
        return false;
    }
    return true;
}
