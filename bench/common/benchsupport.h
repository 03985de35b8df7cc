#pragma once
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QVector>
#include <QtGlobal>

#include <functional>

namespace BenchSupport {

// Kilobytes of a field of /proc/self/status ("VmHWM:", "VmRSS:"); -1 when unreadable.
qint64 statusKilobytes(const char *field);
// Leaves out debug lines, which would drown the figures; the rest goes to stderr.
void installQuietLog();
// CPU time of the calling thread in nanoseconds: its own work, without other threads'.
qint64 threadCpuNanoseconds();
// Blocks in the event loop until the condition holds or the time is up,
// looking again at every event and at least every 50 ms.
bool waitFor(const std::function<bool()> &condition, int milliseconds = 60000);
// The value at that share (0..1) of the values in nanoseconds, in milliseconds; 0 for none.
double percentile(QVector<qint64> values, double share);

// Runs the event loop until the signal arrives or the time is up; false on time-out.
template<typename Sender, typename Signal>
bool waitForSignal(Sender *sender, Signal signal, int milliseconds = 120000)
{
    QEventLoop loop;
    bool arrived = false;
    QObject::connect(sender, signal, &loop, [&]() {
        arrived = true;
        loop.quit();
    });
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return arrived;
}

} // namespace BenchSupport
