/*
 * Drives CReport through its public calls and checks both ends: the request frames that arrive at
 * a test peer, and the texts, signals and messages that come out of the report object. A test
 * usually starts a peer as a connected server, scripts an answer for a remote function, makes the
 * call and waits in the event loop for the frame or the signal. Where only the handling of a reply
 * matters, the static reply callbacks are called directly and no peer is needed. All tests share
 * the hub, created before and released after each of them, whose message list shows the errors
 * reported to the user.
 */
#include "cconverter.h"
#include "clighthub.h"
#include "creport.h"
#include "cpeersectionstore.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Milliseconds. This is an upper limit for a wait, not a delay, as the waits end as soon as their
// condition holds.
const int sessionTimeout = 10000;
// The name under which the peer sees the call. Requests by day, by period, by moment and with a
// plain map all arrive under it.
const QByteArray createCall = "createReports(params)";

// The request map of a call: the one map of the list under "params".
QVariantMap requestOf(const CTestPeer::Frame &frame)
{
    const TParams list = CPeerSectionStore::paramsList(frame.params.value("params").toByteArray());
    // A list of any other size becomes a map that no request equals, so the comparison in the test
    // fails and names the size. Two maps, for example, give { "list size": 2 }.
    return list.size() == 1 ? list.first() : QVariantMap { { "list size", list.size() } };
}

TRows oneCell(const QVariant &value)
{
    return { { value } };
}

} // namespace

// Report requests and exports of a template's report object against peers
// over TLS, each call over a connection of its own.
class TestReportRequests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void requestMaps_data();
    void requestMaps();
    void dayFromServerZeroTakesLowestServerAndKeepsIt();
    void noServerSendsNothing_data();
    void noServerSendsNothing();
    void replyOfOtherServerIgnored();
    void failuresShownPerKind_data();
    void failuresShownPerKind();
    void replyCells_data();
    void replyCells();
    void markersTranslatedInRussian_data();
    void markersTranslatedInRussian();
    void onePassEqualsTableOrder();
    void createdFromQml();

private:
    // Returns null if the peer cannot start or the server does not become active, so each caller
    // has to check the result.
    CTestPeer *startServer(int id);

    CLightHub *hub = nullptr;
    QList<CTestPeer *> peers;
    QMap<int, CRpcServer *> records;
};

void TestReportRequests::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestReportRequests::init()
{
    // A new hub for each test starts with no servers and no messages, which the tests rely on when
    // they compare counts with 0 or 1. The report objects are not handed a hub, so the global has
    // to be set before one is used.
    hub = new CLightHub;
    g_DATAPROVIDER = hub;
}

void TestReportRequests::cleanup()
{
    // The hub goes first, while the peers still exist, so that its connections are closed before
    // the other ends are deleted.
    RpcTest::releaseHub(hub, sessionTimeout);
    hub = nullptr;
    qDeleteAll(peers);
    peers.clear();
    records.clear();
}

CTestPeer *TestReportRequests::startServer(int id)
{
    CTestPeer *peer = RpcTest::startPeer();
    if (!peer)
        return nullptr;
    // Listed before any later step can fail, so cleanup() deletes the peer even when null is
    // returned below.
    peers.append(peer);
    // The template record itself, read by the report object.
    QString error;
    // The scenario is loaded before the server connects, so the record is there when it is asked
    // for. Its id 3 is the one the tests pass to CReport.
    if (!peer->scenario().loadJson(R"({ "sections": { "Reports": {
            "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" } ],
            "rows": [ { "id": 3, "name": "Daily attendance" } ] } } })", &error))
        qWarning() << "scenario:" << error;
    CRpcServer *record = RpcTest::connectServer(hub->rpcController(), id, *peer);
    records.insert(id, record);
    // Connecting takes several turns of the event loop. Tests must not go on earlier, because a
    // request to an inactive server is not sent.
    if (!QTest::qWaitFor([record] { return record->isActive(); }, sessionTimeout))
        return nullptr;
    return peer;
}

void TestReportRequests::requestMaps_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantMap>("filter");
    QTest::addColumn<QVariantMap>("description");
    QTest::addColumn<int>("id");

    const QDate day(2026, 3, 7);
    const QDateTime start(day, QTime(0, 0, 0));
    const QDateTime end(day.addDays(2), QTime(23, 59, 58));
    // The page's map already uses the keys that the report sets itself. That shows which ones a
    // call overwrites and that it leaves the others alone: a request by day replaces "day" but
    // keeps "start" at 1.
    const QVariantMap page { { "persons", QVariantList { 4, 5 } }, { "day", "page's" }, { "start", 1 },
        { "end", 2 }, { "moment", 3 } };
    const QVariantMap pageText { { "persons", "Ivanov, Petrov" }, { "day", "page's" }, { "start", "x" },
        { "end", "y" }, { "moment", "z" } };
    // Works on a copy, so page and pageText stay unchanged for the next row. insert() replaces the
    // value of a key that exists.
    auto with = [](QVariantMap map, const QVariantMap &added) {
        for (auto it = added.cbegin(); it != added.cend(); ++it)
            map.insert(it.key(), it.value());
        return map;
    };
    QTest::newRow("by day, page keys overwritten")
        << "day" << with(page, { { "day", day } }) << with(pageText, { { "day", "07.03.2026" } }) << 3;
    // The filter keeps real date and time values while the description gets text for people. In
    // that text the time has dots, so 23:59:58 reads 23.59.58.
    QTest::newRow("period, dots in the time")
        << "period" << with(page, { { "start", start }, { "end", end } })
        << with(pageText, { { "start", "07.03.2026 00.00.00" }, { "end", "09.03.2026 23.59.58" } }) << 3;
    QTest::newRow("moment")
        << "moment" << with(page, { { "moment", end } }) << with(pageText, { { "moment", "09.03.2026 23.59.58" } })
        << 3;
    // The plain call ignores the object's id 3 and sends 0. Its single map serves as filter and
    // description alike.
    QTest::newRow("plain: id 0, one map as both") << "plain" << page << page << 0;
}

void TestReportRequests::requestMaps()
{
    QFETCH(QString, operation);
    QFETCH(QVariantMap, filter);
    QFETCH(QVariantMap, description);
    QFETCH(int, id);
    CTestPeer *peer = startServer(1);
    QVERIFY(peer);
    // The connection made at login is the only one so far. It is remembered to show that no report
    // request travels over it.
    const int session = peer->connections().value(0);
    CReport report(nullptr, 3, 1);

    const QDate day(2026, 3, 7);
    // These maps repeat the ones in requestMaps_data(), from which the expected values are built.
    // A change to one has to be made in both.
    const QVariantMap page { { "persons", QVariantList { 4, 5 } }, { "day", "page's" }, { "start", 1 },
        { "end", 2 }, { "moment", 3 } };
    const QVariantMap pageText { { "persons", "Ivanov, Petrov" }, { "day", "page's" }, { "start", "x" },
        { "end", "y" }, { "moment", "z" } };
    // Twice, to see that every call opens a connection of its own.
    for (int round = 0; round < 2; ++round) {
        if (operation == "day")
            report.createReport(day, page, pageText);
        else if (operation == "period")
            report.createReport(QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(2), QTime(23, 59, 58)), page, pageText);
        else if (operation == "moment")
            report.createReportInMoment(QDateTime(day.addDays(2), QTime(23, 59, 58)), page, pageText);
        else
            report.createReport(page);
    }
    QTRY_COMPARE_WITH_TIMEOUT(peer->frames(createCall).size(), 2, sessionTimeout);
    const QList<CTestPeer::Frame> frames = peer->frames(createCall);
    QCOMPARE(frames.first().params.keys(), QStringList { "params" });
    const QVariantMap request = requestOf(frames.first());
    QCOMPARE(request.keys(), (QStringList { "description", "filter", "id" }));
    QCOMPARE(request.value("id").toInt(), id);
    QCOMPARE(request.value("filter").toMap(), filter);
    QCOMPARE(request.value("description").toMap(), description);
    // The comparison of maps may convert between variant types, so the type is checked apart. A
    // date must not arrive as text.
    if (operation == "day")
        QCOMPARE(int(request.value("filter").toMap().value("day").type()), int(QVariant::Date));
    if (operation == "period")
        QCOMPARE(int(request.value("filter").toMap().value("start").type()), int(QVariant::DateTime));
    QVERIFY(frames.at(0).connection != session);
    QVERIFY(frames.at(1).connection != session);
    QVERIFY(frames.at(0).connection != frames.at(1).connection);
    // Each closes after its reply.
    QTRY_COMPARE_WITH_TIMEOUT(peer->connections(), QList<int> { session }, sessionTimeout);
}

void TestReportRequests::dayFromServerZeroTakesLowestServerAndKeepsIt()
{
    // The server with the higher number is started first, so neither the order of starting nor
    // that of connecting can explain the choice of server 2.
    CTestPeer *higher = startServer(5);
    CTestPeer *lowest = startServer(2);
    QVERIFY(higher && lowest);
    lowest->answerTable(createCall, "report", oneCell("first"));
    CReport report(nullptr, 3, 0);
    QSignalSpy ready(&report, &CReport::ready);

    report.createReport(QDate(2026, 1, 2), {}, {});
    // The server is fixed when the request is made, before any reply has come.
    QCOMPARE(report.server(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, sessionTimeout);
    QCOMPARE(report.html(), QString("first"));
    // A period does not look for a server itself. It goes out only because the request by day has
    // left server 2 in the object. With an invalid QTime the moments start at midnight.
    report.createReport(QDateTime(QDate(2026, 1, 2), QTime()), QDateTime(QDate(2026, 1, 3), QTime()), {}, {});
    QTRY_COMPARE_WITH_TIMEOUT(lowest->frames(createCall).size(), 2, sessionTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, sessionTimeout);
    QVERIFY(higher->frames(createCall).isEmpty());
    QCOMPARE(report.server(), 2);
}

void TestReportRequests::noServerSendsNothing_data()
{
    QTest::addColumn<bool>("configured"); // a server on a peer, not connected
    QTest::addColumn<int>("objectServer");
    QTest::addColumn<QString>("operation");
    QTest::newRow("no server at all, by day") << false << 0 << "day";
    // An active or known server is not enough: a period or a plain call on server 0 is dropped,
    // although server 1 is configured.
    QTest::newRow("server 0, period") << true << 0 << "period";
    QTest::newRow("server 0, plain") << true << 0 << "plain";
    QTest::newRow("inactive server, by day") << true << 1 << "day";
    QTest::newRow("inactive server, export") << true << 1 << "xlsx";
}

void TestReportRequests::noServerSendsNothing()
{
    QFETCH(bool, configured);
    QFETCH(int, objectServer);
    QFETCH(QString, operation);
    CTestPeer *peer = RpcTest::startPeer();
    QVERIFY(peer);
    peers.append(peer);
    // The server is added to the controller but not connected, so it stays inactive during the
    // call.
    CRpcServer *record = configured ? RpcTest::addServer(hub->rpcController(), 1, *peer) : nullptr;
    QSignalSpy opened(peer, &CTestPeer::clientEncrypted);
    CReport report(nullptr, 3, objectServer);
    QSignalSpy ready(&report, &CReport::ready);
    QSignalSpy xlsx(&report, &CReport::xlsxReady);
    if (operation == "day")
        report.createReport(QDate::currentDate(), {}, {});
    else if (operation == "period")
        report.createReport(QDateTime::currentDateTime(), QDateTime::currentDateTime(), {}, {});
    else if (operation == "plain")
        report.createReport(QVariantMap { { "form", "t13" } });
    else
        report.exportXlsx({});
    // These counts are read right after the call, when a delayed request could not have shown yet.
    // The round trip further down covers that case.
    QCOMPARE(opened.count(), 0);
    QCOMPARE(ready.count() + xlsx.count(), 0);
    QCOMPARE(hub->messages.size(), 0);
    // In each row this comes to the server the object was created with, so a request that is not
    // sent leaves the object as it was.
    QCOMPARE(report.server(), configured && operation == "day" ? 1 : objectServer);
    if (!record) {
        QVERIFY(peer->frames().isEmpty());
        return;
    }
    // Connected now, the server has a call of the test's own answered: a
    // request kept waiting for the connection would have gone before it.
    hub->rpcController()->createSocket(record);
    QTRY_VERIFY_WITH_TIMEOUT(record->isActive(), sessionTimeout);
    QVERIFY(RpcTest::roundTrip(*peer, 1, sessionTimeout));
    // Login, pings and the test's own call are all that may have arrived. Any report or export
    // call among the frames was sent late.
    for (const CTestPeer::Frame &frame : peer->frames())
        QVERIFY2(frame.function == "login(login, password)" || frame.function == "ping()" || frame.function == "roundTrip()",
            frame.function.constData());
    QCOMPARE(ready.count() + xlsx.count(), 0);
}

void TestReportRequests::replyOfOtherServerIgnored()
{
    CTestPeer *first = startServer(1);
    CTestPeer *second = startServer(2);
    QVERIFY(first && second);
    CReport report(nullptr, 3, 1);
    QSignalSpy ready(&report, &CReport::ready);
    // The other server's replies, as the connection layer would deliver them.
    CReport::createReply(&report, 2, true, {}, CPeerSectionStore::table(oneCell("other")));
    // A refusal from another server is dropped as quietly as its data: no error message is shown
    // for it.
    CReport::createReply(&report, 2, false, {}, "refused");
    CReport::xmlReply(&report, 2, true, {}, CPeerSectionStore::table(oneCell("other")));
    QCOMPARE(ready.count(), 0);
    QCOMPARE(report.html(), QString());
    QCOMPARE(report.xml(), QString());
    QCOMPARE(hub->messages.size(), 0);
    // Its own server's reply over the wire is taken.
    first->answerTable(createCall, "report", oneCell("own"));
    report.createReport(QDate(2026, 1, 2), {}, {});
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, sessionTimeout);
    QCOMPARE(report.html(), QString("own"));
}

void TestReportRequests::failuresShownPerKind_data()
{
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QString>("title");
    QTest::newRow("report") << createCall << "Create report error";
    QTest::newRow("xml") << QByteArray("exportXml(params)") << "Export report error";
    QTest::newRow("xlsx") << QByteArray("exportXlsx(params)") << "Export xlsx error";
}

void TestReportRequests::failuresShownPerKind()
{
    QFETCH(QByteArray, function);
    QFETCH(QString, title);
    CTestPeer *peer = startServer(1);
    QVERIFY(peer);
    CReport report(nullptr, 3, 1);
    // An earlier text of each kind stays.
    peer->answerTable(function, "report", oneCell("earlier"));
    // Makes the call that belongs to the function under test, so that one body covers the report
    // and both exports.
    auto send = [&] {
        if (function == createCall)
            report.createReport(QDate(2026, 1, 2), {}, {});
        else if (function.startsWith("exportXml"))
            report.exportReport({ { "form", 1 } });
        else
            report.exportXlsx({ { "form", 1 } });
    };
    send();
    // Only one of the three texts is ever filled here, so joining them gives that text whichever
    // kind is being tested.
    QTRY_COMPARE_WITH_TIMEOUT(report.html() + report.xml() + report.xlsx(), QString("earlier"), sessionTimeout);
    // An export sends its map under "filter" alone, without the id and description that go with a
    // report request.
    if (function != createCall)
        QCOMPARE(requestOf(peer->frames(function).first()), (QVariantMap { { "filter", QVariantMap { { "form", 1 } } } }));

    // The spies are set up after the first reply, so they count only what the failed call emits.
    QSignalSpy ready(&report, &CReport::ready);
    QSignalSpy exported(&report, &CReport::exported);
    QSignalSpy xlsx(&report, &CReport::xlsxReady);
    peer->answerError(function, 3, "The template cannot be built");
    send();
    QTRY_COMPARE_WITH_TIMEOUT(hub->messages.size(), 1, sessionTimeout);
    QCOMPARE(int(hub->messages.first().type), int(CMessageWidget::Error));
    QCOMPARE(hub->messages.first().title, title);
    QVERIFY(!hub->messages.first().text.isEmpty());
    // One more call is answered before counting, which gives a signal that follows the message
    // time to arrive.
    QVERIFY(RpcTest::roundTrip(*peer));
    QCOMPARE(ready.count() + exported.count() + xlsx.count(), 0);
    QCOMPARE(report.html() + report.xml() + report.xlsx(), QString("earlier"));
}

void TestReportRequests::replyCells_data()
{
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QVariant>("rows"); // TRows
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("signalCount");
    // Three kinds of emptiness that are handled differently: a cell with empty text, no rows at
    // all, and a row without cells. Only the first replaces the stored text.
    const QVariant empty = QVariant::fromValue(oneCell(QString("")));
    const QVariant none = QVariant::fromValue(TRows());
    const QVariant noValue = QVariant::fromValue(TRows { QVector<QVariant>() });
    const QVariant number = QVariant::fromValue(oneCell(42));
    // For an empty report the text is replaced but ready() is not emitted, whereas both exports
    // emit their signal. Code waiting for ready() gets no notice of an empty report.
    QTest::newRow("report, empty cell: stored, no signal") << createCall << empty << "" << 0;
    QTest::newRow("xml, empty cell: stored, signal") << QByteArray("exportXml(params)") << empty << "" << 1;
    QTest::newRow("xlsx, empty cell: stored, signal") << QByteArray("exportXlsx(params)") << empty << "" << 1;
    QTest::newRow("report, no rows") << createCall << none << "earlier" << 0;
    QTest::newRow("xlsx, no rows") << QByteArray("exportXlsx(params)") << none << "earlier" << 0;
    QTest::newRow("xml, row without a value") << QByteArray("exportXml(params)") << noValue << "earlier" << 0;
    QTest::newRow("report, a number as text") << createCall << number << "42" << 1;
    QTest::newRow("xlsx, a number as text") << QByteArray("exportXlsx(params)") << number << "42" << 1;
}

void TestReportRequests::replyCells()
{
    QFETCH(QByteArray, function);
    QFETCH(QVariant, rows);
    QFETCH(QString, stored);
    QFETCH(int, signalCount);
    CReport report(nullptr, 3, 1);
    const CRpc::Callback callback = function == createCall ? &CReport::createReply
        : function.startsWith("exportXml")                 ? &CReport::xmlReply
                                                           : &CReport::xlsxReply;
    // The first reply stores a text that differs from every expected new one, so a reply that
    // changes nothing can be told from one that stores an empty text.
    callback(&report, 1, true, {}, CPeerSectionStore::table(oneCell("earlier")));
    QSignalSpy ready(&report, &CReport::ready);
    QSignalSpy exported(&report, &CReport::exported);
    QSignalSpy xlsx(&report, &CReport::xlsxReady);
    callback(&report, 1, true, {}, CPeerSectionStore::table(rows.value<TRows>()));
    QCOMPARE(report.html() + report.xml() + report.xlsx(), stored);
    QCOMPARE(ready.count() + exported.count() + xlsx.count(), signalCount);
}

void TestReportRequests::markersTranslatedInRussian_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("translated");
    QTest::newRow("false and true") << "[false]/[true]" << QString::fromUtf8("Нет/Да");
    // Markers match by exact case. "[false]" is one and "[False]" is not, "[Exit]" is one and
    // "[exit]" is not.
    QTest::newRow("capitals left") << "[False] [True] [exit]" << "[False] [True] [exit]";
    QTest::newRow("repeated") << "[Exit][Exit] x [Exit]" << QString::fromUtf8("ВыходВыход x Выход");
    QTest::newRow("unknown and unclosed") << "[Foo] [Entry" << "[Foo] [Entry";
    // The outer opening bracket begins no marker and is copied. The search then has to go on at
    // the very next character to find the inner one.
    QTest::newRow("inside brackets") << "[[Entry]]" << QString::fromUtf8("[Вход]");
    QTest::newRow("longest and shortest")
        << "[Pass without confirmation of rights]|[H]|[W]|[A]"
        << QString::fromUtf8("Проход без подтверждения прав|Н|В|О");
    QTest::newRow("no marker") << "plain [ text ]" << "plain [ text ]";
}

void TestReportRequests::markersTranslatedInRussian()
{
    QFETCH(QString, text);
    QFETCH(QString, translated);
    TestSupport::RussianTranslation russian;
    QVERIFY2(russian.loaded(), "translations/ru_RU.qm beside bin/");
    CReport report(nullptr, 3, 1);
    CReport::createReply(&report, 1, true, {}, CPeerSectionStore::table(oneCell(text)));
    QCOMPARE(report.html(), translated);
}

void TestReportRequests::onePassEqualsTableOrder()
{
    TestSupport::RussianTranslation russian;
    QVERIFY(russian.loaded());
    const QStringList markers = CReport::markers();
    // The size and both ends of the table are pinned, so adding or removing a marker requires a
    // change here too.
    QCOMPARE(markers.size(), 59);
    QCOMPARE(markers.first(), QString("[Exit]"));
    QCOMPARE(markers.last(), QString("[Exit button opening refused]"));
    QString text = "head ";
    // Puts every marker into the text twice, once from each end of the table, with no space after
    // it when i is a multiple of 3. The "[" and number add unclosed brackets just before the next
    // marker: the text begins "head [Exit][Exit button opening refused][0".
    for (int i = 0; i < markers.size(); ++i)
        text += markers.at(i) + (i % 3 ? " " : "") + markers.at(markers.size() - 1 - i) + "[" + QString::number(i);
    text += "] tail";
    // The expected text comes from the plain method, one replacement over the whole text for each
    // marker in table order.
    QString sequential = text;
    for (const QString &marker : markers) {
        QString key = marker.mid(1, marker.size() - 2);
        // The translations of these two are filed under "False" and "True", so the key differs
        // from the marker in its first letter.
        if (key == "false" || key == "true")
            key[0] = key.at(0).toUpper();
        const QString translation = QCoreApplication::translate("CReport", key.toUtf8().constData());
        // An untranslated key would come back unchanged and could make both texts agree without
        // showing anything.
        QVERIFY2(translation != key, qPrintable("no Russian for " + key));
        sequential.replace(marker, translation);
    }
    QCOMPARE(CReport::translateMarkers(text), sequential);
}

void TestReportRequests::createdFromQml()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The type has to be registered before setData(), which compiles the text and resolves its
    // import.
    qmlRegisterType<CReport>("Tessarin.Report", 1, 0, "CReport");
    component.setData("import Tessarin.Report 1.0\nCReport {}", QUrl());
    // create() gives null on an error, hence the check with the component's message. The object is
    // declared last and so is destroyed before the component and the engine.
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *report = qobject_cast<CReport *>(object.data());
    QVERIFY(report);
    // An object created from QML starts with id 0 and server 0, the value that makes a request by
    // day pick a server.
    QCOMPARE(report->id(), 0);
    QCOMPARE(report->server(), 0);
    QCOMPARE(report->html(), QString());
}

// Supplies main() with the application object that the event loop needs, so these tests form a
// program of their own.
QTEST_MAIN(TestReportRequests)

#include "tst_reportrequests.moc"
