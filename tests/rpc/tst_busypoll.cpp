#include "callprobe.h"
#include "clighthub.h"
#include "crpcbusypoll.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "ctestpeer.h"
#include "receiverprobe.h"
#include "rpctestsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <sys/socket.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// CPU time a thread has used, in milliseconds.
double cpuMilliseconds(clockid_t clock)
{
    timespec used {};
    clock_gettime(clock, &used);
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

// A thread's state letter from /proc ('R' running or ready to run, 'S'
// asleep, ...), or 0 when it cannot be read.
char threadState(const QString &task)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(task));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() ? line.at(end + 2) : 0;
}

// The thread sleeps in poll() with no timeout: its loop waits for a
// descriptor without polling. A thread that polls is never asleep, and a
// wait that includes a descriptor with data to read never sleeps.
bool sleepsInPoll(pid_t thread)
{
    const QString task = QString::number(thread);
    if (threadState(task) != 'S')
        return false;
    QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(task));
    if (!call.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> words = call.readAll().trimmed().split(' ');
    bool ok = false;
    const long number = words.value(0).toLong(&ok);
    if (!ok || words.size() < 4)
        return false;
    const qint32 timeout = qint32(words.at(3).toULongLong(nullptr, 16));
    return (number == SYS_poll && timeout == -1) || (number == SYS_ppoll && words.at(3).toULongLong(nullptr, 16) == 0);
}

// Every thread of this process but `self` is asleep.
bool othersAsleep(pid_t self)
{
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        if (task.toInt() == self)
            continue;
        const char state = threadState(task);
        if (state != 0 && state != 'S' && state != 'D' && state != 'I')
            return false;
    }
    return true;
}

// Runs this thread's event loop until every other thread of the process is
// seen asleep at once, twice in a row with no polling in between: nothing
// of the process is awake. False if that is not seen within ten seconds.
bool processFallsAsleep()
{
    QEventLoop loop;
    std::atomic<bool> seen { false };
    std::thread watcher([&] {
        const pid_t self = pid_t(syscall(SYS_gettid));
        QDeadlineTimer deadline(10000);
        qint64 lastPolled = -1;
        while (!deadline.hasExpired()) {
            if (othersAsleep(self)) {
                const qint64 polled = CRpcBusyPoll::polledNanoseconds();
                if (polled == lastPolled) {
                    seen = true;
                    break;
                }
                lastPolled = polled;
            } else {
                lastPolled = -1;
            }
            // Looked at a few hundred times a second, so that the looking
            // itself takes little of the processor.
            ::usleep(2000);
        }
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    watcher.join();
    return seen;
}

// A thread running an event loop that polls as the receiver's thread does.
class ReceiverThread : public QThread
{
public:
    ReceiverThread()
    {
        worker.moveToThread(this);
        connect(this, &QThread::started, &worker, [this] {
            tid = pid_t(syscall(SYS_gettid));
            installed = CRpcBusyPoll::installForReceiver();
            ready = true;
        });
    }
    ~ReceiverThread() override
    {
        quit();
        wait();
    }

    QObject worker;
    std::atomic<pid_t> tid { 0 };
    std::atomic<bool> ready { false };
    std::atomic<bool> installed { false };
};

// Two connected sockets: what is sent on one waits to be read on the other,
// as a reply does on a connection's socket.
struct SocketPair
{
    SocketPair() { ok = socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0; }
    ~SocketPair()
    {
        if (ok) {
            ::close(ends[0]);
            ::close(ends[1]);
        }
    }
    void send() { QCOMPARE(::write(ends[1], "x", 1), ssize_t(1)); }
    int reading() const { return ends[0]; }
    int ends[2] = { -1, -1 };
    bool ok = false;
};

} // namespace

// The bounded busy polling of the thread that waits for replies: its loop
// wakes on a watched socket and polls without sleeping only for a while
// after, still runs its timers on time and loses no event meanwhile; calls,
// replies and losses leave no thread polling once they are over; no thread
// polls while a server works on a call, nor after the replies of a slow server.
class TestBusyPoll : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loopPollsOnlyForAWhileAfterAWatchedSocketHasData();
    void timersAndEventsKeepTheirTimeWhilePolling_data();
    void timersAndEventsKeepTheirTimeWhilePolling();
    void callsAnsweredUnansweredOrDroppedLeaveNobodyPolling_data();
    void callsAnsweredUnansweredOrDroppedLeaveNobodyPolling();
    void callsQueuedTogetherLeaveInOrder();
    void nothingPollsWhileTheServerWorks_data();
    void nothingPollsWhileTheServerWorks();
    void onlyConnectionsAnsweringThisThreadAreWatched();
};

void TestBusyPoll::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestBusyPoll::loopPollsOnlyForAWhileAfterAWatchedSocketHasData()
{
    ReceiverThread thread;
    thread.start();
    QTRY_VERIFY(thread.ready);
    QVERIFY2(thread.installed, "the loop of a Qt thread here is GLib's");
    SocketPair pair;
    QVERIFY(pair.ok);
    CRpcBusyPoll::Window window;
    window.enter();

    // A reply awaited on a socket with nothing to read yet: from its next
    // wait on (the loop goes on as a callback returns), the loop sleeps,
    // and nothing was polled.
    const qint64 idle = CRpcBusyPoll::polledNanoseconds();
    window.setDescriptor(pair.reading());
    window.callHandedOn();
    std::atomic<bool> passed { false };
    QMetaObject::invokeMethod(&thread.worker, [&] { passed = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(passed);
    QTRY_VERIFY(sleepsInPoll(thread.tid));
    QCOMPARE(CRpcBusyPoll::polledNanoseconds(), idle);

    // Data on it wakes the loop, which polls for a while (the reply is being
    // handed on), then sleeps again although nobody reads the data.
    const qint64 polled = CRpcBusyPoll::polledNanoseconds();
    pair.send();
    QTRY_VERIFY(CRpcBusyPoll::polledNanoseconds() > polled);
    QTRY_VERIFY(sleepsInPoll(thread.tid));

    // An event handed on then still wakes it; once the reply has been
    // handed on, more data on the socket wakes nobody.
    std::atomic<bool> handled { false };
    QMetaObject::invokeMethod(&thread.worker, [&] { handled = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(handled);
    window.repliesEnded();
    QTRY_VERIFY(sleepsInPoll(thread.tid));
    const qint64 unwatched = CRpcBusyPoll::polledNanoseconds();
    pair.send();
    // A pass of the loop after the data came (an event handed on), then
    // asleep again, without polling.
    std::atomic<bool> after { false };
    QMetaObject::invokeMethod(&thread.worker, [&] { after = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(after);
    QTRY_VERIFY(sleepsInPoll(thread.tid));
    QCOMPARE(CRpcBusyPoll::polledNanoseconds(), unwatched);
}

void TestBusyPoll::timersAndEventsKeepTheirTimeWhilePolling_data()
{
    QTest::addColumn<bool>("unreadData");
    QTest::addColumn<int>("timerMs");
    QTest::newRow("watched socket with data unread, short timer") << true << 1;
    QTest::newRow("watched socket with data unread") << true << 40;
    QTest::newRow("watched socket without data") << false << 40;
}

void TestBusyPoll::timersAndEventsKeepTheirTimeWhilePolling()
{
    QFETCH(bool, unreadData);
    QFETCH(int, timerMs);
    ReceiverThread thread;
    thread.start();
    QTRY_VERIFY(thread.ready);
    SocketPair pair;
    QVERIFY(pair.ok);
    CRpcBusyPoll::Window window;
    window.enter();
    window.setDescriptor(pair.reading());
    window.callHandedOn();
    if (unreadData)
        pair.send();

    // A timer fires after its own time, neither early nor never.
    std::atomic<qint64> fired { -1 };
    QElapsedTimer started;
    QMetaObject::invokeMethod(&thread.worker, [&] {
        started.start();
        QTimer::singleShot(timerMs, Qt::PreciseTimer, &thread.worker, [&] { fired = started.elapsed(); });
    }, Qt::BlockingQueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(fired >= 0, 5000);
    QVERIFY2(fired >= timerMs - 1, qPrintable(QString::number(fired)));

    // Events posted from here while it polls and after are each handled;
    // now and then the loop is let fall asleep first, and more data wakes it.
    std::atomic<int> handled { 0 };
    for (int i = 0; i < 2000; ++i) {
        QMetaObject::invokeMethod(&thread.worker, [&] { ++handled; }, Qt::QueuedConnection);
        if (i % 100 == 0) {
            QTRY_VERIFY(handled == i + 1);
            QTRY_VERIFY(sleepsInPoll(thread.tid));
            if (unreadData)
                pair.send();
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(handled.load(), 2000, 5000);
}

void TestBusyPoll::callsAnsweredUnansweredOrDroppedLeaveNobodyPolling_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("answered") << "answered";
    QTest::newRow("never answered") << "unanswered";
    QTest::newRow("server gone meanwhile") << "lost";
    QTest::newRow("sent while the server is down") << "down";
}

void TestBusyPoll::callsAnsweredUnansweredOrDroppedLeaveNobodyPolling()
{
    QFETCH(QString, how);
    auto *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    CTestPeer *peer = RpcTest::startPeer();
    QVERIFY(peer);
    peer->answer("echo()", "meta", "body");
    peer->ignore("silent()");
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), 10000);

    CallProbe probe;
    if (how == "answered") {
        for (int i = 0; i < 50; ++i) {
            probe.execute("echo()", {}, &CallProbe::callReply, 1);
            QTRY_COMPARE(probe.replies.size(), i + 1);
        }
    } else if (how == "unanswered") {
        for (int i = 0; i < 5; ++i)
            probe.execute("silent()", {}, &CallProbe::callReply, 1);
        QTRY_COMPARE(peer->frames("silent()").size(), 5);
    } else if (how == "lost") {
        for (int i = 0; i < 5; ++i)
            probe.execute("silent()", {}, &CallProbe::callReply, 1);
        QTRY_COMPARE(peer->frames("silent()").size(), 5);
        delete peer;
        peer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(!server->isActive(), 10000);
    } else {
        delete peer;
        peer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(!server->isActive(), 10000);
        for (int i = 0; i < 5; ++i)
            probe.execute("echo()", {}, &CallProbe::callReply, 1);
    }

    // From here on nothing is on its way: the process falls asleep, no
    // thread of it polls (the connection's thread only pings and retries).
    QVERIFY(processFallsAsleep());

    RpcTest::releaseHub(hub);
    delete peer;
}

void TestBusyPoll::callsQueuedTogetherLeaveInOrder()
{
    auto *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    CTestPeer *peer = RpcTest::startPeer();
    QVERIFY(peer);
    peer->answer("echo()", "meta", "body");
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), 10000);

    // More calls at once than leave in one piece, across a keep-alive.
    const int calls = 1500;
    CallProbe probe;
    for (int i = 0; i < calls; ++i)
        probe.execute("echo()", { { "n", i } }, &CallProbe::callReply, 1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.replies.size(), calls, 20000);
    const QList<CTestPeer::Frame> frames = peer->frames("echo()");
    QCOMPARE(frames.size(), calls);
    for (int i = 0; i < calls; ++i)
        QCOMPARE(frames.at(i).params.value("n").toInt(), i);
    for (const CallProbe::Reply &reply : qAsConst(probe.replies))
        QVERIFY(reply.success);
    // The second lot after a keep-alive.
    const int pings = peer->frames("ping()").size();
    QTRY_VERIFY_WITH_TIMEOUT(peer->frames("ping()").size() > pings, 10000);
    for (int i = 0; i < calls; ++i)
        probe.execute("echo()", { { "n", i } }, &CallProbe::callReply, 1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.replies.size(), 2 * calls, 20000);
    QVERIFY(!peer->frames("ping()").isEmpty());
    QCOMPARE(peer->frames("echo()").size(), 2 * calls);

    RpcTest::releaseHub(hub);
    delete peer;
}

void TestBusyPoll::nothingPollsWhileTheServerWorks_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::newRow("server answering at once") << 0;
    // Each call then costs the client more processor time than a quarter
    // of the server's work: only that nothing is polled after two replies
    // is checked.
    QTest::newRow("server answering after 1 ms") << 1;
    QTest::newRow("server answering after 40 ms") << 40;
}

void TestBusyPoll::nothingPollsWhileTheServerWorks()
{
    QFETCH(int, delayMs);
    auto *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    CTestPeer *peer = RpcTest::startPeer();
    QVERIFY(peer);
    peer->answer("echo()", "meta", "body");
    if (delayMs > 0)
        peer->setDelay("echo()", delayMs);
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), 10000);
    CallProbe probe;
    // Waits in an event loop, as a page waits for its callback.
    QSignalSpy replied(&probe, &CallProbe::replied);
    const auto oneCall = [&] {
        const int before = probe.replies.size();
        probe.execute("echo()", {}, &CallProbe::callReply, 1);
        QVERIFY(replied.wait(10000));
        QCOMPARE(probe.replies.size(), before + 1);
        QVERIFY(probe.replies.last().success);
    };

    // A loaded machine makes many a loopback reply slow: the calls that
    // should be polled for are made until one is, up to 1,000.
    const auto callUntilPolledAfter = [&](qint64 mark) {
        for (int i = 0; i < 1000 && CRpcBusyPoll::polledNanoseconds() == mark; ++i) {
            oneCall();
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(CRpcBusyPoll::polledNanoseconds() > mark);
    };

    const qint64 polled = CRpcBusyPoll::polledNanoseconds();
    if (delayMs == 0) {
        // The receiver's thread takes a reply polling while it is handed on.
        callUntilPolledAfter(polled);
        if (QTest::currentTestFailed())
            return;
    } else {
        // While the server works on each call, the process sleeps: it uses
        // far less of the processor than the calls take, and polls only
        // for the bounded while after each of the first two slow replies,
        // not at all after them.
        const int calls = 5;
        const double before = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        qint64 afterTwo = 0;
        for (int i = 0; i < calls; ++i) {
            oneCall();
            if (QTest::currentTestFailed())
                return;
            if (i == 1)
                afterTwo = CRpcBusyPoll::polledNanoseconds();
        }
        // The polling is clocked on the wall: a loaded machine that stops
        // the thread inside a window lengthens it, by more than a quarter of
        // a short server's work. There the count after the second reply
        // alone tells.
        if (delayMs >= 10) {
            const double used = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - before;
            QVERIFY2(used < calls * delayMs / 4, qPrintable(QString("%1 ms of CPU").arg(used)));
            const double polledMs = double(CRpcBusyPoll::polledNanoseconds() - polled) / 1e6;
            QVERIFY2(polledMs < calls * delayMs / 4.0, qPrintable(QString("%1 ms polled").arg(polledMs)));
        }
        QCOMPARE(CRpcBusyPoll::polledNanoseconds(), afterTwo);

        // Once the server answers at once again, its replies are polled for.
        peer->setDelay("echo()", 0);
        callUntilPolledAfter(afterTwo);
        if (QTest::currentTestFailed())
            return;
    }

    RpcTest::releaseHub(hub);
    delete peer;
}

// The controller's connections, its sessions' and its independent calls,
// are watched by this thread, which takes their replies; a connection whose
// receiver lives in a thread of its own (as the video sessions' and the
// exporter's do) never enters the registry, even while its calls await
// their replies.
void TestBusyPoll::onlyConnectionsAnsweringThisThreadAreWatched()
{
    auto *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    CTestPeer *peer = RpcTest::startPeer();
    QVERIFY(peer);
    peer->answer("echo()", "meta", "body");
    peer->answer("buildReport(params)", "report", "rows");
    peer->setDelay("buildReport(params)", 200);
    const int outside = CRpcBusyPoll::windowCount();

    // Made, started and answered in a worker thread, as a video session is.
    CRpcServer record(1);
    record.setAddress("127.0.0.1");
    record.setPort(peer->serverPort());
    record.setUser(RpcTest::user);
    record.setPassword(RpcTest::password);
    record.setUsing(true);
    QThread worker;
    worker.start();
    QObject context;
    context.moveToThread(&worker);
    ReceiverProbe *receiver = nullptr;
    CRpcSocket *socket = nullptr;
    const auto released = qScopeGuard([&] {
        QMetaObject::invokeMethod(&context, [&] {
            if (socket)
                socket->finishNow();
        }, Qt::BlockingQueuedConnection);
        worker.quit();
        worker.wait();
        delete receiver;
    });
    CRpc::Call call;
    call.function = "echo()";
    std::atomic<bool> encrypted { false };
    std::atomic<bool> answered { false };
    QMetaObject::invokeMethod(&context, [&] {
        receiver = new ReceiverProbe;
        connect(receiver, &ReceiverProbe::replied, receiver, [&] {
            if (receiver->replies.last().uid == call.uid)
                answered = true;
        });
        socket = new CRpcSocket(receiver, &record);
        connect(socket, &QSslSocket::encrypted, socket, [&] { encrypted = true; });
        socket->onThreadStarted();
        socket->start();
    }, Qt::BlockingQueuedConnection);
    QCOMPARE(CRpcBusyPoll::windowCount(), outside);
    QTRY_VERIFY_WITH_TIMEOUT(encrypted, 10000);
    socket->execute(call);
    QCOMPARE(CRpcBusyPoll::windowCount(), outside);
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
    QCOMPARE(CRpcBusyPoll::windowCount(), outside);

    // The session's connection and an independent call's.
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QCOMPARE(CRpcBusyPoll::windowCount(), outside + 1);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), 10000);
    CallProbe probe;
    probe.executeIndependently("buildReport(params)", {}, &CallProbe::callReply, 1);
    QCOMPARE(CRpcBusyPoll::windowCount(), outside + 2);
    QTRY_COMPARE_WITH_TIMEOUT(probe.replies.size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(CRpcBusyPoll::windowCount(), outside + 1, 10000);

    RpcTest::releaseHub(hub);
    QCOMPARE(CRpcBusyPoll::windowCount(), outside);
    delete peer;
}

QTEST_GUILESS_MAIN(TestBusyPoll)
#include "tst_busypoll.moc"
