/*
 * Checks how an executor turns server replies into results and messages, from a call in C++ or QML
 * to the signal that follows. A hub holds records of two in-process test peers, which are told
 * beforehand what to answer to a function and keep the frames they receive. Executors reach their
 * servers through g_DATAPROVIDER, so it is set before the first call, and the test that swaps it
 * puts it back. The tests share both sessions, so they use separate function names, and they call
 * settle() before asserting that something did not happen.
 */
#include "cconverter.h"
#include "clighthub.h"
#include "cexecutor.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

// The executor against two servers, ids 3 and 5, whose sessions stay up for
// the whole run.
class TestRpcExecutor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void replies_data();
    void replies();
    void operationAloneGoesToFirstServer();
    void everyServerAnswersANegativeServer();
    void resultFollowsTheReplyOrder();
    void acceptEmptyNotifiesChangesOnly();
    void withoutServersNothingIsSent();
    void worksFromQml();

private:
    // Waits until the replies to everything executor calls sent to server 3 so far were handled.
    void settle();

    CLightHub *hub = nullptr;
    CTestPeer *three = nullptr;
    CTestPeer *five = nullptr;
    // Numbers the functions of replies(), so that an answer prepared for one data row cannot serve
    // another.
    int row = 0;
};

void TestRpcExecutor::initTestCase()
{
    RpcTest::requireTestCertificates();
    // A failed check inside a helper returns from the helper only, so the failure has to be looked
    // up here to stop the setup.
    if (QTest::currentTestFailed())
        return;
    hub = new CLightHub;
    g_DATAPROVIDER = hub;
    three = RpcTest::startPeer();
    five = RpcTest::startPeer();
    // Both peers are dereferenced just below, so a missing one must end the setup here.
    QVERIFY(three && five);
    CRpcController *controller = hub->rpcController();
    // Server 5 is added before server 3 on purpose: operationAloneGoesToFirstServer() expects the
    // call at 3, which shows that the first server is not simply the one added first.
    CRpcServer *first = RpcTest::addServer(controller, 5, *five);
    CRpcServer *second = RpcTest::addServer(controller, 3, *three);
    controller->createSocket(first);
    controller->createSocket(second);
    // The tests send at once and do not wait for a login themselves, so both sessions must stand
    // before the first one runs.
    QTRY_VERIFY_WITH_TIMEOUT(first->isActive() && second->isActive(), 10000);
    // The answer for settle() carries a body, because its marker executor does not accept empty
    // replies and would otherwise not emit executed.
    three->answerTable("settle(params)", {}, { { 0 } });
}

void TestRpcExecutor::cleanupTestCase()
{
    // The global pointer is cleared before the hub it points to goes, and the peers outlive the
    // hub so that its sessions end while their servers still exist.
    g_DATAPROVIDER = nullptr;
    delete hub;
    delete three;
    delete five;
}

void TestRpcExecutor::settle()
{
    // The marker travels over the same session as the earlier calls and is answered after them, so
    // its result means theirs were handled. This does not hold for an answer held back with
    // setDelay(), which later replies overtake.
    CExecutor marker;
    QSignalSpy done(&marker, &CExecutor::executed);
    marker.execute("settle(params)", {}, 3);
    QTRY_COMPARE(done.count(), 1);
}

void TestRpcExecutor::replies_data()
{
    QTest::addColumn<bool>("failure");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("acceptEmpty");
    QTest::addColumn<bool>("executed");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message"); // null: none shown

    const QByteArray rows = CPeerScenario::table({ { 42, QString("x") }, { 43, QString("y") } });
    QTest::newRow("first value of the first row")
        << false << 0 << rows << false << true << QVariant(42) << QString();
    // A reply with a table but no value still counts as executed and gives an invalid QVariant;
    // only a body of zero bytes depends on acceptEmpty.
    QTest::newRow("table without rows")
        << false << 0 << CPeerScenario::table({}) << false << true << QVariant() << QString();
    QTest::newRow("first row without values")
        << false << 0 << CPeerScenario::table({ {} }) << false << true << QVariant() << QString();
    QTest::newRow("empty reply accepted")
        << false << 0 << QByteArray() << true << true << QVariant() << QString();
    QTest::newRow("empty reply ignored")
        << false << 0 << QByteArray() << false << false << QVariant() << QString();
    // The body is empty and empty replies are not accepted, yet a message is expected: the text
    // comes from the code. With code 5 below, the same empty failure stays silent.
    QTest::newRow("failure with a known code")
        << true << 0x1000003 << QByteArray() << false << false << QVariant() << "Unknown function";
    // The length is given because the literal holds a zero byte: 9 characters, the zero and 4 more
    // make 14. The message is expected to stop at the zero, so "tail" must not show.
    QTest::newRow("failure with the server's text")
        << true << 5 << QByteArray("Disk full\0tail", 14) << false << false << QVariant() << "Disk full";
    QTest::newRow("empty failure ignored")
        << true << 5 << QByteArray() << false << false << QVariant() << QString();
    // The expected text is empty but not null, so replies() asks for one message without text,
    // whereas the null QString of the row above asks for no message.
    QTest::newRow("empty failure accepted") << true << 5 << QByteArray() << true << false << QVariant() << "";
}

void TestRpcExecutor::replies()
{
    QFETCH(bool, failure);
    QFETCH(int, code);
    QFETCH(QByteArray, body);
    QFETCH(bool, acceptEmpty);
    QFETCH(bool, executed);
    QFETCH(QVariant, value);
    QFETCH(QString, message);

    const QByteArray function = "row" + QByteArray::number(++row) + "(params)";
    if (failure)
        three->answerError(function, code, body);
    else
        three->answer(function, "meta", body);
    CExecutor executor;
    executor.setAcceptEmpty(acceptEmpty);
    QSignalSpy results(&executor, &CExecutor::executed);
    QSignalSpy messages(hub, &CLightHub::messageCreated);
    executor.execute(QString::fromLatin1(function), { { ":id", 1 } }, 3);
    // Several rows expect no signal or no message, and a count of 0 proves nothing until the reply
    // has been handled.
    settle();

    QCOMPARE(results.count(), executed ? 1 : 0);
    if (executed) {
        QCOMPARE(results.first().first().value<QVariant>(), value);
        QCOMPARE(executor.executeResult(), value);
    }
    QCOMPARE(messages.count(), message.isNull() ? 0 : 1);
    if (!message.isNull()) {
        QCOMPARE(messages.first().at(0).value<CMessageWidget::Type>(), CMessageWidget::Error);
        QCOMPARE(messages.first().at(1).toString(), QString("Server 3: error"));
        QCOMPARE(messages.first().at(2).toString(), message);
    }
}

void TestRpcExecutor::operationAloneGoesToFirstServer()
{
    three->answerTable("defaults(params)", {}, { { 1 } });
    CExecutor executor;
    QSignalSpy results(&executor, &CExecutor::executed);
    // As QML calls it, with the operation only.
    QVERIFY(QMetaObject::invokeMethod(&executor, "execute", Q_ARG(QString, "defaults(params)")));
    // Calling by name with one argument works only as long as the parameters and the server keep
    // their default values in an invokable method.
    QTRY_COMPARE(results.count(), 1);
    QCOMPARE(three->frames("defaults(params)").size(), 1);
    QVERIFY(five->frames("defaults(params)").isEmpty());
    // Parameters left out still travel as a list holding one empty map, not as an empty list.
    const QVariantMap sent = three->frames("defaults(params)").first().params;
    QCOMPARE(sent, (QVariantMap { { "params", CConverter::array(TParams { QVariantMap() }) } }));
}

void TestRpcExecutor::everyServerAnswersANegativeServer()
{
    three->answerTable("count(params)", {}, { { 3 } });
    five->answerTable("count(params)", {}, { { 5 } });
    CExecutor executor;
    QSignalSpy results(&executor, &CExecutor::executed);
    executor.execute("count(params)", { { "filter", "all" } }, -1);
    QTRY_COMPARE(results.count(), 2);
    QList<int> values { results.at(0).first().value<QVariant>().toInt(),
        results.at(1).first().value<QVariant>().toInt() };
    // The two servers answer independently, so the order of the signals is open; sorting makes the
    // comparison stable, and the stored result is compared with whichever came last.
    std::sort(values.begin(), values.end());
    QCOMPARE(values, (QList<int> { 3, 5 }));
    QCOMPARE(executor.executeResult(), results.at(1).first().value<QVariant>());
}

void TestRpcExecutor::resultFollowsTheReplyOrder()
{
    three->answerTable("slowFirst(params)", {}, { { QString("first") } });
    // The 300 ms hold the first call's answer back until the second has been answered, so a result
    // stored in call order would end as "second".
    three->setDelay("slowFirst(params)", 300);
    three->answerTable("quickSecond(params)", {}, { { QString("second") } });
    three->answerError("failing(params)", 0x1000002);
    CExecutor executor;
    QSignalSpy results(&executor, &CExecutor::executed);
    executor.execute("slowFirst(params)", {}, 3);
    executor.execute("quickSecond(params)", {}, 3);
    QTRY_COMPARE(results.count(), 2);
    QCOMPARE(results.at(0).first().value<QVariant>(), QVariant("second"));
    QCOMPARE(results.at(1).first().value<QVariant>(), QVariant("first"));
    QCOMPARE(executor.executeResult(), QVariant("first"));

    // A failure leaves the stored result as it was.
    executor.execute("failing(params)", {}, 3);
    // A failure emits no executed signal to wait for, so the marker tells when it has been
    // handled.
    settle();
    QCOMPARE(results.count(), 2);
    QCOMPARE(executor.executeResult(), QVariant("first"));
}

void TestRpcExecutor::acceptEmptyNotifiesChangesOnly()
{
    CExecutor executor;
    QSignalSpy changed(&executor, &CExecutor::acceptEmptyChanged);
    // False is already the value, so this must not notify; of the two calls with true below, only
    // the first changes anything.
    executor.setAcceptEmpty(false);
    QCOMPARE(changed.count(), 0);
    QVERIFY(executor.setProperty("acceptEmpty", true));
    executor.setAcceptEmpty(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(executor.acceptEmpty(), true);
}

void TestRpcExecutor::withoutServersNothingIsSent()
{
    CLightHub empty;
    g_DATAPROVIDER = &empty;
    {
        // The inner block destroys the executor while the hub it was used with is still current.
        CExecutor executor;
        QCOMPARE(empty.firstServer(), 0);
        executor.execute("anything(params)");
        // Naming a server the hub does not know must not leave a pending call either.
        executor.execute("anything(params)", {}, 3);
        QCOMPARE(empty.rpcController()->pendingCount(), 0);
    }
    g_DATAPROVIDER = hub;
    settle();
    QVERIFY(three->frames("anything(params)").isEmpty());
    QVERIFY(five->frames("anything(params)").isEmpty());
}

void TestRpcExecutor::worksFromQml()
{
    // Registration has to come before the component is compiled, or the import in its text cannot
    // be resolved.
    qmlRegisterType<CExecutor>("Tessarin.Executor", 1, 0, "Executor");
    three->answerTable("fromQml(params)", {}, { { 7 } });
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\n"
                      "import Tessarin.Executor 1.0\n"
                      "Executor {\n"
                      "    property var got\n"
                      "    acceptEmpty: true\n"
                      "    onExecuted: got = result\n"
                      "    Component.onCompleted: execute(\"fromQml(params)\", { \"id\": 4 })\n"
                      "}\n",
        QUrl());
    // Creating the object runs Component.onCompleted and so sends the call; the answer arrives
    // once the wait below runs the event loop. The handler reads the signal's parameter as result,
    // so renaming that parameter breaks QML code.
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QTRY_COMPARE(object->property("got").toInt(), 7);
    QCOMPARE(object->property("acceptEmpty").toBool(), true);
    // The plain object passed from QML has to arrive as the first map of the params list, with id
    // still 4.
    const TParams sent = CPeerScenario::paramsList(
        three->frames("fromQml(params)").first().params.value("params").toByteArray());
    QCOMPARE(sent.value(0).value("id").toInt(), 4);
}

QTEST_GUILESS_MAIN(TestRpcExecutor)
#include "tst_rpc_executor.moc"
