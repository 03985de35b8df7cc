/*
 * Gives the time of day and waits that can be interrupted: wake() sets a flag that is not reset,
 * so later sleeps return at once.
 */
#include "ccardclock.h"

#include <chrono>

CCardClock::~CCardClock() = default;

QTime CCardClock::currentTime()
{
    return QTime::currentTime();
}

void CCardClock::sleep(int milliseconds)
{
    std::unique_lock<std::mutex> lock(mutex);
    condition.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return woken; });
}

void CCardClock::wake()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        woken = true;
    }
    condition.notify_all();
}

// From 23:59:59.500 to 00:00:00.250 the difference is -86399250 ms; adding a day gives 750. Spans
// of a day or more cannot be told apart.
int elapsedSinceTimeOfDay(const QTime &start, const QTime &now)
{
    constexpr int day = 24 * 60 * 60 * 1000;
    const int elapsed = start.msecsTo(now);
    return elapsed < 0 ? elapsed + day : elapsed;
}
