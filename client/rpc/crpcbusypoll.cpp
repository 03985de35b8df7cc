#include "crpcbusypoll.h"

#include <QAbstractEventDispatcher>

#include <glib.h>
#include <sched.h>
#include <time.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// Replies awaited by the receivers and the time the last call to a server
// that answers fast was handed on.
std::atomic<int> awaitedReplies { 0 };
std::atomic<qint64> lastCall { 0 };
std::atomic<qint64> polled { 0 };

enum class Kind { None, Connection, Receiver };
thread_local Kind threadKind = Kind::None;
thread_local bool notGlib = false; // this thread's loop cannot be polled so
thread_local std::shared_ptr<const CRpcBusyPoll::Window> threadWindow;

qint64 spinUntil()
{
    switch (threadKind) {
    case Kind::Connection:
        return threadWindow ? threadWindow->until.load(std::memory_order_relaxed) : 0;
    case Kind::Receiver: {
        const int awaited = awaitedReplies.load(std::memory_order_relaxed);
        return awaited > 0 && awaited <= CRpcBusyPoll::fewReplies
            ? lastCall.load(std::memory_order_relaxed) + CRpcBusyPoll::callWindow
            : 0;
    }
    case Kind::None:
        break;
    }
    return 0;
}

// Between two polls: a moment's pause, and the processor left to any other
// thread that is ready to run, so that polling takes no time from work on a
// busy machine.
void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    for (int i = 0; i < 16; ++i)
        _mm_pause();
#endif
    sched_yield();
}

// The context's poll: while the thread's window is open, asks without
// waiting, then waits for what is left of the timeout.
gint busyPoll(GPollFD *descriptors, guint count, gint timeout)
{
    const qint64 started = timeout == 0 ? 0 : CRpcBusyPoll::now();
    if (timeout == 0 || started >= spinUntil())
        return g_poll(descriptors, count, timeout);
    const qint64 timeoutEnd = timeout > 0 ? started + qint64(timeout) * 1000000 : -1;
    for (;;) {
        const gint ready = g_poll(descriptors, count, 0);
        if (ready != 0) {
            polled.fetch_add(CRpcBusyPoll::now() - started, std::memory_order_relaxed);
            return ready;
        }
        const qint64 now = CRpcBusyPoll::now();
        if (timeoutEnd >= 0 && now >= timeoutEnd) {
            polled.fetch_add(now - started, std::memory_order_relaxed);
            return 0;
        }
        if (now >= spinUntil()) {
            polled.fetch_add(now - started, std::memory_order_relaxed);
            if (timeoutEnd < 0)
                return g_poll(descriptors, count, -1);
            return g_poll(descriptors, count, gint((timeoutEnd - now + 999999) / 1000000));
        }
        relax();
    }
}

bool install(Kind kind, const std::shared_ptr<const CRpcBusyPoll::Window> &window)
{
    if (notGlib)
        return false;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return false;
    if (!dispatcher->inherits("QEventDispatcherGlib")) {
        notGlib = true;
        return false;
    }
    // Qt makes its loop's context the thread's default one.
    GMainContext *context = g_main_context_ref_thread_default();
    threadKind = kind;
    threadWindow = window;
    g_main_context_set_poll_func(context, busyPoll);
    g_main_context_unref(context);
    return true;
}

} // namespace

bool CRpcBusyPoll::installForConnection(const std::shared_ptr<const Window> &window)
{
    return install(Kind::Connection, window);
}

bool CRpcBusyPoll::installForReceiver()
{
    if (threadKind != Kind::None)
        return threadKind == Kind::Receiver;
    return install(Kind::Receiver, nullptr);
}

void CRpcBusyPoll::callHandedOn(bool poll)
{
    if (poll)
        lastCall.store(now(), std::memory_order_relaxed);
    awaitedReplies.fetch_add(1, std::memory_order_relaxed);
}

void CRpcBusyPoll::repliesEnded(int count)
{
    int awaited = awaitedReplies.load(std::memory_order_relaxed);
    while (awaited > 0 && !awaitedReplies.compare_exchange_weak(awaited, qMax(0, awaited - count)))
        ;
}

qint64 CRpcBusyPoll::polledNanoseconds()
{
    return polled.load(std::memory_order_relaxed);
}

qint64 CRpcBusyPoll::now()
{
    timespec clock {};
    clock_gettime(CLOCK_MONOTONIC, &clock);
    return qint64(clock.tv_sec) * 1000000000 + clock.tv_nsec;
}
