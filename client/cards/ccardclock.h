#pragma once
#include <QTime>

#include <condition_variable>
#include <mutex>

// The encoder's time: the time of day of its jobs and the waits of its
// worker. The system clock waits for real, and a wait ends early when
// `wake` is called; tests put a clock of their own in its place.
class CCardClock
{
public:
    virtual ~CCardClock();

    virtual QTime currentTime();
    virtual void sleep(int milliseconds);
    // Ends the current wait and every later one at once.
    virtual void wake();

private:
    std::mutex mutex;
    std::condition_variable condition;
    bool woken = false;
};

// Whole milliseconds from `start` to `now`, over midnight too.
int elapsedSinceTimeOfDay(const QTime &start, const QTime &now);
