/*
 * Feeds ready-made replies into the hub's static reply handlers and reads back the menu rules,
 * access rights and about texts they leave. No connection is involved: addRecord() supplies a
 * server in use, and the handlers get the hub, the server's id, a success flag, a header and a
 * packed table. The record has to exist first, because a reply for an unknown server is ignored.
 * Results can be checked right after the call, without running events.
 */
#include "tst_hub_rules.h"

#include "cdataprovider.h"
#include "cpeerscenario.h"
#include "crpcserver.h"
#include "hubfixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// One row of a "createConnection(void)" reply.
QVector<QVariant> ruleRow(const QString &category, const QString &section, bool enabled, bool visible, int order,
    const QString &caption = QString())
{
    // Eleven columns, with the order last. The three flags after enabled are the extra ones; only
    // the middle one is set, which is why the test expects extra2 alone to be true.
    return { category, section, enabled, false, true, false, visible, caption, QString("description"),
        QString("icon"), order };
}

void replyRules(CDataProvider &hub, int server, const TRows &rows)
{
    // The header has to be non-empty, since the hub ignores a reply without one.
    CDataProvider::serverReply(&hub, server, true, "category\nsection", CPeerScenario::table(rows));
}

} // namespace

void TestHubRules::menuRulesFromRows()
{
    CDataProvider hub;
    HubTest::addRecord(hub, 1, "Alpha");
    QSignalSpy authorized(&hub, &CDataProvider::authorized);
    QSignalSpy started(&hub, &CDataProvider::serverStarted);
    // The rows are out of order on purpose and mix disabled, invisible, repeated and equal-order
    // rules, so that each rule for building the menu has a row that would show its absence.
    TRows rows {
        ruleRow("Devices", "SkudDevices", true, true, 1),
        ruleRow("Devices", "Cameras", true, false, 2),
        ruleRow("Devices", "Retired", false, true, 3),
        ruleRow("Personnel", "Persons", true, true, 1, "First"),
        ruleRow("Devices", "A5", true, false, 5),
        ruleRow("Devices", "B5", true, false, 5),
        ruleRow("Hidden", "Lonely", true, false, 1),
        ruleRow("Personnel", "Persons", true, true, 1, "Second"),
    };
    // Cut to ten columns. It is enabled and visible, so only its length can keep it out of the
    // menu.
    QVector<QVariant> shortRow = ruleRow("Short", "Cut", true, true, 1);
    shortRow.removeLast();
    rows.append(shortRow);
    replyRules(hub, 1, rows);

    QCOMPARE(authorized.count(), 1);
    // One reply for the rules causes both signals, each once.
    QCOMPARE(started.count(), 1);
    QCOMPARE(authorized.first().first().toInt(), 1);
    // Only enabled and visible rules make a category; sorted by text.
    QCOMPARE(hub.categories(), QStringList({ "Devices", "Personnel" }));
    // Enabled rules by order; of two with one order the later section name stays.
    QCOMPARE(hub.sections("Devices"), QStringList({ "SkudDevices", "Cameras", "B5" }));
    // Visibility does not count here: Lonely is listed although its category is missing from
    // categories(), as Cameras is above.
    QCOMPARE(hub.sections("Hidden"), QStringList({ "Lonely" }));
    QCOMPARE(hub.sections("Short"), QStringList());
    // A later row of the same section replaces the earlier one.
    const SRule persons = hub.rule("Persons");
    QCOMPARE(persons.caption, QString("Second"));
    QCOMPARE(persons.category, QString("Personnel"));
    QCOMPARE(persons.description, QString("description"));
    QCOMPARE(persons.icon, QString("icon"));
    QVERIFY(persons.enabled && persons.visible && persons.extra2);
    QVERIFY(!persons.extra1 && !persons.extra3);
    QCOMPARE(persons.server, 1);
    QCOMPARE(persons.order, 1);
    // The rule of an invisible section can still be looked up, with its flag intact.
    QVERIFY(!hub.rule("Cameras").visible);
    // An unknown section gives an empty rule instead of an error. Its server is 0, which no record
    // here uses.
    const SRule none = hub.rule("Nowhere");
    QVERIFY(none.section.isEmpty() && none.category.isEmpty() && !none.enabled && none.server == 0);

    // A reply without rows empties the rules and still starts the server.
    replyRules(hub, 1, {});
    QCOMPARE(authorized.count(), 2);
    QCOMPARE(started.count(), 2);
    QVERIFY(hub.categories().isEmpty());
    QVERIFY(hub.rule("Persons").section.isEmpty());
}

void TestHubRules::rulesOfSeveralServers()
{
    CDataProvider hub;
    HubTest::addRecord(hub, 1, "Alpha");
    HubTest::addRecord(hub, 2, "Beta");
    replyRules(hub, 1, { ruleRow("Devices", "SkudDevices", true, true, 1) });
    replyRules(hub, 2, { ruleRow("Devices", "SkudDevices", true, true, 1), ruleRow("Video", "Cameras", true, true, 1) });
    // Both servers offer this section, but it is listed once.
    QCOMPARE(hub.sections("Devices"), QStringList({ "SkudDevices" }));
    QCOMPARE(hub.categories(), QStringList({ "Devices", "Video" }));
    // Which of the two servers the shared rule names is left open; callers must not count on
    // either.
    const int from = hub.rule("SkudDevices").server;
    QVERIFY(from == 1 || from == 2);
    // A section that one server alone offers has to lead to that server.
    QCOMPARE(hub.rule("Cameras").server, 2);
}

void TestHubRules::repliesThatChangeNothing_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("messages");
    // In the first three rows the reply itself reports success, so each is turned away for the
    // single reason in its name, and silently.
    QTest::newRow("unknown server") << 9 << true << QByteArray("m") << true << 0;
    QTest::newRow("server not in use") << 1 << false << QByteArray("m") << true << 0;
    QTest::newRow("empty header") << 1 << true << QByteArray() << true << 0;
    // A failure is the one case here that tells the operator something, and it still leaves the
    // rules as they were.
    QTest::newRow("failure shows the error") << 1 << true << QByteArray("m") << false << 1;
}

void TestHubRules::repliesThatChangeNothing()
{
    QFETCH(int, server);
    QFETCH(bool, inUse);
    QFETCH(QByteArray, metadata);
    QFETCH(bool, success);
    QFETCH(int, messages);
    CDataProvider hub;
    CRpcServer *record = HubTest::addRecord(hub, 1, "Alpha");
    // The rules are loaded while the server is in use; afterwards the section must still be there
    // to prove that nothing was replaced.
    replyRules(hub, 1, { ruleRow("Devices", "SkudDevices", true, true, 1) });
    // Changed only now, because the reply above would be ignored for a server that is not in use.
    record->setUsing(inUse);
    // The spies start after the first reply, whose own signals must not be counted.
    QSignalSpy authorized(&hub, &CDataProvider::authorized);
    QSignalSpy shown(&hub, &CDataProvider::messageCreated);

    // The explicit length of 20 keeps the zero byte and the tail: 15 characters, the zero, then 4
    // more. Without it the array would end at the zero and the cut would go untested.
    const QByteArray data = success ? CPeerScenario::table({}) : QByteArray("No such session\0tail", 20);
    CDataProvider::serverReply(&hub, server, success, metadata, data);
    CDataProvider::serverAccessRights(&hub, server, success, metadata, data);
    QCOMPARE(authorized.count(), 0);
    QCOMPARE(hub.sections("Devices"), QStringList({ "SkudDevices" }));
    // One for the rules, one for the rights; the text ends at its zero byte.
    QCOMPARE(shown.count(), messages * 2);
    if (messages) {
        // The word is in lower case here, unlike the "Alpha: Error" that showMessage() makes from
        // a server's id.
        QCOMPARE(shown.first().at(1).toString(), QString("Alpha: error"));
        QCOMPARE(shown.first().at(2).toString(), QString("No such session"));
        QCOMPARE(shown.first().at(0).value<CMessageWidget::Type>(), CMessageWidget::Error);
    }
}

void TestHubRules::rightsTable_data()
{
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("available");
    // Levels 1 and 2 grant a right. Level 3 does not, so the check is not simply for a value above
    // 0.
    QTest::newRow("level 1") << "Persons" << true;
    QTest::newRow("level 2") << "Cards" << true;
    QTest::newRow("level 0") << "Reports" << false;
    QTest::newRow("level 3") << "Devices" << false;
    // The last row for a name counts, not the highest level: 1 then 0 refuses, 0 then 2 grants.
    QTest::newRow("listed twice, later level 0 wins") << "Video" << false;
    QTest::newRow("listed twice, later level 2 wins") << "Plans" << true;
    // A row needs exactly two columns. "Long" has level 1 and would be granted but for its third
    // column.
    QTest::newRow("short row skipped") << "Short" << false;
    QTest::newRow("long row skipped") << "Long" << false;
    QTest::newRow("absent") << "Nothing" << false;
}

void TestHubRules::rightsTable()
{
    QFETCH(QString, right);
    QFETCH(bool, available);
    CDataProvider hub;
    HubTest::addRecord(hub, 1, "Alpha");
    HubTest::addRecord(hub, 2, "Beta");
    // All cases share one table, so a skipped row must not disturb the rows around it.
    const TRows rows { { "Persons", 1 }, { "Cards", 2 }, { "Reports", 0 }, { "Devices", 3 }, { "Video", 1 },
        { "Video", 0 }, { "Plans", 0 }, { "Plans", 2 }, { "Short" }, { "Long", 1, "extra" } };
    CDataProvider::serverAccessRights(&hub, 1, true, "name\nlevel", CPeerScenario::table(rows));
    QCOMPARE(hub.isAvailable(1, right), available);
    // Only server 1 has a table, so asking across all servers has to give the same answer.
    QCOMPARE(hub.isAvailableAny(right), available);
    // Server 2 has a record but no table and server 3 has neither; both refuse, even for rights
    // that server 1 grants.
    QVERIFY(!hub.isAvailable(2, right));
    QVERIFY(!hub.isAvailable(3, right));

    // A reply without rows replaces the table as a whole.
    CDataProvider::serverAccessRights(&hub, 1, true, "name\nlevel", CPeerScenario::table({}));
    QVERIFY(!hub.isAvailable(1, right));
}

void TestHubRules::aboutText()
{
    CDataProvider hub;
    CRpcServer *record = HubTest::addRecord(hub, 1, "Alpha");
    QSignalSpy updated(&hub, &CDataProvider::updateModulesInfo);
    CDataProvider::modulesReply(&hub, 1, true, "about", CPeerScenario::table({}));
    // A successful reply without rows announces nothing.
    QCOMPARE(updated.count(), 0);
    CDataProvider::modulesReply(
        &hub, 1, true, "about", CPeerScenario::table({ { "Server 1.0\r\nModule: 2" }, { "second" } }));
    QCOMPARE(updated.count(), 1);
    // The text is the first cell of the first row with its line breaks kept; the second row is
    // ignored.
    QCOMPARE(record->about(), QString("Server 1.0\r\nModule: 2"));
}

void TestHubRules::withoutServers()
{
    CDataProvider hub;
    // 0 stands for no server at all, so callers can test for it.
    QCOMPARE(hub.firstServer(), 0);
    QVERIFY(hub.categories().isEmpty());
    QVERIFY(!hub.isAvailableAny("Persons"));
    QVERIFY(hub.servers().isEmpty());
    HubTest::addRecord(hub, 5, "Five");
    HubTest::addRecord(hub, 3, "Three");
    // The lowest id comes first, whatever the order of adding: 5 was added before 3.
    QCOMPARE(hub.firstServer(), 3);
    QVERIFY(hub.serverExist(5));
    // A record is enough to exist but not to be connected.
    QVERIFY(!hub.serverConnected(5));
    QVERIFY(hub.server(4) == nullptr);
}
