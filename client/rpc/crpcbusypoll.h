#pragma once
#include <QtGlobal>

#include <atomic>
#include <memory>

// Short busy polling for the thread that runs the callbacks of remote calls
// (the GUI thread, whose controller receives the replies of its connections).
//
// A reply passes two threads of the client: the connection's thread reads it
// and the receiver's thread (the GUI thread) runs its callback. Waking a
// sleeping thread takes tens of microseconds, as long as a small call's work,
// so the second wake is kept off the way of a reply: while its connection
// awaits a reply to one of the receiver's calls, the receiver's thread sleeps
// on the connection's socket too (`Window`). The server's reply wakes
// both threads at once; the receiver's thread then polls its own descriptors
// without sleeping while the connection's thread reads and decodes the reply,
// for `replyWindow` at most, and so takes the reply as soon as it is handed
// on. No thread polls while a server works on a call, so a server that
// answers late costs no more processor time than one that answers at once,
// and a socket left unread keeps nobody polling past the window. Only servers
// that answered the last calls quickly are watched so.
//
// Works on GLib event loops (Qt's default on Linux) by replacing the poll
// function of the receiver thread's main context; elsewhere it does nothing.
class CRpcBusyPoll
{
public:
    // A connection's socket as the receiver's thread sees it: once entered
    // in the registry, while it is connected (`descriptor` is not -1) and a
    // few replies to it are awaited, that thread wakes when the socket has
    // data to read. The connection's thread sets the descriptor; calls are
    // counted where they are handed on, so that the receiver's thread
    // watches from its next wait on.
    class Window
    {
    public:
        Window() = default;
        ~Window();
        Window(const Window &) = delete;
        Window &operator=(const Window &) = delete;
        // Enters the registry, before the first call is handed on: only for
        // a connection whose replies the polling thread takes. The window of
        // any other connection stays out, and that thread never wakes for it.
        void enter();
        bool isEntered() const { return entered.load(std::memory_order_relaxed); }
        void setDescriptor(int socket) { descriptor.store(socket, std::memory_order_relaxed); }
        void callHandedOn();
        void repliesEnded(int count = 1);
        // How long the server took for a reply, from the call's write (or
        // the reply before it) to the reply's arrival, in nanoseconds.
        void replyTook(qint64 nanoseconds);
        bool isWatched() const;
        int socket() const { return descriptor.load(std::memory_order_relaxed); }

    private:
        std::atomic<bool> entered { false };
        std::atomic<int> descriptor { -1 };
        std::atomic<int> awaited { 0 };
        std::atomic<int> slowReplies { 0 }; // in a row
    };

    static constexpr qint64 replyWindow = 250000; // ns
    // A server whose last `slowInARow` replies each took longer than
    // `quickReply` is not watched: both threads would wake from a long sleep,
    // and the receiver's would poll while the connection's thread, slowed by
    // the same sleep, reads the reply. The receiver's thread then wakes once
    // the reply is handed on, which adds a few per cent to such a call's time
    // at most. A server that takes a millisecond or more, as one across a
    // network does, is so left alone; a server answering at once on a near
    // host stays watched. The server is watched again after a quick reply.
    static constexpr qint64 quickReply = 500000; // ns
    static constexpr int slowInARow = 2;
    // With more replies than this awaited from a connection its socket is
    // not watched: the threads then have work enough, and polling would only
    // read the replies in more, smaller pieces.
    static constexpr int fewReplies = 16;

    // Lets the calling thread's event loop wake on the watched sockets and
    // poll for their replies.
    static bool installForReceiver();

    // The monotonic clock, in nanoseconds.
    static qint64 now();
    // How long the threads of this process have polled without sleeping so
    // far, in nanoseconds.
    static qint64 polledNanoseconds();
    // How many windows the registry holds now.
    static int windowCount();
};
