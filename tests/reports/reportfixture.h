#pragma once
#include <QByteArray>
#include <QString>

// Generated report documents for the report tests and benchmarks.
//
// Fields are numbered from 0: first one grouped column per level (text,
// date, joined object, integer, then again), then the other columns
// (text, date and time, joined object, boolean, date, integer, ...), then
// the indicators (real, integer, duration, ...), about one field in three.
// Every level aggregates every indicator (sum, average, minimum, maximum,
// count in turn); the totals sum every indicator and count the first column.
// Charts cycle through the seven chart types and the two series kinds.
struct ReportFixtureOptions
{
    int rows = 1000;
    int levels = 2;     // group levels
    int charts = 0;
    int fields = 12;    // columns and indicators together, at least levels + 1
    bool sorted = true; // the outermost level ascending, the second descending
    bool limited = false;
    quint32 seed = 1;
};

namespace ReportFixture {
QByteArray document(const ReportFixtureOptions &options);

// How many distinct values the grouped column of a level takes.
int levelCardinality(int level);
int indicatorCount(const ReportFixtureOptions &options);
QString indicatorResult(int indicator);
} // namespace ReportFixture
