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

struct Seconds
{
    double wall = 0;      // as the clock on the wall runs
    double processor = 0; // processor time of the measuring thread
};

struct Setup
{
    QString label;
    QString driver;
    QString password; // empty: a plain database
    QString options;  // connect options
};

// The best rates of `rounds` rounds, each on a fresh file, by wall-clock time
// and (processorRates) by the thread's processor time; false (with the error
// on standard error) when a step fails.
bool measure(const Setup &setup, int rounds, Rates *rates, Rates *processorRates = nullptr);

// Measures every setup, one round of each in turn, and prints the column
// heads, then one line of the best rates per setup; after the setup of
// QSQLITE, the reference, two more lines give each time relative to it by the
// wall clock and by processor time (1.30 is 30 % slower). False when a step
// fails.
bool measureAll(QTextStream &out, const QVector<Setup> &setups, int rounds);

} // namespace BenchWorkload
