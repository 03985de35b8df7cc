#include "benchworkload.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace BenchWorkload {

namespace {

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

} // namespace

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
            db.setConnectOptions(setup.options);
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


namespace {

void printHeader(QTextStream &out)
{
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("driver"), -22)
               .arg(QStringLiteral("insert rows/s"), 16)
               .arg(QStringLiteral("scan rows/s"), 16)
               .arg(QStringLiteral("point selects/s"), 16);
}

void printRates(QTextStream &out, const QString &label, const Rates &rates, const Rates *reference)
{
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(label, -22)
               .arg(rates.insert, 16, 'f', 0)
               .arg(rates.scan, 16, 'f', 0)
               .arg(rates.point, 16, 'f', 0);
    if (reference) {
        out << QStringLiteral("%1 %2 %3 %4\n")
                   .arg(QStringLiteral("  time / QSQLITE"), -22)
                   .arg(reference->insert / rates.insert, 16, 'f', 3)
                   .arg(reference->scan / rates.scan, 16, 'f', 3)
                   .arg(reference->point / rates.point, 16, 'f', 3);
    }
    out.flush();
}

} // namespace

bool measureAll(QTextStream &out, const QVector<Setup> &setups, int rounds)
{
    // Round by round through all setups, so that a change in the machine's
    // load during the run falls on every setup alike; the best of each.
    QVector<Rates> best(setups.size());
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < setups.size(); ++i) {
            Rates rates;
            if (!measure(setups.at(i), 1, &rates))
                return false;
            best[i].insert = std::max(best[i].insert, rates.insert);
            best[i].scan = std::max(best[i].scan, rates.scan);
            best[i].point = std::max(best[i].point, rates.point);
        }
    }
    printHeader(out);
    const Rates *reference = nullptr;
    for (int i = 0; i < setups.size(); ++i) {
        const bool isReference = setups.at(i).driver == QLatin1String("QSQLITE");
        if (isReference)
            reference = &best.at(i);
        printRates(out, setups.at(i).label, best.at(i), isReference ? nullptr : reference);
    }
    return true;
}

} // namespace BenchWorkload
