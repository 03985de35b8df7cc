// Rates of the VAULTBASE driver against Qt's QSQLITE on one workload: 100,000
// inserts in one transaction, a full scan, and 10,000 point selects by key.
// Each figure is the best of several rounds on a fresh file. VAULTBASE runs
// plain and with a password (the default cipher "aes256cbc", as the client's
// database); the plug-in chooses its AES path itself (AES instructions when
// the processor has them). A second workload waits for a write lock that
// another connection holds for 50 ms: the delay from its release to the
// waiter's write shows how finely the busy time-out retries.
#include "benchworkload.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace BenchWorkload;

namespace {

// Milliseconds from the release of a write lock held for holdMs by another
// connection to the end of the waiter's write; the mean of several rounds.
double lockWaitDelay(const Setup &setup, int rounds)
{
    using Clock = std::chrono::steady_clock;
    constexpr int holdMs = 50;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lock.db"));
    const QString waiterName = QStringLiteral("lock-waiter-%1").arg(setup.label);
    double totalMs = 0;
    bool ok = true;
    {
        QSqlDatabase waiter = QSqlDatabase::addDatabase(setup.driver, waiterName);
        waiter.setDatabaseName(path);
        waiter.setPassword(setup.password);
        QSqlQuery query(waiter);
        ok = waiter.open() && query.exec(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, round INTEGER)"));
        for (int round = 0; ok && round < rounds; ++round) {
            std::atomic<int> state{0}; // 1: lock held, 2: released
            Clock::time_point released;
            std::thread holder([&] {
                const QString name = QStringLiteral("lock-holder-%1-%2").arg(setup.label).arg(round);
                {
                    QSqlDatabase db = QSqlDatabase::addDatabase(setup.driver, name);
                    db.setDatabaseName(path);
                    db.setPassword(setup.password);
                    QSqlQuery hold(db);
                    if (db.open() && hold.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                        state = 1;
                        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                        hold.exec(QStringLiteral("COMMIT"));
                        released = Clock::now();
                    }
                    state = 2;
                    db.close();
                }
                QSqlDatabase::removeDatabase(name);
            });
            while (state == 0)
                std::this_thread::yield();
            QSqlQuery insert(waiter);
            ok = state == 1 && insert.exec(QStringLiteral("INSERT INTO items (round) VALUES (%1)").arg(round));
            const Clock::time_point written = Clock::now();
            holder.join();
            if (!ok)
                std::fprintf(stderr, "%s: %s\n", qPrintable(setup.label), qPrintable(insert.lastError().text()));
            totalMs += std::chrono::duration<double, std::milli>(written - released).count();
        }
        waiter.close();
    }
    QSqlDatabase::removeDatabase(waiterName);
    return ok ? totalMs / rounds : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The plug-ins stand in bin/lib/sqldrivers, as for the client.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/lib"));
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;

    const QString password = QStringLiteral("bench password");
    QVector<Setup> setups{
        {QStringLiteral("QSQLITE"), QStringLiteral("QSQLITE"), QString(), QString()},
        {QStringLiteral("VAULTBASE"), QStringLiteral("VAULTBASE"), QString(), QString()},
        {QStringLiteral("VAULTBASE aes256"), QStringLiteral("VAULTBASE"), password, QString()},
    };
    if (QSqlDatabase::isDriverAvailable(QStringLiteral("VAULTBASE_AVX")))
        setups.append({QStringLiteral("VAULTBASE_AVX aes256"), QStringLiteral("VAULTBASE_AVX"), password, QString()});

    QTextStream out(stdout);
    out << "rows: " << insertedRows << " inserted in one transaction, full scan, " << pointSelects
        << " point selects by key; best of " << rounds << " rounds\n";
    out << "AES instructions: " << (__builtin_cpu_supports("aes") ? "present" : "absent") << "\n";
    if (!measureAll(out, setups, rounds))
        return 1;

    out << "\nwrite lock held 50 ms by another connection: delay from its release to the waiter's write\n";
    for (const Setup &setup : setups) {
        const double delay = lockWaitDelay(setup, 10);
        if (delay < 0)
            return 1;
        out << QStringLiteral("%1 %2 ms\n").arg(setup.label, -22).arg(delay, 10, 'f', 1);
        out.flush();
    }
    return 0;
}
