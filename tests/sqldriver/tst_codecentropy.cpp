// The codec without entropy: when the operating system gives no random bytes
// (getrandom fails and /dev/urandom cannot be opened), the random generator
// reports the failure, a salted scheme writes no page and the statement fails
// with an I/O error, and the process goes on. The two sources are replaced
// here by switchable stand-ins; the engine and the codec are compiled in.
#include "driverfixture.h"

#include "rng.h"
#include "sqlite3.h"
#include "vaultbasecodec.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
bool entropyGone = false;
} // namespace

// The executable's own definitions take the place of the C library's.
extern "C" ssize_t getrandom(void *buffer, size_t length, unsigned int flags)
{
    if (entropyGone) {
        errno = ENOSYS;
        return -1;
    }
    return syscall(SYS_getrandom, buffer, length, flags);
}

extern "C" int open(const char *path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = mode_t(va_arg(arguments, int));
        va_end(arguments);
    }
    if (entropyGone && std::strcmp(path, "/dev/urandom") == 0) {
        errno = EACCES;
        return -1;
    }
    return int(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

class TestCodecEntropy : public QObject
{
    Q_OBJECT
private slots:
    void generatorReportsFailure();
    void schemesWriteNothing_data();
    void schemesWriteNothing();
    void recoversWhenEntropyReturns();
};

void TestCodecEntropy::generatorReportsFailure()
{
    entropyGone = true;
    unsigned char buffer[32];
    std::memset(buffer, 0x55, sizeof buffer);
    QCOMPARE(vaultbase_entropy(buffer, sizeof buffer), size_t(0));
    QCOMPARE(vaultbase_chacha20_rng(buffer, sizeof buffer), -1);
    // No unusable bytes are handed out.
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buffer), sizeof buffer), QByteArray(sizeof buffer, 0));
}

void TestCodecEntropy::schemesWriteNothing_data()
{
    QTest::addColumn<QString>("settings");
    QTest::newRow("chacha20") << "cipher=chacha20&kdf_iter=10";
    QTest::newRow("sqlcipher") << "cipher=sqlcipher&legacy=4&kdf_iter=10";
}

void TestCodecEntropy::schemesWriteNothing()
{
    QFETCH(QString, settings);
    entropyGone = true;
    const QString path = DriverFixture::freshDirectory() + QStringLiteral("/new.db");
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open_v2(QStringLiteral("file:%1?%2").arg(path, settings).toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_key(db, "secret", 6), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "CREATE TABLE t (v); INSERT INTO t VALUES ('a marker row')", nullptr, nullptr, nullptr),
             SQLITE_IOERR);
    sqlite3_close(db);
    QFile file(path);
    QVERIFY(!file.exists() || file.size() == 0);
}

void TestCodecEntropy::recoversWhenEntropyReturns()
{
    entropyGone = false;
    const QString path = DriverFixture::freshDirectory() + QStringLiteral("/new.db");
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open_v2(QStringLiteral("file:%1?cipher=chacha20&kdf_iter=10").arg(path).toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_key(db, "secret", 6), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "CREATE TABLE t (v); INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.size() >= 8192);
    QVERIFY(!file.readAll().startsWith("SQLite format 3"));
}

QTEST_GUILESS_MAIN(TestCodecEntropy)
#include "tst_codecentropy.moc"
