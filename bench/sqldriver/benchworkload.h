#pragma once
#include <QString>
#include <QVector>

class QTextStream;

// The driver benchmarks' workload: 100,000 inserts in one transaction, a full
// scan, and 10,000 point selects by key, each timed on a fresh file.
namespace BenchWorkload {

constexpr int insertedRows = 100000;
constexpr int pointSelects = 10000;

struct Rates
{
    double insert = 0; // rows per second
    double scan = 0;
    double point = 0;
};

struct Setup
{
    QString label;
    QString driver;
    QString password; // empty: a plain database
    QString options;  // connect options
};

// The best rates of `rounds` rounds, each on a fresh file; false (with the
// error on standard error) when a step fails.
bool measure(const Setup &setup, int rounds, Rates *rates);

// Measures every setup, one round of each in turn, and prints the column
// heads, then one line of the best rates per setup; after the setup of QSQLITE, the reference, a second line gives
// each time relative to it (1.30 is 30 % slower). False when a step fails.
bool measureAll(QTextStream &out, const QVector<Setup> &setups, int rounds);

} // namespace BenchWorkload
