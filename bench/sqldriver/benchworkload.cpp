/*
 * Runs a fixed SQL workload through Qt's SQL classes, turns the times into rates and prints them
 * as a table. measureAll asks measure for one round of each setup in turn; measure opens a new
 * connection on a temporary file and hands it to runRound, whose scan and point selects read the
 * rows that its insert phase wrote. Times are reduced by minimum and rates by maximum, so both
 * keep the fastest. A failing step ends the whole run with false before the table is printed.
 */
#include "benchworkload.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace BenchWorkload {

namespace {

// The result is false in every case, so that a caller can report and leave in one statement.
bool fail(const QSqlQuery &query, const char *step)
{
    std::fprintf(stderr, "%s: %s\n", step, qPrintable(query.lastError().text()));
    return false;
}

// Wall-clock and processor time of this thread since the last restart. The
// processor time (the engine's file reads included, as system time of the
// thread) does not grow while other programs hold the processor.
class Stopwatch
{
public:
    Stopwatch() { restart(); }
    void restart()
    {
        wall.start();
        processorStart = processorSeconds();
    }
    // The processor clock is that of the calling thread, so restart and elapsed must be called on
    // the same thread; work done by other threads shows only in the wall time.
    Seconds elapsed() const { return {wall.nsecsElapsed() / 1e9, processorSeconds() - processorStart}; }

private:
    static double processorSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }
    QElapsedTimer wall;
    double processorStart = 0;
};

// One round on a fresh file; seconds of each phase.
bool runRound(QSqlDatabase db, Seconds *insertSeconds, Seconds *scanSeconds, Seconds *pointSeconds)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL, value REAL NOT NULL)")))
        return fail(query, "create");

    // Starts after the table is made, so the insert time covers the begin, the prepare, all rows
    // and the commit.
    Stopwatch timer;
    if (!db.transaction())
        return false;
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO items (id, name, value) VALUES (?, ?, ?)")))
        return fail(insert, "prepare insert");
    // Ids run from 1 to insertedRows without gaps, which the point selects rely on to find a row
    // each time.
    for (int i = 1; i <= insertedRows; ++i) {
        insert.bindValue(0, i);
        insert.bindValue(1, QStringLiteral("name-%1").arg(i));
        insert.bindValue(2, i * 0.5);
        if (!insert.exec())
            return fail(insert, "insert");
    }
    if (!db.commit())
        return false;
    *insertSeconds = timer.elapsed();

    timer.restart();
    QSqlQuery scan(db);
    // Forward-only spares the caching of rows already passed, so the scan measures reading and not
    // the growth of a cache.
    scan.setForwardOnly(true);
    if (!scan.exec(QStringLiteral("SELECT id, name, value FROM items")))
        return fail(scan, "scan");
    qint64 rows = 0;
    double sum = 0;
    while (scan.next()) {
        ++rows;
        // Reading both columns makes the scan fetch and convert their values; row 1 adds 0.5 + 6
        // (the length of name-1) = 6.5.
        sum += scan.value(2).toDouble() + scan.value(1).toString().size();
    }
    *scanSeconds = timer.elapsed();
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
        // Wraps at 2^32, so each round and each setup asks for the same ids, the ones
        // scriptStatements in bench_schemes.cpp writes out. The remainder plus one lies in 1 to
        // 100000, the range of the inserted ids.
        seed = seed * 1664525u + 1013904223u;
        point.bindValue(0, int(seed % insertedRows) + 1);
        if (!point.exec())
            return fail(point, "point");
        if (point.next())
            ++found;
    }
    *pointSeconds = timer.elapsed();
    if (found != pointSelects)
        return fail(point, "point count");
    return true;
}

} // namespace

bool measure(const Setup &setup, int rounds, Rates *rates, Rates *processorRates)
{
    const QString &driver = setup.driver;
    Seconds bestInsert{1e9, 1e9}, bestScan{1e9, 1e9}, bestPoint{1e9, 1e9};
    // Wall and processor minima are taken separately, so they may come from different rounds.
    const auto keepBest = [](Seconds *best, const Seconds &seconds) {
        best->wall = std::min(best->wall, seconds.wall);
        best->processor = std::min(best->processor, seconds.processor);
    };
    // Needs at least one round: with none, the starting values of 1e9 s would be turned into
    // rates.
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir dir;
        // Setups that share a driver get the same name, such as bench-VAULTBASE-0; this works
        // because each connection is removed before the next is added.
        const QString name = QStringLiteral("bench-%1-%2").arg(driver).arg(round);
        bool ok;
        {
            // The handle lives in this block alone, and the copy and queries in runRound end with
            // its return, since removeDatabase below needs every handle gone.
            QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
            db.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
            db.setPassword(setup.password);
            db.setConnectOptions(setup.options);
            if (!db.open()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(driver), qPrintable(db.lastError().text()));
                ok = false;
            } else {
                Seconds insertSeconds, scanSeconds, pointSeconds;
                ok = runRound(db, &insertSeconds, &scanSeconds, &pointSeconds);
                // After a failed round some of these times are still 0, but then ok is false and
                // the function returns before rates are made from them.
                keepBest(&bestInsert, insertSeconds);
                keepBest(&bestScan, scanSeconds);
                keepBest(&bestPoint, pointSeconds);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        if (!ok)
            return false;
    }
    *rates = Rates{insertedRows / bestInsert.wall, insertedRows / bestScan.wall, pointSelects / bestPoint.wall};
    if (processorRates) {
        *processorRates = Rates{insertedRows / bestInsert.processor, insertedRows / bestScan.processor,
                                pointSelects / bestPoint.processor};
    }
    return true;
}


namespace {

void printHeader(QTextStream &out)
{
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("driver"), -22)
               .arg(QStringLiteral("insert rows/s"), 16)
               .arg(QStringLiteral("scan rows/s"), 16)
               .arg(QStringLiteral("point selects/s"), 16);
}

// Each time relative to the reference's (1.30 is 30 % slower).
void printRatios(QTextStream &out, const QString &label, const Rates &rates, const Rates &reference)
{
    // Rates are the inverse of times, so the reference's rate over the setup's own is the time
    // ratio: 400000 rows/s against 320000 rows/s gives 1.250.
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(label, -22)
               .arg(reference.insert / rates.insert, 16, 'f', 3)
               .arg(reference.scan / rates.scan, 16, 'f', 3)
               .arg(reference.point / rates.point, 16, 'f', 3);
}

void printRates(QTextStream &out, const QString &label, const Rates &rates)
{
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(label, -22)
               .arg(rates.insert, 16, 'f', 0)
               .arg(rates.scan, 16, 'f', 0)
               .arg(rates.point, 16, 'f', 0);
}

void keepBest(Rates *best, const Rates &rates)
{
    best->insert = std::max(best->insert, rates.insert);
    best->scan = std::max(best->scan, rates.scan);
    best->point = std::max(best->point, rates.point);
}

} // namespace

bool measureAll(QTextStream &out, const QVector<Setup> &setups, int rounds)
{
    // Round by round through all setups, so that a change in the machine's
    // load during the run falls on every setup alike; the best of each.
    QVector<Rates> best(setups.size());
    QVector<Rates> bestProcessor(setups.size());
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < setups.size(); ++i) {
            Rates rates, processorRates;
            if (!measure(setups.at(i), 1, &rates, &processorRates))
                return false;
            keepBest(&best[i], rates);
            keepBest(&bestProcessor[i], processorRates);
        }
    }
    printHeader(out);
    // No ratios are printed until the QSQLITE row has been met; a setup listed before it shows its
    // rates only.
    int reference = -1;
    for (int i = 0; i < setups.size(); ++i) {
        printRates(out, setups.at(i).label, best.at(i));
        if (setups.at(i).driver == QLatin1String("QSQLITE")) {
            reference = i;
        } else if (reference >= 0) {
            printRatios(out, QStringLiteral("  time / QSQLITE"), best.at(i), best.at(reference));
            printRatios(out, QStringLiteral("  cpu time / QSQLITE"), bestProcessor.at(i), bestProcessor.at(reference));
        }
    }
    out.flush();
    return true;
}

} // namespace BenchWorkload
