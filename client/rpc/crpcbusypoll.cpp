#include "crpcbusypoll.h"

#include <QAbstractEventDispatcher>

#include <glib.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <mutex>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

std::atomic<qint64> polled { 0 };

// The connections' windows, and the replies awaited from all of them.
std::mutex registryMutex;
std::vector<const CRpcBusyPoll::Window *> registry;
std::atomic<int> watched { 0 };

thread_local bool receiver = false;
thread_local bool notGlib = false; // this thread's loop cannot be polled so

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

// The receiver's poll: waits on its own descriptors and on the watched
// sockets. Woken by a socket alone, it asks without waiting for a while, as
// the connection's thread is reading a reply for it, then waits on its own
// descriptors only for what is left of the timeout.
gint busyPoll(GPollFD *descriptors, guint count, gint timeout)
{
    if (!receiver || timeout == 0 || watched.load(std::memory_order_relaxed) == 0)
        return g_poll(descriptors, count, timeout);
    thread_local std::vector<GPollFD> all;
    all.assign(descriptors, descriptors + count);
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        for (const CRpcBusyPoll::Window *window : registry) {
            if (window->isWatched())
                all.push_back(GPollFD { window->socket(), G_IO_IN, 0 });
        }
    }
    if (all.size() == count)
        return g_poll(descriptors, count, timeout);
    const qint64 started = CRpcBusyPoll::now();
    const gint ready = g_poll(all.data(), guint(all.size()), timeout);
    if (ready <= 0)
        return ready;
    gint own = 0;
    for (guint i = 0; i < count; ++i) {
        descriptors[i].revents = all[i].revents;
        if (all[i].revents)
            ++own;
    }
    if (own > 0)
        return own;
    const qint64 woken = CRpcBusyPoll::now();
    const qint64 spinEnd = woken + CRpcBusyPoll::replyWindow;
    const qint64 timeoutEnd = timeout > 0 ? started + qint64(timeout) * 1000000 : -1;
    for (;;) {
        const gint ready = g_poll(descriptors, count, 0);
        const qint64 now = CRpcBusyPoll::now();
        if (ready != 0) {
            polled.fetch_add(now - woken, std::memory_order_relaxed);
            return ready;
        }
        if (timeoutEnd >= 0 && now >= timeoutEnd) {
            polled.fetch_add(now - woken, std::memory_order_relaxed);
            return 0;
        }
        if (now >= spinEnd) {
            polled.fetch_add(now - woken, std::memory_order_relaxed);
            if (timeoutEnd < 0)
                return g_poll(descriptors, count, -1);
            return g_poll(descriptors, count, gint((timeoutEnd - now + 999999) / 1000000));
        }
        relax();
    }
}

} // namespace

void CRpcBusyPoll::Window::enter()
{
    std::lock_guard<std::mutex> lock(registryMutex);
    if (entered.exchange(true, std::memory_order_relaxed))
        return;
    registry.push_back(this);
}

CRpcBusyPoll::Window::~Window()
{
    if (!isEntered())
        return;
    std::lock_guard<std::mutex> lock(registryMutex);
    repliesEnded(awaited.load(std::memory_order_relaxed));
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

void CRpcBusyPoll::Window::callHandedOn()
{
    // A window out of the registry wakes nobody: its calls are not counted.
    if (!isEntered())
        return;
    awaited.fetch_add(1, std::memory_order_relaxed);
    watched.fetch_add(1, std::memory_order_relaxed);
}

void CRpcBusyPoll::Window::repliesEnded(int count)
{
    int left = awaited.load(std::memory_order_relaxed);
    int ended = 0;
    do {
        ended = qMin(left, count);
    } while (ended > 0 && !awaited.compare_exchange_weak(left, left - ended, std::memory_order_relaxed));
    if (ended > 0)
        watched.fetch_sub(ended, std::memory_order_relaxed);
}

void CRpcBusyPoll::Window::replyTook(qint64 nanoseconds)
{
    if (nanoseconds <= CRpcBusyPoll::quickReply)
        slowReplies.store(0, std::memory_order_relaxed);
    else if (slowReplies.load(std::memory_order_relaxed) < CRpcBusyPoll::slowInARow)
        slowReplies.fetch_add(1, std::memory_order_relaxed);
}

bool CRpcBusyPoll::Window::isWatched() const
{
    const int count = awaited.load(std::memory_order_relaxed);
    return count > 0 && count <= fewReplies && descriptor.load(std::memory_order_relaxed) >= 0
        && slowReplies.load(std::memory_order_relaxed) < CRpcBusyPoll::slowInARow;
}

bool CRpcBusyPoll::installForReceiver()
{
    if (receiver)
        return true;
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
    receiver = true;
    g_main_context_set_poll_func(context, busyPoll);
    g_main_context_unref(context);
    return true;
}

int CRpcBusyPoll::windowCount()
{
    std::lock_guard<std::mutex> lock(registryMutex);
    return int(registry.size());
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
