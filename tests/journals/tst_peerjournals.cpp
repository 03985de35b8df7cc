/*
 * Runs as Qt Test cases that drive CPeerJournals directly through call(), with an integer
 * connection number as the first argument. Rows come from inline JSON, from setGenerated() or from
 * the demo scenario file. A test then creates a map with a filter or search text and checks the
 * row count in the reply, the ids on a page, or the map's size. The helpers build the call
 * arguments and unpack page replies, and each test function has its own CPeerJournals, so maps and
 * refusals do not carry over between data rows.
 */
#include "cconverter.h"
#include "cpeerjournalfilter.h"
#include "cpeerjournals.h"
#include "cpeerscenario.h"
#include "openertargets.h"
#include "testsupport.h"

#include <QDateTime>
#include <QtTest>

namespace {

// Filter texts carry this date while scenario rows say "today", so both must resolve to the same
// day. The value is fixed once, when the program starts.
const QString today = QDate::currentDate().toString("yyyy-MM-dd");

// The filter map travels as the single element of the params array. Its keys are ":filter" and
// ":search"; an empty map asks for no restriction.
QVariantMap mapCall(const QString &section, const QString &map, const QVariantMap &filter)
{
    return { { "section", section }, { "map", map }, { "params", CConverter::array(TParams { filter }) } };
}

// offset is zero-based and counts rows of the map, not rows of the section.
QVariantMap pageCall(const QString &section, const QString &map, int offset, int limit)
{
    return { { "section", section }, { "map", map },
        { "params", CConverter::array(TParams { { { "offset", offset }, { "limit", limit } } }) } };
}

// The ids of a page reply's rows.
QList<int> pageIds(const CPeerSectionStore::Answer &answer, int idPosition = 0)
{
    QList<int> ids;
    const QVariantMap page = CConverter::parseParams(answer.body);
    // The page body is decoded twice: first as named parameters, then its "data" value as rows. A
    // reply without data gives an empty list, and a row too short for idPosition gives 0.
    for (const QVector<QVariant> &row : CConverter::parseData(page.value("data").toByteArray()))
        ids << row.value(idPosition).toInt();
    return ids;
}

} // namespace

// The test peer's journal module without a socket: the filter grammar,
// maps per connection and map id, pages, removal and pushed events.
class TestPeerJournals : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs each slot with the slot of the same name plus _data, and runs the test once
    // for every row that the latter adds.
    void filterGrammar_data();
    void filterGrammar();
    void refusedFilters_data();
    void refusedFilters();
    void mapsPagesAndRemoval();
    void pushedEventsJoinOpenMaps();
    void scenarioRows();
    void demoJournalsTakeTheOpenersFilters_data();
    void demoJournalsTakeTheOpenersFilters();
};

// The expected ids refer to the five Events, two Activity and three IntercomEvents rows loaded in
// filterGrammar(), so the two must change together. They are listed in page order.
void TestPeerJournals::filterGrammar_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<int>>("ids");

    // Both bounds are inclusive: row 5 lies exactly on 23:59:59 and must still match.
    const QString day = "SKUD_Events.period >= '" + today + " 00:00:00' AND SKUD_Events.period <= '" + today
        + " 23:59:59'";
    QTest::newRow("the whole day") << "Events" << day << "" << QList<int> { 1, 2, 3, 4, 5 };
    // Rows 1 (07:00) and 2 (08:30) fall before 09:00; the next one is at 12:00.
    QTest::newRow("morning") << "Events"
                             << "SKUD_Events.period >= '" + today + " 00:00:00' AND SKUD_Events.period <= '" + today
            + " 09:00:00'"
                             << "" << QList<int> { 1, 2 };
    // Needs the parentheses honoured and the bracketed column name accepted: type 31 is row 1 and
    // type 32 is row 3.
    QTest::newRow("types") << "Events" << day + " AND (SKUD_Events.[type] = 31 OR SKUD_Events.[type] = 32)" << ""
                           << QList<int> { 1, 3 };
    // Channel 2 alone gives rows 2 and 3, and device 1 alone gives rows 1 and 2, so just row 2
    // passes both.
    QTest::newRow("door and device") << "Events" << "(SKUD_Events.channel = 2) AND (SKUD_Events.device = 1)" << ""
                                     << QList<int> { 2 };
    // Filter columns are not the row keys: SKUD_Events.person is matched against person_id and
    // persons.post against post_id.
    QTest::newRow("person and post") << "Events" << "(SKUD_Events.person = 2) AND (persons.post = 3)" << ""
                                     << QList<int> { 2, 5 };
    // The scenario's inheritance entry expands owner 10 to districts 10, 11 and 12. Row 4 is in
    // district 14 and drops out.
    QTest::newRow("district sub-select")
        << "Events" << "(persons.district IN (SELECT district FROM V_DistrictsInheritance WHERE owner = 10))" << ""
        << QList<int> { 1, 2, 3, 5 };
    // Owner 11 has no inheritance entry, yet it still covers itself, which leaves row 3.
    QTest::newRow("district without inheritance")
        << "Events" << "(persons.district IN (SELECT district FROM V_DistrictsInheritance WHERE owner = 11))" << ""
        << QList<int> { 3 };
    QTest::newRow("category and direction") << "Events" << "(SKUD_Events.category = 3) AND ([direction] = 0)" << ""
                                            << QList<int> { 4 };
    // The doubled quote inside the literal stands for one quote, so the pattern finds "O'Brien
    // Ann" once the name is upper-cased.
    QTest::newRow("search with a doubled quote")
        << "Events" << ""
        << "(upperCase(period) LIKE '%O''BRIEN%' OR upperCase(person_name) LIKE '%O''BRIEN%' OR "
           "upperCase(body) LIKE '%O''BRIEN%')"
        << QList<int> { 4 };
    // Here the period is searched as text, date first and then the time, so " 08:" finds the
    // 08:30:00 row.
    QTest::newRow("search in the period") << "Events" << "" << "(upperCase(period) LIKE '%" + today + " 08:%')"
                                          << QList<int> { 2 };
    // Both texts must hold: the types alone give rows 1, 2 and 5, and the name search keeps row 1.
    QTest::newRow("filter and search") << "Events" << "[type] = 31 OR [type] = 1" << "(upperCase(person_name) LIKE '%IVAN%')"
                                       << QList<int> { 1 };
    // The operations and the search accept both rows, since row 2 has "Admin" as its object name.
    // User 5 is what singles out row 1. The column timestamp is matched against the row's period.
    QTest::newRow("activity operation and user")
        << "Activity" << "timestamp >= '" + today + " 00:00:00' AND (operation = 8 OR operation = 2) AND (user = 5)"
        << "(upperCase(user_name) LIKE '%ADM%' OR upperCase(object_name) LIKE '%ADM%')" << QList<int> { 1 };
    // The types give rows 1 and 2, the device gives rows 2 and 3, and row 2 is common to both.
    QTest::newRow("intercom types and device")
        << "IntercomEvents" << "INTERCOM_Events.period <= '" + today + " 23:59:59' AND (INTERCOM_Events.[type] = 3 OR "
                                                                     "INTERCOM_Events.[type] = 6) AND (INTERCOM_Events.device = 12)"
        << "" << QList<int> { 2 };
    QTest::newRow("literal on the left") << "Events" << "3 = SKUD_Events.person" << "" << QList<int> { 3 };
    QTest::newRow("empty texts") << "Events" << "" << "" << QList<int> { 1, 2, 3, 4, 5 };
}

void TestPeerJournals::filterGrammar()
{
    QFETCH(QString, section);
    QFETCH(QString, filter);
    QFETCH(QString, search);
    QFETCH(QList<int>, ids);
    CPeerJournals journals;
    // Times are written as "today HH:mm:ss" so that the rows fall on the date used in the filters.
    // The values overlap between rows on purpose: a condition that is ignored changes the
    // resulting ids.
    const QByteArray scenario = R"({ "journals": {
        "Events": { "rows": [
            { "id": 1, "period": "today 07:00:00", "type": 31, "direction": 1, "person_id": 1, "person_name": "Ivanov Ivan",
              "post_id": 1, "district_id": 10, "device_id": 1, "channel_id": 1, "category": 1, "body": "" },
            { "id": 2, "period": "today 08:30:00", "type": 1, "direction": 1, "person_id": 2, "person_name": "Petrova Anna",
              "post_id": 3, "district_id": 12, "device_id": 1, "channel_id": 2, "category": 1, "body": "" },
            { "id": 3, "period": "today 12:00:00", "type": 32, "direction": 1, "person_id": 3, "person_name": "Sidorov",
              "post_id": 2, "district_id": 11, "device_id": 2, "channel_id": 2, "category": 2, "body": "" },
            { "id": 4, "period": "today 13:00:00", "type": 2, "direction": 0, "person_id": 4, "person_name": "O'Brien Ann",
              "post_id": 2, "district_id": 14, "device_id": 2, "channel_id": 3, "category": 3, "body": "card" },
            { "id": 5, "period": "today 23:59:59", "type": 1, "direction": 1, "person_id": 2, "person_name": "Petrova Anna",
              "post_id": 3, "district_id": 10, "device_id": 2, "channel_id": 1, "category": 1, "body": "" } ] },
        "Activity": { "rows": [
            { "id": 1, "period": "today 09:00:00", "operation": 8, "user_id": 5, "user_name": "Admin", "object_name": "Gate" },
            { "id": 2, "period": "today 10:00:00", "operation": 2, "user_id": 6, "user_name": "Operator", "object_name": "Admin" } ] },
        "IntercomEvents": { "rows": [
            { "id": 1, "period": "today 09:00:00", "type": 3, "device_id": 11 },
            { "id": 2, "period": "today 10:00:00", "type": 6, "device_id": 12 },
            { "id": 3, "period": "today 11:00:00", "type": 4, "device_id": 12 } ] },
        "inheritance": { "10": [10, 11, 12] } } })";
    QString error;
    QVERIFY2(journals.loadJson(scenario, &error), qPrintable(error));
    const CPeerSectionStore::Answer map
        = journals.call(1, "createMap(section, params)", mapCall(section, "m", { { ":filter", filter }, { ":search", search } }));
    QVERIFY2(map.tag == "RPL", map.body.constData());
    QVERIFY(journals.refusals().isEmpty());
    // The reply to createMap carries the number of matching rows; the page below then shows which
    // rows they are. Its limit of 150 is far above the five rows, so nothing is cut off.
    QCOMPARE(CConverter::integer(map.body), ids.size());
    QCOMPARE(pageIds(journals.call(1, "selectPage(section, params)", pageCall(section, "m", 0, 150))), ids);
}

// Each text breaks the grammar in one way. A comparison takes one column and one literal, so two
// columns and two literals are both refused, and a filter is refused as a whole even when it
// begins with a valid condition.
void TestPeerJournals::refusedFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("statement after the condition") << "[type] = 1; DELETE FROM SKUD_Events";
    QTest::newRow("function call") << "period >= date('now')";
    QTest::newRow("two columns") << "person = post";
    QTest::newRow("two literals") << "1 = 1";
    QTest::newRow("unknown column") << "password = 'x'";
    QTest::newRow("unclosed parenthesis") << "([type] = 1";
    QTest::newRow("dangling OR") << "[type] = 1 OR";
    QTest::newRow("unclosed literal") << "person_name = 'abc";
    QTest::newRow("LIKE on a number") << "upperCase(body) LIKE 5";
    QTest::newRow("other sub-select") << "persons.district IN (SELECT id FROM Persons)";
    // The same sub-select with an unquoted number is accepted in filterGrammar_data(); the quoted
    // owner is what makes it fail.
    QTest::newRow("owner not a number") << "persons.district IN (SELECT district FROM V_DistrictsInheritance WHERE owner = '1')";
    QTest::newRow("comment") << "[type] = 1 -- rest";
}

void TestPeerJournals::refusedFilters()
{
    QFETCH(QString, filter);
    CPeerJournals journals;
    journals.setGenerated("Events", 3);
    const CPeerSectionStore::Answer map
        = journals.call(1, "createMap(section, params)", mapCall("Events", "m", { { ":filter", filter } }));
    // A refusal has three effects: an ERR reply, one more entry in refusals(), and no map left
    // behind.
    QCOMPARE(map.tag, QByteArray("ERR"));
    QCOMPARE(journals.refusals().size(), 1);
    QCOMPARE(journals.mapCount(), 0);
    // Refused in ":search" just the same.
    journals.call(1, "createMap(section, params)", mapCall("Events", "m", { { ":search", filter } }));
    // Refusals accumulate over calls, so the second one brings the count to 2.
    QCOMPARE(journals.refusals().size(), 2);
}

// The steps build on each other: the counts after removal and after closing a connection depend on
// the three maps created first.
void TestPeerJournals::mapsPagesAndRemoval()
{
    CPeerJournals journals;
    journals.setGenerated("Events", 500);
    QCOMPARE(CConverter::integer(journals.call(1, "createMap(section, params)", mapCall("Events", "a", {})).body), 500);
    journals.call(1, "createMap(section, params)",
        mapCall("Events", "b", { { ":filter", "[type] = 1" } })); // every 41st row
    // Same section and map id as the first map but another connection, so this is a third map and
    // not a replacement.
    journals.call(2, "createMap(section, params)", mapCall("Events", "a", {}));
    QCOMPARE(journals.mapCount(), 3);
    // Matching ids are 1, 42, 83 and so on up to 1 + 12 * 41 = 493, which makes 13 rows.
    QCOMPARE(journals.mapSize(1, "Events", "b"), 13);
    // Offset 498 skips ids 1 to 498; the page ends with the map although the limit allows 150
    // rows.
    QCOMPARE(pageIds(journals.call(1, "selectPage(section, params)", pageCall("Events", "a", 498, 150))),
        (QList<int> { 499, 500 }));
    // Offset 1 skips id 1, the first row of the filtered map, so the page starts at id 42.
    QCOMPARE(pageIds(journals.call(1, "selectPage(section, params)", pageCall("Events", "b", 1, 2))),
        (QList<int> { 42, 83 }));
    // A limit of zero or below yields no rows; it does not mean "no limit".
    QVERIFY(pageIds(journals.call(1, "selectPage(section, params)", pageCall("Events", "a", 10, 0))).isEmpty());
    QVERIFY(pageIds(journals.call(1, "selectPage(section, params)", pageCall("Events", "a", 10, -5))).isEmpty());
    const QVariantMap page
        = CConverter::parseParams(journals.call(1, "selectPage(section, params)", pageCall("Events", "a", 7, 3)).body);
    QCOMPARE(page.value("offset").toInt(), 7);
    QCOMPARE(page.value("limit").toInt(), 3);
    // Generated rows hold every field in the header's order.
    const QVector<QVariant> row = CConverter::parseData(page.value("data").toByteArray()).value(0);
    QCOMPARE(row.size(), journals.fields("Events").size());
    QCOMPARE(row.value(1).toDateTime().date(), QDate::currentDate());
    // Connection 3 created no map, and the maps named "a" on other connections are not visible to
    // it.
    QCOMPARE(journals.call(3, "selectPage(section, params)", pageCall("Events", "a", 0, 5)).tag, QByteArray("ERR"));
    journals.call(1, "removeMap(section, params)", { { "section", "Events" }, { "map", "a" } });
    // A size of -1 tells a map that does not exist from an empty one.
    QCOMPARE(journals.mapSize(1, "Events", "a"), -1);
    QCOMPARE(journals.mapSize(2, "Events", "a"), 500);
    // Closing the connection drops its remaining map "b"; the map of connection 2 stays.
    journals.connectionClosed(1);
    QCOMPARE(journals.mapCount(), 1);
    QCOMPARE(journals.call(1, "createMap(section, params)", mapCall("Visits", "a", {})).tag, QByteArray("ERR"));
    const QByteArray header = journals.header("Activity");
    // The header lists typed columns first, then, after "&", the field names. One typed column can
    // cover several fields: "user:Users" corresponds to user_id and user_name.
    QVERIFY(header.startsWith("id:Std\nperiod:Std\noperation:Std\nuser:Users\n"));
    QVERIFY(header.contains("&id\nperiod\noperation\nuser_id\nuser_name\n"));
}

// The last argument of pushed() picks the connection whose maps receive the event, and -1 reaches
// all of them. An inserted row joins a map only if it passes that map's filter.
void TestPeerJournals::pushedEventsJoinOpenMaps()
{
    CPeerJournals journals;
    journals.setGenerated("Activity", 2);
    journals.call(1, "createMap(section, params)", mapCall("Activity", "all", {}));
    journals.call(1, "createMap(section, params)", mapCall("Activity", "doors", { { ":filter", "(operation = 8)" } }));
    journals.call(2, "createMap(section, params)", mapCall("Activity", "all", {}));
    // In the event, "operation" names the kind of change, while "type" supplies the value for the
    // row's operation column. That is why type 8 passes the "doors" filter.
    const QVariantMap pushed = journals.pushed(
        "Activity", { { "operation", "insert" }, { "id", 50 }, { "type", 8 }, { "period", "now" } }, 1);
    QCOMPARE(pushed.value("period").toDateTime().date(), QDate::currentDate());
    QCOMPARE(pushed.value("operation").toString(), QString("insert"));
    // Connection 1 goes from 2 rows to 3, while connection 2 keeps its 2 because the event was not
    // meant for it.
    QCOMPARE(journals.mapSize(1, "Activity", "all"), 3);
    QCOMPARE(journals.mapSize(1, "Activity", "doors"), 1);
    QCOMPARE(journals.mapSize(2, "Activity", "all"), 2);
    const QList<int> ids = pageIds(journals.call(1, "selectPage(section, params)", pageCall("Activity", "all", 0, 10)));
    // The pushed row is appended after the existing ones.
    QCOMPARE(ids, (QList<int> { 1, 2, 50 }));
    const QVariantMap page
        = CConverter::parseParams(journals.call(1, "selectPage(section, params)", pageCall("Activity", "doors", 0, 1)).body);
    // Position 2 is the operation column, after id and period; it holds the event's type.
    QCOMPARE(CConverter::parseData(page.value("data").toByteArray()).value(0).value(2).toInt(), 8);
    // Neither an update nor an insert into Persons adds a row to the Activity maps. The last
    // insert does, but its type 2 fails the "doors" filter.
    journals.pushed("Activity", { { "operation", "update" }, { "id", 51 }, { "type", 8 } }, -1);
    journals.pushed("Persons", { { "operation", "insert" }, { "id", 52 } }, -1);
    journals.pushed("Activity", { { "operation", "insert" }, { "id", 53 }, { "type", 2 } }, -1);
    QCOMPARE(journals.mapSize(1, "Activity", "all"), 4);
    QCOMPARE(journals.mapSize(1, "Activity", "doors"), 1);
    // 2 generated rows plus event 53; event 50 went to connection 1 alone.
    QCOMPARE(journals.mapSize(2, "Activity", "all"), 3);
}

// A scenario can replace a section's columns; the field names are the parts before the colon.
// "today" is resolved to the current date, while a full date is kept as written.
void TestPeerJournals::scenarioRows()
{
    CPeerJournals journals;
    QVERIFY(journals.loadJson(R"({ "journals": { "IntercomEvents": {
        "columns": ["id:Std", "period:Std", "abonent:Std"],
        "rows": [ { "id": 1, "period": "today 10:15:00", "abonent": "Ivanova Anna" },
                  { "id": 2, "period": "2024-03-01 08:00:00" } ] } } })"));
    QCOMPARE(journals.fields("IntercomEvents"), (QStringList { "id", "period", "abonent" }));
    QCOMPARE(journals.row("IntercomEvents", 0).value("period").toDateTime(),
        QDateTime(QDate::currentDate(), QTime(10, 15)));
    QCOMPARE(journals.row("IntercomEvents", 1).value("period").toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    // JSON has a single number type, so the id has to be turned into an integer on loading.
    QCOMPARE(journals.row("IntercomEvents", 0).value("id").type(), QVariant::Int);
    // Malformed text makes loadJson() return false, and the error pointer may be left out.
    QVERIFY(!journals.loadJson("not json"));
}

// The row counts are those of the demo scenario file and must follow it when its journals change
// size. The journal is passed as an int and cast back in the test, which spares registering the
// enum as a metatype.
void TestPeerJournals::demoJournalsTakeTheOpenersFilters_data()
{
    QTest::addColumn<int>("journal");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("rows");
    QTest::newRow("events") << int(Journal::Events) << "Events" << 3000;
    QTest::newRow("intercom events") << int(Journal::IntercomEvents) << "IntercomEvents" << 2000;
    QTest::newRow("activity") << int(Journal::Activity) << "Activity" << 3000;
}

void TestPeerJournals::demoJournalsTakeTheOpenersFilters()
{
    QFETCH(int, journal);
    QFETCH(QString, section);
    QFETCH(int, rows);
    CPeerJournals journals;
    QString error;
    QVERIFY2(journals.load(TestSupport::sourceDir() + "/tests/demo/demo-scenario.json", &error), qPrintable(error));
    // The filter a section opener gives its journal today.
    const QVariantMap filter = journalFilter(Journal(journal), QDateTime::currentDateTime());
    const CPeerSectionStore::Answer map = journals.call(1, "createMap(section, params)", mapCall(section, "m", filter));
    QVERIFY2(map.tag == "RPL", map.body.constData());
    // Every demo row must pass the filter for the current moment, so a count below the total means
    // that some rows would not show when the journal is opened.
    QCOMPARE(CConverter::integer(map.body), rows);
    // Moving the filter one day ahead must match nothing, which shows that the filter really
    // limits the period and that no demo row lies in tomorrow's range.
    const QVariantMap tomorrow = journalFilter(Journal(journal), QDateTime::currentDateTime().addDays(1));
    QCOMPARE(CConverter::integer(journals.call(1, "createMap(section, params)", mapCall(section, "n", tomorrow)).body), 0);
}

// Returns the qExec() result, which is 0 when all tests pass, so the caller can combine it with
// other test runs.
int runPeerJournalTests(int argc, char **argv)
{
    TestPeerJournals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_peerjournals.moc"
