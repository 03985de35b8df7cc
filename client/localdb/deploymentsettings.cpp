/*
 * Supplies the key of the local database and the first password of the default account. A value in
 * the system-wide settings wins; otherwise the password falls back to a built-in one and the key
 * to a file beside the database. databaseKey() creates that file when it is missing and then reads
 * the key back from it, so the file decides even right after creation. An empty string stands for
 * a key that could not be had.
 */
#include "deploymentsettings.h"
#include "localdblog.h"

#include <QDebug>
#include <QFile>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

// With another name here databaseKey() would miss an existing key file and generate a different
// key, which does not open the existing database.
const char databaseKeyFileName[] = "settings.key";

namespace {

// A missing entry gives an invalid value whose text is empty, which the callers treat as not
// configured.
QVariant deploymentValue(const char *key)
{
    QSettings settings(QSettings::SystemScope, QStringLiteral("Tessarin"), QStringLiteral("Client"));
    settings.beginGroup(QStringLiteral("deployment"));
    return settings.value(QLatin1String(key));
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        // write() may accept only part of the bytes, so each round continues after those already
        // written.
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, otherwise the loop could spin without progress.
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// Writes a new key to a temporary file readable by its owner only and links it
// to its final name, so that a reader never sees a half-written key and two
// clients starting at once end up with the same key. Returns false when no
// key file could be made.
bool createKeyFile(const QString &path)
{
    QByteArray key = generateDatabaseKey().toLatin1();
    if (key.isEmpty()) {
        qCDebug(lcLocalDb) << "databaseKey() no random source for a new key";
        return false;
    }
    // A temporary file left by an interrupted run would make the O_EXCL open below fail.
    const QByteArray temporaryName = QFile::encodeName(path + QStringLiteral(".tmp"));
    ::unlink(temporaryName.constData());
    const int fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        sodium_memzero(key.data(), size_t(key.size()));
        qCDebug(lcLocalDb).noquote() << "databaseKey() cannot create the key file:" << QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    // The content is flushed to disk before the file gets its final name.
    const bool written = writeAll(fd, key) && ::fsync(fd) == 0;
    ::close(fd);
    sodium_memzero(key.data(), size_t(key.size()));
    // link() fails when the final name exists, whereas a rename would replace a key that is
    // already in use.
    const bool linked = written && ::link(temporaryName.constData(), QFile::encodeName(path).constData()) == 0;
    // EEXIST means another client's key file got there first. That counts as success, since
    // databaseKey() then reads that file. errno is examined before unlink() can change it.
    const bool raced = written && !linked && errno == EEXIST;
    ::unlink(temporaryName.constData());
    if (linked)
        qCDebug(lcLocalDb) << "databaseKey() a new database key was made";
    else if (!raced)
        qCDebug(lcLocalDb) << "databaseKey() cannot write the key file";
    return linked || raced;
}

QString readKeyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcLocalDb).noquote() << "databaseKey() cannot read the key file:" << file.errorString();
        return {};
    }
    QByteArray bytes = file.readAll();
    // Trimming allows a key file that ends in a line break; one holding only whitespace counts as
    // empty.
    const QString key = QString::fromLatin1(bytes.trimmed());
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    if (key.isEmpty())
        qCDebug(lcLocalDb) << "databaseKey() the key file is empty";
    return key;
}

} // namespace

QString databaseKey(const QString &directory)
{
    const QString configured = deploymentValue("database_key").toString();
    if (!configured.isEmpty())
        return configured;
    if (directory.isEmpty())
        return {};
    const QString path = directory + QLatin1String(databaseKeyFileName);
    // An existing file is not replaced, even when it is empty or unreadable; the result is then an
    // empty key.
    if (!QFile::exists(path) && !createKeyFile(path))
        return {};
    return readKeyFile(path);
}

QString initialPassword()
{
    const QString configured = deploymentValue("initial_password").toString();
    return configured.isEmpty() ? QStringLiteral("vorpe") : configured;
}

QString generateDatabaseKey(int length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // sodium_init() returns 1 when it has already run, so only a negative result is a failure and
    // repeated calls are fine.
    if (sodium_init() < 0)
        return {};
    QString key;
    key.reserve(length);
    // sizeof counts the terminating zero, hence the - 1: 62 characters with indexes 0 to 61, drawn
    // with equal chance.
    for (int i = 0; i < length; ++i)
        key.append(QLatin1Char(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]));
    return key;
}
