// Rates of the VAULTBASE driver against Qt's QSQLITE on one workload: 100,000
// inserts in one transaction, a full scan, and 10,000 point selects by key.
// Each figure is the best of several rounds on a fresh file. VAULTBASE runs
// plain and with a password (the default cipher "aes256cbc", as the client's
// database); the plug-in chooses its AES path itself (AES instructions when
// the processor has them). A second workload waits for a write lock that
// another connection holds for 50 ms: the delay from its release to the
// waiter's write shows how finely the busy time-out retries.
#include <QCoreApplication>
#include <QElapsedTimer>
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

namespace {

constexpr int insertedRows = 100000;
constexpr int pointSelects = 10000;

struct Rates
{
    double insert = 0; // rows per second
    double scan = 0;
    double point = 0;
};

bool fail(const QSqlQuery &query, const char *step)
{
    std::fprintf(stderr, "%s: %s\n", step, qPrintable(query.lastError().text()));
    return false;
}

// One round on a fresh file; seconds of each phase.
bool runRound(QSqlDatabase db, double *insertSeconds, double *scanSeconds, double *pointSeconds)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL, value REAL NOT NULL)")))
        return fail(query, "create");

    QElapsedTimer timer;
    timer.start();
    if (!db.transaction())
        return false;
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO items (id, name, value) VALUES (?, ?, ?)")))
        return fail(insert, "prepare insert");
    for (int i = 1; i <= insertedRows; ++i) {
        insert.bindValue(0, i);
        insert.bindValue(1, QStringLiteral("name-%1").arg(i));
        insert.bindValue(2, i * 0.5);
        if (!insert.exec())
            return fail(insert, "insert");
    }
    if (!db.commit())
        return false;
    *insertSeconds = timer.nsecsElapsed() / 1e9;

    timer.restart();
    QSqlQuery scan(db);
    scan.setForwardOnly(true);
    if (!scan.exec(QStringLiteral("SELECT id, name, value FROM items")))
        return fail(scan, "scan");
    qint64 rows = 0;
    double sum = 0;
    while (scan.next()) {
        ++rows;
        sum += scan.value(2).toDouble() + scan.value(1).toString().size();
    }
    *scanSeconds = timer.nsecsElapsed() / 1e9;
    if (rows != insertedRows || sum <= 0)
        return fail(scan, "scan count");

    timer.restart();
    QSqlQuery point(db);
    point.setForwardOnly(true);
    if (!point.prepare(QStringLiteral("SELECT name, value FROM items WHERE id = ?")))
        return fail(point, "prepare point");
    quint32 seed = 12345;
    int found = 0;
    for (int i = 0; i < pointSelects; ++i) {
        seed = seed * 1664525u + 1013904223u;
        point.bindValue(0, int(seed % insertedRows) + 1);
        if (!point.exec())
            return fail(point, "point");
        if (point.next())
            ++found;
    }
    *pointSeconds = timer.nsecsElapsed() / 1e9;
    if (found != pointSelects)
        return fail(point, "point count");
    return true;
}

struct Setup
{
    QString label;
    QString driver;
    QString password; // empty: a plain database
};

bool measure(const Setup &setup, int rounds, Rates *rates)
{
    const QString &driver = setup.driver;
    double bestInsert = 1e9, bestScan = 1e9, bestPoint = 1e9;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir dir;
        const QString name = QStringLiteral("bench-%1-%2").arg(driver).arg(round);
        bool ok;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
            db.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
            db.setPassword(setup.password);
            if (!db.open()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(driver), qPrintable(db.lastError().text()));
                ok = false;
            } else {
                double insertSeconds = 0, scanSeconds = 0, pointSeconds = 0;
                ok = runRound(db, &insertSeconds, &scanSeconds, &pointSeconds);
                bestInsert = std::min(bestInsert, insertSeconds);
                bestScan = std::min(bestScan, scanSeconds);
                bestPoint = std::min(bestPoint, pointSeconds);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        if (!ok)
            return false;
    }
    rates->insert = insertedRows / bestInsert;
    rates->scan = insertedRows / bestScan;
    rates->point = pointSelects / bestPoint;
    return true;
}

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
        {QStringLiteral("QSQLITE"), QStringLiteral("QSQLITE"), QString()},
        {QStringLiteral("VAULTBASE"), QStringLiteral("VAULTBASE"), QString()},
        {QStringLiteral("VAULTBASE aes256"), QStringLiteral("VAULTBASE"), password},
    };
    if (QSqlDatabase::isDriverAvailable(QStringLiteral("VAULTBASE_AVX")))
        setups.append({QStringLiteral("VAULTBASE_AVX aes256"), QStringLiteral("VAULTBASE_AVX"), password});

    QTextStream out(stdout);
    out << "rows: " << insertedRows << " inserted in one transaction, full scan, " << pointSelects
        << " point selects by key; best of " << rounds << " rounds\n";
    out << "AES instructions: " << (__builtin_cpu_supports("aes") ? "present" : "absent") << "\n";
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("driver"), -22)
               .arg(QStringLiteral("insert rows/s"), 16)
               .arg(QStringLiteral("scan rows/s"), 16)
               .arg(QStringLiteral("point selects/s"), 16);
    Rates reference;
    for (const Setup &setup : setups) {
        Rates rates;
        if (!measure(setup, rounds, &rates))
            return 1;
        if (setup.driver == QLatin1String("QSQLITE"))
            reference = rates;
        out << QStringLiteral("%1 %2 %3 %4\n")
                   .arg(setup.label, -22)
                   .arg(rates.insert, 16, 'f', 0)
                   .arg(rates.scan, 16, 'f', 0)
                   .arg(rates.point, 16, 'f', 0);
        if (setup.driver != QLatin1String("QSQLITE")) {
            // Time relative to QSQLITE's: 1.30 is 30 % slower.
            out << QStringLiteral("%1 %2 %3 %4\n")
                       .arg(QStringLiteral("  time / QSQLITE"), -22)
                       .arg(reference.insert / rates.insert, 16, 'f', 3)
                       .arg(reference.scan / rates.scan, 16, 'f', 3)
                       .arg(reference.point / rates.point, 16, 'f', 3);
        }
        out.flush();
    }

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
