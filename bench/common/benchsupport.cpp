/*
 * Gives the benchmarks their common measuring tools: memory and CPU time as the system counts
 * them, a log without debug lines, a wait that keeps events running, and percentiles.
 */
#include "benchsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

void quietLog(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

namespace BenchSupport {

qint64 statusKilobytes(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Skips the name and the tab after it, then takes the number before the unit: "VmHWM:
        // 5120 kB" gives 5120.
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void installQuietLog()
{
    qInstallMessageHandler(quietLog);
}

qint64 threadCpuNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool waitFor(const std::function<bool()> &condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    // Processing blocks until an event comes, so without this timer a quiet program would see
    // neither the deadline nor a condition that changes without an event.
    QTimer wake;
    wake.start(50);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
}

double percentile(QVector<qint64> values, double share)
{
    if (values.isEmpty())
        return 0;
    // The position is cut to a whole number: 0.95 of 300 values is index 285. A share of 1 would
    // point past the end and is held to the last value.
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, int(values.size() * share))) / 1e6;
}

} // namespace BenchSupport
