/*
 * Exercises the plain records that describe calls and servers, and the receiver that carries
 * replies, events and notifications from the thread that reports them to the thread it lives in.
 * The recording receivers override its slots and write each delivery as one line of text, so a
 * test can compare a whole sequence, order included. Deliveries are queued: a test first reports
 * them, then lets the event loop run, and only then compares. The tests are started through
 * runRecordTests, which a main function has to call.
 */
#include "cconverter.h"
#include "crpc.h"
#include "crpcreceiver.h"
#include "crpcserver.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

// Has the signature of a call's callback; callRecord only compares its address and never runs it.
void noteReply(CRpcProvider *, int, bool, const QByteArray &, const QByteArray &)
{ }

// Keeps what reaches the receiver's slots, with the thread each ran in.
class RecordingReceiver : public CRpcReceiver
{
public:
    // Replies, events and notifications share this one list, so the order between kinds can be
    // compared as well.
    QStringList seen;
    QList<QThread *> threads;

    void onReplyReceived(
        int server, const QUuid &, bool success, const QByteArray &metadata, const QByteArray &data) override
    {
        // The flag prints as 1 or 0, giving for example "reply 2 1 meta rows". Both texts go into
        // one arg() call, so a percent sign followed by a digit in the metadata is not taken for a
        // place to fill.
        seen << QStringLiteral("reply %1 %2 %3 %4")
                    .arg(server)
                    .arg(success)
                    .arg(QString::fromLatin1(metadata), QString::fromLatin1(data));
        threads << QThread::currentThread();
    }
    void onEventReceived(int server, const QString &section, const QByteArray &data) override
    {
        seen << QStringLiteral("event %1 %2 %3").arg(server).arg(section, QString::fromLatin1(data));
        threads << QThread::currentThread();
    }
};

// Asks for the events' maps decoded; keeps them as "event server section id".
class DecodingReceiver : public RecordingReceiver
{
public:
    // Asked for before anything is delivered; from then on events arrive in onEventDecoded, not in
    // onEventReceived.
    DecodingReceiver() { decodeEvents(); }
    void onEventDecoded(int server, const QString &section, const QVariantMap &map) override
    {
        // A map without "id" gives 0 here, which is how an event with an unreadable body shows up
        // in the list.
        seen << QStringLiteral("event %1 %2 %3").arg(server).arg(section).arg(map.value("id").toInt());
        threads << QThread::currentThread();
    }
};

// Adds the notification slot that RecordingReceiver leaves at the base's behaviour. It does not
// append to threads, so the two lists are no longer in step once a notification has arrived.
class NotifyingReceiver : public RecordingReceiver
{
public:
    void onNotifyReceived(int server, const QByteArray &data) override
    {
        seen << QStringLiteral("notify %1 %2").arg(server).arg(QString::fromLatin1(data));
    }
};

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void callRecord();
    void callCrossesThreads();
    void serverRecord();
    void receiverFilters_data();
    void receiverFilters();
    void receiverHopsThreadsInOrder();
    void receiverWithoutNotifySlot();
    void decodingReceiverGetsMapsInOrder();
    void destroyedReceiverDropsDeliveries();
};

void TestRecords::callRecord()
{
    // The uid is made with the record itself, so two untouched calls already differ and neither is
    // null.
    const CRpc::Call first;
    const CRpc::Call second;
    QVERIFY(!first.uid.isNull());
    QVERIFY(first.uid != second.uid);
    QCOMPARE(first.server, 0);
    QVERIFY(first.function.isEmpty());
    QVERIFY(first.params.isEmpty());
    QVERIFY(first.time.isNull());
    QVERIFY(first.providerUid.isNull());
    QVERIFY(first.callback == nullptr);

    CRpc::Call call;
    call.server = 3;
    call.function = "selectData(section, params)";
    call.params = { { "section", "Persons" } };
    call.providerUid = QUuid::createUuid();
    call.callback = &noteReply;
    // A copy keeps the uid instead of getting a new one, so it still stands for the same call.
    const CRpc::Call copy = call;
    QCOMPARE(copy.uid, call.uid);
    QCOMPARE(copy.server, 3);
    QCOMPARE(copy.function, call.function);
    QCOMPARE(copy.params, call.params);
    QCOMPARE(copy.providerUid, call.providerUid);
    QVERIFY(copy.callback == &noteReply);
    // This record got a uid of its own when it was made; assignment must overwrite it.
    CRpc::Call assigned;
    assigned = call;
    QCOMPARE(assigned.uid, call.uid);
}

void TestRecords::callCrossesThreads()
{
    // Registering under the qualified name makes the lookup by text and the lookup by type give
    // the same id.
    qRegisterMetaType<CRpc::Call>("CRpc::Call");
    QCOMPARE(QMetaType::type("CRpc::Call"), qMetaTypeId<CRpc::Call>());

    CRpc::Call call;
    call.function = "ping()";
    QThread worker;
    QObject sink;
    sink.moveToThread(&worker);
    worker.start();
    QUuid received;
    QThread *ranIn = nullptr;
    // The variant is captured by value, the results by reference. That works because the blocking
    // call does not return until the lambda has run, so the locals outlive it. It needs sink to
    // live in another thread: a blocking queued call to the own thread would deadlock.
    QMetaObject::invokeMethod(
        &sink,
        [&, copy = QVariant::fromValue(call)] {
            received = copy.value<CRpc::Call>().uid;
            ranIn = QThread::currentThread();
        },
        Qt::BlockingQueuedConnection);
    // The thread must have finished before the locals go out of scope, since destroying a running
    // QThread aborts the program.
    worker.quit();
    worker.wait();
    QCOMPARE(received, call.uid);
    QCOMPARE(ranIn, &worker);
}

void TestRecords::serverRecord()
{
    CRpcServer server(4);
    QCOMPARE(server.id(), 4);
    QVERIFY(server.name().isEmpty());
    QVERIFY(server.address().isEmpty());
    QCOMPARE(server.port(), 0);
    QVERIFY(server.user().isEmpty());
    QVERIFY(server.password().isEmpty());
    QVERIFY(!server.isUsing());
    QVERIFY(!server.isActive());
    QVERIFY(server.about().isEmpty());
    QVERIFY(server.rules().isEmpty());
    QVERIFY(server.rights.isEmpty());

    server.setName("North");
    // Repeats the value already held; the reads below show that setting a name or port twice
    // leaves it as it was.
    server.setName("North");
    server.setAddress("127.0.0.1");
    server.setPort(7001);
    server.setPort(7001);
    server.setUser("operator");
    server.setPassword("secret");
    server.setUsing(true);
    server.setActive(true);
    server.setAbout("Server 1.0");
    SRule rule("Devices", "SkudDevices", "Doors", "", "door", 2);
    rule.enabled = true;
    // The map is keyed by the rule's own section. The lookups by "SkudDevices" below find order 2
    // only if the constructor stored its second argument as the section; a missing key would give
    // a default rule with order 0.
    server.setRules({ { rule.section, rule } });
    server.rights.insert("SkudDevicesView", 1);

    QCOMPARE(server.name(), QString("North"));
    QCOMPARE(server.address(), QString("127.0.0.1"));
    QCOMPARE(server.port(), 7001);
    QCOMPARE(server.user(), QString("operator"));
    QCOMPARE(server.password(), QString("secret"));
    QVERIFY(server.isUsing());
    QVERIFY(server.isActive());
    QCOMPARE(server.about(), QString("Server 1.0"));
    QCOMPARE(server.rules().value("SkudDevices").order, 2);
    QVERIFY(server.rules().value("SkudDevices").enabled);
    // Enabling a rule does not make it visible; the two flags are independent.
    QVERIFY(!server.rules().value("SkudDevices").visible);
    QCOMPARE(server.rights.value("SkudDevicesView"), 1);

    // A default rule is also what value() returns for a section that is not in the map, so its
    // fields must be empty, zero and false.
    const SRule empty;
    QVERIFY(empty.section.isEmpty() && empty.category.isEmpty());
    QCOMPARE(empty.order, 0);
    QCOMPARE(empty.server, 0);
    QVERIFY(!empty.enabled && !empty.visible);
}

void TestRecords::receiverFilters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("server");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("seen");
    // Each row gives one delivery and the lines expected from it: one line if it passes, none if
    // it is dropped. The rows show that server 0 is refused as a sender for all three kinds.
    QTest::newRow("reply") << "reply" << 2 << QByteArray("rows") << QStringList { "reply 2 1 meta rows" };
    // An empty body does not stop a reply, while it does stop an event or a notification. The
    // expected line ends in a space because the data after it is empty.
    QTest::newRow("reply with empty body")
        << "reply" << 2 << QByteArray() << QStringList { "reply 2 1 meta " };
    QTest::newRow("reply of server 0") << "reply" << 0 << QByteArray("rows") << QStringList {};
    QTest::newRow("event") << "event" << 1 << QByteArray("map") << QStringList { "event 1 Persons map" };
    QTest::newRow("event with empty body") << "event" << 1 << QByteArray() << QStringList {};
    QTest::newRow("event of server 0") << "event" << 0 << QByteArray("map") << QStringList {};
    QTest::newRow("notify") << "notify" << 5 << QByteArray("map") << QStringList { "notify 5 map" };
    QTest::newRow("notify with empty body") << "notify" << 5 << QByteArray() << QStringList {};
    QTest::newRow("notify of server 0") << "notify" << 0 << QByteArray("map") << QStringList {};
}

void TestRecords::receiverFilters()
{
    QFETCH(QString, kind);
    QFETCH(int, server);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, seen);
    NotifyingReceiver receiver;
    // The spies count at the moment of emission, before the queued slots have run.
    QSignalSpy replies(&receiver, &CRpcReceiver::replyReceived);
    QSignalSpy events(&receiver, &CRpcReceiver::eventReceived);
    QSignalSpy notifies(&receiver, &CRpcReceiver::notifyReceived);
    if (kind == "reply")
        receiver.reply(server, QUuid::createUuid(), true, "meta", data);
    else if (kind == "event")
        receiver.event(server, "Persons", data);
    else
        receiver.notify(server, data);
    // Queued even within one thread: nothing runs inside the call.
    QVERIFY(receiver.seen.isEmpty());
    // The three counts add up to 1 for a delivery that passes and 0 for one that is dropped, so
    // the filter works before the signal and not in the slot.
    QCOMPARE(replies.count() + events.count() + notifies.count(), seen.size());
    QCoreApplication::processEvents();
    QCOMPARE(receiver.seen, seen);
}

void TestRecords::receiverHopsThreadsInOrder()
{
    RecordingReceiver receiver;
    QThread connection;
    QObject worker;
    worker.moveToThread(&connection);
    connection.start();
    // The receiver stays in the test's thread while its methods are called from the connection's
    // thread.
    QMetaObject::invokeMethod(
        &worker,
        [&] {
            receiver.reply(1, QUuid::createUuid(), true, "a", "1");
            receiver.event(1, "Persons", "e");
            receiver.reply(1, QUuid::createUuid(), false, "b", "2");
        },
        Qt::BlockingQueuedConnection);
    connection.quit();
    connection.wait();
    // This thread was blocked or waiting all along, so the deliveries still sit in its queue, even
    // though the thread that posted them has ended.
    QVERIFY(receiver.seen.isEmpty());
    QTRY_COMPARE(receiver.seen.size(), 3);
    QCOMPARE(receiver.seen, (QStringList { "reply 1 1 a 1", "event 1 Persons e", "reply 1 0 b 2" }));
    for (QThread *thread : receiver.threads)
        QCOMPARE(thread, QThread::currentThread());
}

void TestRecords::receiverWithoutNotifySlot()
{
    RecordingReceiver receiver;
    // The notification goes first so that the reply behind it can serve as a marker: once the
    // reply is recorded, the notification has been handled and has left no line. The reply's null
    // uid does not stop it.
    receiver.notify(3, "map");
    receiver.reply(3, QUuid(), true, "m", "d");
    QTRY_COMPARE(receiver.seen.size(), 1);
    QCOMPARE(receiver.seen.first(), QString("reply 3 1 m d"));
}

void TestRecords::decodingReceiverGetsMapsInOrder()
{
    DecodingReceiver receiver;
    QThread connection;
    QObject worker;
    worker.moveToThread(&connection);
    connection.start();
    QThread *decodedIn = nullptr;
    // A direct connection runs the lambda in the emitting thread. With the default type it would
    // be queued to the receiver's thread and would always report that one.
    connect(
        &receiver, &CRpcReceiver::eventDecoded, &receiver,
        [&](int, const QString &, const QVariantMap &) { decodedIn = QThread::currentThread(); },
        Qt::DirectConnection);
    QMetaObject::invokeMethod(
        &worker,
        [&] {
            receiver.reply(1, QUuid::createUuid(), true, "a", "1");
            receiver.event(1, "Persons", CConverter::array(QVariantMap { { "id", 7 } }));
            receiver.event(1, "Persons", "not a map"); // reaches it as an empty map
            receiver.reply(1, QUuid::createUuid(), false, "b", "2");
        },
        Qt::BlockingQueuedConnection);
    connection.quit();
    connection.wait();
    // Read only after wait() has returned, so the other thread can no longer write it.
    QCOMPARE(decodedIn, &connection);
    QTRY_COMPARE(receiver.seen.size(), 4);
    // The map with id 7 gives "event 1 Persons 7" and the unreadable body gives id 0. Both keep
    // their place between the replies, so decoding lets nothing overtake.
    QCOMPARE(receiver.seen,
        (QStringList { "reply 1 1 a 1", "event 1 Persons 7", "event 1 Persons 0", "reply 1 0 b 2" }));
    for (QThread *thread : qAsConst(receiver.threads))
        QCOMPARE(thread, QThread::currentThread());
}

void TestRecords::destroyedReceiverDropsDeliveries()
{
    // Both receivers write what reaches them into a log that outlives them;
    // the one released with its deliveries still queued gets none of them,
    // the one kept gets all of its own.
    struct LoggingReceiver : NotifyingReceiver
    {
        LoggingReceiver(QStringList *log, const QString &name)
            : log(log)
            , name(name)
        { }
        void onReplyReceived(int server, const QUuid &uid, bool success, const QByteArray &metadata,
            const QByteArray &data) override
        {
            *log << name + " reply";
            RecordingReceiver::onReplyReceived(server, uid, success, metadata, data);
        }
        void onEventReceived(int server, const QString &section, const QByteArray &data) override
        {
            *log << name + " event";
            RecordingReceiver::onEventReceived(server, section, data);
        }
        void onNotifyReceived(int server, const QByteArray &data) override
        {
            *log << name + " notify";
            NotifyingReceiver::onNotifyReceived(server, data);
        }
        // Not owned. It has to outlive the receiver, whose own lists are gone after the delete.
        QStringList *log;
        QString name;
    };
    QStringList log;
    auto *released = new LoggingReceiver(&log, "released");
    LoggingReceiver kept(&log, "kept");
    // Both receivers have to be given as base pointers, because a braced list in a loop needs one
    // common type.
    for (CRpcReceiver *receiver :
        { static_cast<CRpcReceiver *>(released), static_cast<CRpcReceiver *>(&kept) }) {
        receiver->reply(1, QUuid::createUuid(), true, "m", "d");
        receiver->event(1, "Persons", "e");
        receiver->notify(1, "n");
    }
    // Has to come before the event loop runs: Qt discards events posted to an object when that
    // object is destroyed.
    delete released;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(log, (QStringList { "kept reply", "kept event", "kept notify" }));
}

// Returns what qExec returns, which is 0 when all tests passed.
int runRecordTests(int argc, char **argv)
{
    TestRecords test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_records.moc"
