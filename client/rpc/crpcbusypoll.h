#pragma once
#include <QtGlobal>

#include <atomic>
#include <memory>

// Short busy polling for the threads that wait for remote-call replies.
//
// A reply passes two threads of the client: the connection's thread reads it
// and the receiver's thread (the GUI thread) runs its callback. Waking a
// sleeping thread takes tens to hundreds of microseconds, so a call answered
// in less than that would spend most of its time waking threads. While a
// call to a server that answers fast is on its way, the event loop of such a
// thread therefore polls its descriptors without sleeping for a bounded
// while (`callWindow` after a call was handed on, `nextCallWindow` after a
// reply, awaiting the next call), and only then sleeps as usual.
//
// A server that answers later than that gains nothing from polling and
// would only cost processor time: after `slowReplies` replies in a row that
// came later than `callWindow` after their call was written, the calls to
// that connection poll no more, until one reply comes within the window
// again. Outside the windows nothing changes, and with more than
// `fewReplies` calls on their way neither: the threads then have work
// enough, and polling would only read the replies in more, smaller pieces.
//
// Works on GLib event loops (Qt's default on Linux) by replacing the poll
// function of the thread's main context; elsewhere it does nothing.
class CRpcBusyPoll
{
public:
    // A connection's window: its thread polls without sleeping while the
    // monotonic clock (`now`) is before `until`.
    // `slow` is set by the connection's thread once its server answers too
    // late to poll for, and read where calls are handed on.
    struct Window
    {
        std::atomic<qint64> until { 0 };
        std::atomic<bool> slow { false };
        void open(qint64 nanoseconds) { until.store(now() + nanoseconds, std::memory_order_relaxed); }
        void close() { until.store(0, std::memory_order_relaxed); }
        bool isSlow() const { return slow.load(std::memory_order_relaxed); }
    };

    static constexpr qint64 callWindow = 500000; // ns
    static constexpr qint64 nextCallWindow = 250000; // ns
    static constexpr int fewReplies = 16;
    static constexpr int slowReplies = 2;

    // Polls the calling thread's event loop through `window`, which the
    // thread keeps until it ends.
    static bool installForConnection(const std::shared_ptr<const Window> &window);
    // Polls the calling thread's event loop while replies are awaited.
    static bool installForReceiver();

    // A call was handed to a connection; its reply is awaited, and polled
    // for when `poll` is set (its server answers fast).
    static void callHandedOn(bool poll);
    // A reply was read, or a connection lost with `count` calls unanswered.
    static void repliesEnded(int count = 1);

    // The monotonic clock, in nanoseconds.
    static qint64 now();
    // How long the threads of this process have polled without sleeping so
    // far, in nanoseconds.
    static qint64 polledNanoseconds();
};
