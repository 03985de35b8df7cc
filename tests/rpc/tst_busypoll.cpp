#include "callprobe.h"
#include "clighthub.h"
#include "crpcbusypoll.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "rpctestsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <pthread.h>
#include <unistd.h>
#include <time.h>

#include <memory>

namespace {

// CPU time a thread has used, in milliseconds.
double cpuMilliseconds(clockid_t clock)
{
    timespec used {};
    clock_gettime(clock, &used);
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

clockid_t threadClock(QThread *thread)
{
    clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
    pthread_getcpuclockid(pthread_t(thread->property("pthread").toULongLong()), &clock);
    return clock;
}

// How long the kernel's scheduler has held a thread runnable, in
// milliseconds: the time it ran plus the time it waited for a processor.
// A thread that never sleeps is runnable all along, however busy the
// machine is; a sleeping one is not runnable at all.
double runnableMilliseconds(qint64 tid)
{
    QFile file(QString("/proc/self/task/%1/schedstat").arg(tid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    if (fields.size() < 2)
        return -1;
    return (fields.at(0).toLongLong() + fields.at(1).toLongLong()) / 1e6;
}

// A thread running an event loop whose poll goes through a window.
class PolledThread : public QThread
{
public:
    PolledThread()
    {
        worker.moveToThread(this);
        connect(this, &QThread::started, &worker, [this] {
            setProperty("pthread", qulonglong(pthread_self()));
            tid = qint64(gettid());
            installed = CRpcBusyPoll::installForConnection(window);
            ready = true;
        });
    }
    ~PolledThread() override
    {
        quit();
        wait();
    }
    // Runs `job` in the thread and waits for it.
    void run(const std::function<void()> &job)
    {
        QMetaObject::invokeMethod(&worker, job, Qt::BlockingQueuedConnection);
    }

    QObject worker;
    const std::shared_ptr<CRpcBusyPoll::Window> window = std::make_shared<CRpcBusyPoll::Window>();
    std::atomic<bool> ready { false };
    std::atomic<bool> installed { false };
    std::atomic<qint64> tid { 0 };
};

} // namespace

// The bounded busy polling of the threads that wait for replies: a loop
// polls without sleeping only while its window is open, still runs its
// timers on time and loses no event meanwhile; calls, replies and losses
// leave no thread polling once they are over; only the calls to a server
// that answers within the window are polled for.
class TestBusyPoll : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loopPollsOnlyWhileTheWindowIsOpen();
    void timersAndEventsKeepTheirTimeWhilePolling_data();
    void timersAndEventsKeepTheirTimeWhilePolling();
    void callsAnsweredUnansweredOrDroppedLeaveNobodyPolling_data();
    void callsAnsweredUnansweredOrDroppedLeaveNobodyPolling();
    void callsQueuedTogetherLeaveInOrder();
    void onlyServersThatAnswerWithinTheWindowArePolledFor();
};

void TestBusyPoll::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestBusyPoll::loopPollsOnlyWhileTheWindowIsOpen()
{
    PolledThread thread;
    thread.start();
    QTRY_VERIFY(thread.ready);
    QVERIFY2(thread.installed, "the loop of a Qt thread here is GLib's");
    const clockid_t clock = threadClock(&thread);

    // Spans are measured on the thread's own clocks, so that a busy machine
    // (which runs the thread less often, or wakes this one late) changes
    // neither what a sleeping loop uses nor what a polling one does.
    const auto runnable = [&] { return runnableMilliseconds(thread.tid); };
    QVERIFY2(runnable() >= 0, "the scheduler's statistics of a thread cannot be read");

    // Closed: the loop sleeps.
    QElapsedTimer span;
    double before = cpuMilliseconds(clock);
    span.start();
    QTest::qWait(300);
    QVERIFY2(cpuMilliseconds(clock) - before < 30,
        qPrintable(QString("%1 ms of CPU in %2 ms").arg(cpuMilliseconds(clock) - before).arg(span.elapsed())));

    // Open for 300 ms: from the next poll on (a call handed on wakes the
    // loop, as this event does) it polls without sleeping all along, so it
    // stays runnable for most of the window; a sleeping loop is runnable
    // for next to nothing.
    before = runnable();
    thread.window->open(300 * 1000000LL);
    QMetaObject::invokeMethod(&thread.worker, [] { }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(CRpcBusyPoll::now() >= thread.window->until, 5000);
    // The window's last poll returns a moment after its end.
    QTRY_VERIFY_WITH_TIMEOUT(runnable() - before >= 150, 5000);

    // Past its end, it sleeps again without being woken.
    QTest::qWait(50);
    before = cpuMilliseconds(clock);
    span.restart();
    QTest::qWait(300);
    QVERIFY2(cpuMilliseconds(clock) - before < 30,
        qPrintable(QString("%1 ms of CPU in %2 ms").arg(cpuMilliseconds(clock) - before).arg(span.elapsed())));
}

void TestBusyPoll::timersAndEventsKeepTheirTimeWhilePolling_data()
{
    QTest::addColumn<int>("windowMs");
    QTest::addColumn<int>("timerMs");
    QTest::newRow("timer inside the window") << 400 << 40;
    QTest::newRow("window ends before the timer") << 30 << 120;
    QTest::newRow("no window") << 0 << 40;
}

void TestBusyPoll::timersAndEventsKeepTheirTimeWhilePolling()
{
    QFETCH(int, windowMs);
    QFETCH(int, timerMs);
    PolledThread thread;
    thread.start();
    QTRY_VERIFY(thread.ready);

    // A timer started as the window opens fires after its own time, neither
    // early nor only once the window has ended.
    std::atomic<qint64> fired { -1 };
    QElapsedTimer started;
    thread.run([&] {
        thread.window->open(windowMs * 1000000LL);
        started.start();
        QTimer::singleShot(timerMs, Qt::PreciseTimer, &thread.worker, [&] { fired = started.elapsed(); });
    });
    QTRY_VERIFY_WITH_TIMEOUT(fired >= 0, 5000);
    QVERIFY2(fired >= timerMs - 2, qPrintable(QString::number(fired)));
    if (windowMs > timerMs)
        QVERIFY2(fired < windowMs, qPrintable(QString::number(fired)));

    // Events posted from here while it polls and after are each handled.
    thread.window->open(windowMs * 1000000LL);
    std::atomic<int> handled { 0 };
    for (int i = 0; i < 2000; ++i) {
        QMetaObject::invokeMethod(&thread.worker, [&] { ++handled; }, Qt::QueuedConnection);
        if (i % 100 == 0)
            QThread::usleep(2000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(handled.load(), 2000, 5000);
    // One more long after the window: a sleeping loop is woken by it.
    const qint64 after = thread.window->until + 20 * 1000000LL;
    QTRY_VERIFY_WITH_TIMEOUT(CRpcBusyPoll::now() >= after, 5000);
    QElapsedTimer woken;
    woken.start();
    std::atomic<qint64> late { -1 };
    QMetaObject::invokeMethod(&thread.worker, [&] { late = woken.elapsed(); }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(late >= 0, 5000);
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
    const clockid_t process = CLOCK_PROCESS_CPUTIME_ID;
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

    // From here on nothing is on its way: no thread of the process polls
    // (the connection's thread only pings and retries).
    QTest::qWait(20);
    const double before = cpuMilliseconds(process);
    QTest::qWait(500);
    const double used = cpuMilliseconds(process) - before;
    QVERIFY2(used < 50, qPrintable(QString("%1 ms of CPU in 500 ms").arg(used)));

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
    const int pings = peer->frames("ping()").size();
    QTRY_VERIFY_WITH_TIMEOUT(peer->frames("ping()").size() > pings, 10000);
    for (int i = 0; i < calls; ++i)
        probe.execute("echo()", { { "n", i } }, &CallProbe::callReply, 1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.replies.size(), 2 * calls, 20000);
    QCOMPARE(peer->frames("echo()").size(), 2 * calls);

    RpcTest::releaseHub(hub);
    delete peer;
}

void TestBusyPoll::onlyServersThatAnswerWithinTheWindowArePolledFor()
{
    auto *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    CTestPeer *peer = RpcTest::startPeer();
    QVERIFY(peer);
    peer->answer("echo()", "meta", "body");
    peer->answer("slow()", "meta", "body");
    // Forty times the window: late even on a loaded machine.
    const int slowMs = int(40 * CRpcBusyPoll::callWindow / 1000000);
    peer->setDelay("slow()", slowMs);
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), 10000);
    CallProbe probe;
    const auto oneCall = [&](const char *function) {
        const int before = probe.replies.size();
        probe.execute(function, {}, &CallProbe::callReply, 1);
        QTRY_COMPARE_WITH_TIMEOUT(probe.replies.size(), before + 1, 10000);
        QVERIFY(probe.replies.last().success);
    };

    // A server that answers at once is polled for.
    qint64 polled = CRpcBusyPoll::polledNanoseconds();
    for (int i = 0; i < 200 && CRpcBusyPoll::polledNanoseconds() == polled; ++i) {
        oneCall("echo()");
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(CRpcBusyPoll::polledNanoseconds() > polled);

    // After a few late replies in a row, no thread polls for its calls, nor
    // after their replies.
    for (int i = 0; i < CRpcBusyPoll::slowReplies; ++i) {
        oneCall("slow()");
        if (QTest::currentTestFailed())
            return;
    }
    polled = CRpcBusyPoll::polledNanoseconds();
    for (int i = 0; i < 5; ++i) {
        oneCall("slow()");
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(CRpcBusyPoll::polledNanoseconds(), polled);

    // Once it answers within the window again, its calls are polled for again.
    for (int i = 0; i < 200 && CRpcBusyPoll::polledNanoseconds() == polled; ++i) {
        oneCall("echo()");
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(CRpcBusyPoll::polledNanoseconds() > polled);

    RpcTest::releaseHub(hub);
    delete peer;
}

QTEST_GUILESS_MAIN(TestBusyPoll)
#include "tst_busypoll.moc"
