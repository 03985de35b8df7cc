// Every page-cipher scheme of the VAULTBASE driver against Qt's plain QSQLITE
// on the workload of bench_sqldriver (100,000 inserts in one transaction, a
// full scan, 10,000 point selects), then VAULTBASE's SQLCipher version 3
// against the sqlcipher command on one SQL script (key derivation included on
// both sides). Run by hand: bin/bench_schemes [rounds].
#include "benchworkload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <cstdio>

using namespace BenchWorkload;

namespace {

const QString password = QStringLiteral("bench password");

// The options of SQLCipher version 3, every one given (the driver passes all
// parameters after "legacy").
const QString sqlcipherV3 = QStringLiteral(
    "QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_LEGACY=3;SQLCIPHER_LEGACY_PAGE_SIZE=1024;SQLCIPHER_KDF_ITER=64000;"
    "SQLCIPHER_HMAC_USE=1;SQLCIPHER_KDF_ALGORITHM=0;SQLCIPHER_HMAC_ALGORITHM=0");

// The script both sides run after the key: the same inserts, scan and point
// selects as the driver workload, in SQL.
QStringList scriptStatements()
{
    // The entries carry no semicolon: peerSeconds adds them while joining, driverSeconds passes
    // the entries to exec one by one. With 10,000 point selects the list holds 5 + 10,000 = 10,005
    // statements.
    QStringList statements{
        QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL, value REAL NOT NULL)"),
        QStringLiteral("BEGIN"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                       " INSERT INTO items SELECT i, 'name-' || i, i * 0.5 FROM n")
            .arg(insertedRows),
        QStringLiteral("COMMIT"),
        QStringLiteral("SELECT count(*), sum(value + length(name)) FROM items"),
    };
    quint32 seed = 12345;
    for (int i = 0; i < pointSelects; ++i) {
        // The quint32 product wraps at 2^32, so the ids are the same in every run. From 12345 the
        // first seed is 21562465348 mod 2^32 = 87628868, which selects id 87628868 % 100000 + 1 =
        // 28869. The constants must stay equal to those in runRound, or the script asks for other
        // rows than the driver workload.
        seed = seed * 1664525u + 1013904223u;
        statements.append(QStringLiteral("SELECT name, value FROM items WHERE id = %1").arg(seed % insertedRows + 1));
    }
    return statements;
}

// Seconds the sqlcipher command takes for the script on a fresh file, or a
// negative value when it fails.
double peerSeconds(const QString &program, const QStringList &statements)
{
    QTemporaryDir dir;
    // The key has to be the first statement, ahead of anything that touches the database file.
    const QByteArray input = (QStringLiteral("PRAGMA key = '%1';\n").arg(password) + statements.join(QStringLiteral(";\n"))
                              + QStringLiteral(";\n"))
                                 .toUtf8();
    // Started before the process, so the command's figure also holds process start and exit,
    // whereas driverSeconds reads its timer before closing the database.
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    // Result rows go to the null device instead of a pipe that this process would have to drain;
    // standard error stays piped for the message below.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {QStringLiteral("-batch"), dir.filePath(QStringLiteral("peer.db"))});
    process.write(input);
    // The end of input is what makes the command finish. QProcess closes the channel only after
    // the buffered script has been written, which waitForFinished sees to.
    process.closeWriteChannel();
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "sqlcipher: %s\n", process.readAllStandardError().constData());
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

// Seconds VAULTBASE takes for the same: open and key, then the statements.
double driverSeconds(const QStringList &statements, int round)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("script-%1").arg(round);
    double seconds = -1;
    {
        // The inner block ends the lives of db and query before removeDatabase, as Qt requires: a
        // connection removed while handles to it exist is reported as still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("VAULTBASE"), name);
        db.setDatabaseName(dir.filePath(QStringLiteral("driver.db")));
        db.setPassword(password);
        db.setConnectOptions(sqlcipherV3);
        QElapsedTimer timer;
        timer.start();
        bool ok = db.open();
        QSqlQuery query(db);
        query.setForwardOnly(true);
        for (int i = 0; ok && i < statements.size(); ++i) {
            ok = query.exec(statements.at(i));
            // SQLite computes rows as they are asked for, so a select has done its full work only
            // when its rows are stepped through to the end.
            while (ok && query.next())
                query.value(0);
        }
        if (ok)
            seconds = timer.nsecsElapsed() / 1e9;
        else
            std::fprintf(stderr, "VAULTBASE: %s\n", qPrintable(query.lastError().text() + db.lastError().text()));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Qt looks for driver plug-ins in the sqldrivers folder below each library path, so this has
    // to come before the first isDriverAvailable or addDatabase.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/lib"));
    // Text that is not a number turns into 0 and is raised to 1, as is a negative count.
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;

    // QSQLITE stands first because measureAll prints ratios only for setups that come after the
    // reference.
    QVector<Setup> setups{
        {QStringLiteral("QSQLITE"), QStringLiteral("QSQLITE"), QString(), QString()},
        {QStringLiteral("aes128cbc"), QStringLiteral("VAULTBASE"), password, QStringLiteral("QSQLITE_USE_CIPHER=aes128cbc")},
        {QStringLiteral("aes256cbc"), QStringLiteral("VAULTBASE"), password, QStringLiteral("QSQLITE_USE_CIPHER=aes256cbc")},
        {QStringLiteral("chacha20"), QStringLiteral("VAULTBASE"), password, QStringLiteral("QSQLITE_USE_CIPHER=chacha20")},
        {QStringLiteral("sqlcipher v4"), QStringLiteral("VAULTBASE"), password,
         QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_LEGACY=4")},
        {QStringLiteral("sqlcipher v3"), QStringLiteral("VAULTBASE"), password, sqlcipherV3},
        {QStringLiteral("rc4"), QStringLiteral("VAULTBASE"), password, QStringLiteral("QSQLITE_USE_CIPHER=rc4")},
    };
    if (QSqlDatabase::isDriverAvailable(QStringLiteral("VAULTBASE_AVX"))) {
        setups.append({QStringLiteral("AVX chacha20"), QStringLiteral("VAULTBASE_AVX"), password,
                       QStringLiteral("QSQLITE_USE_CIPHER=chacha20")});
        setups.append({QStringLiteral("AVX sqlcipher v4"), QStringLiteral("VAULTBASE_AVX"), password,
                       QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher;SQLCIPHER_LEGACY=4")});
    }

    QTextStream out(stdout);
    out << "rows: " << insertedRows << " inserted in one transaction, full scan, " << pointSelects
        << " point selects by key; best of " << rounds << " rounds\n";
    if (!measureAll(out, setups, rounds))
        return 1;

    const QString peer = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (peer.isEmpty()) {
        out << "the sqlcipher command is not installed: no comparison\n";
        // A missing command does not count as a failure: the table of the schemes is already
        // printed.
        return 0;
    }
    const QStringList statements = scriptStatements();
    double bestPeer = 1e9, bestDriver = 1e9;
    // Command and driver take turns within a round, so a slow drift in the machine's load touches
    // both. The two minima may stem from different rounds.
    for (int round = 0; round < rounds; ++round) {
        const double peerTime = peerSeconds(peer, statements);
        const double driverTime = driverSeconds(statements, round);
        if (peerTime < 0 || driverTime < 0)
            return 1;
        bestPeer = std::min(bestPeer, peerTime);
        bestDriver = std::min(bestDriver, driverTime);
    }
    out << "SQLCipher version 3, one script (key, " << insertedRows << " inserts, scan, " << pointSelects
        << " point selects):\n";
    // A ratio below 1 means the driver is faster: 0.9 s against the command's 1.2 s prints 0.750.
    out << QStringLiteral("  sqlcipher command %1 s\n  VAULTBASE         %2 s (%3 x the command's time)\n")
               .arg(bestPeer, 0, 'f', 3)
               .arg(bestDriver, 0, 'f', 3)
               .arg(bestDriver / bestPeer, 0, 'f', 3);
    return 0;
}
