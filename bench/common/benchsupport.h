#pragma once
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QtGlobal>

namespace BenchSupport {

// Kilobytes of a field of /proc/self/status ("VmHWM:", "VmRSS:"); -1 when unreadable.
qint64 statusKilobytes(const char *field);
// Leaves out debug lines, which would drown the figures; the rest goes to stderr.
void installQuietLog();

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
