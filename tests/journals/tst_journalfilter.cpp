/*
 * Checks the condition text and the events filter that buildJournalFilter makes for three kinds of
 * journal, then proves that text by running it. Each data row names the controls chosen on a page,
 * the two maps expected from them and the ids that must come back. builtFilters first compares the
 * built maps, then loads the JSON scenario into a CPeerJournals, creates a map from the built
 * filter and selects a page from that map. The map must exist before its page is asked, since both
 * calls share the map name. The last test covers a missing start, where both maps stay empty.
 */
#include "cconverter.h"
#include "cpeerjournals.h"
#include "journalfilter.h"

#include <QtTest>

// QFETCH and addColumn carry values through QVariant, which needs the enum registered as a
// metatype.
Q_DECLARE_METATYPE(JournalKind)

namespace {

// Read once, so the bounds handed to the builder and the dates in the expected texts come from the
// same day.
const QDate day = QDate::currentDate();
const QString today = day.toString("yyyy-MM-dd");
// The condition expected at the front of an access events filter. Both bounds are inclusive, and
// the chosen lists follow it, each joined with AND.
const QString period = "SKUD_Events.period >= '" + today + " 00:00:00' AND SKUD_Events.period <= '" + today
    + " 23:59:59'";

// Mimics a page's choices: a key for each ticked entry, with true as its value. The map sorts its
// keys as text, so the order given here is lost: "8", "2" comes out as "2", "8".
QVariantMap chosen(const QStringList &keys)
{
    QVariantMap values;
    for (const QString &key : keys)
        values.insert(key, true);
    return values;
}

// Rows the server's map is built from: each filter below is parsed by the
// test server's journal module and picks its rows.
const QByteArray scenario = R"({ "journals": {
    "Events": { "rows": [
        { "id": 1, "period": "today 07:00:00", "type": 31, "direction": 1, "person_id": 1, "person_name": "Ivanov",
          "post_id": 1, "district_id": 10, "device_id": 1, "channel_id": 5, "category": 1, "body": "" },
        { "id": 2, "period": "today 08:00:00", "type": 32, "direction": 0, "person_id": 2, "person_name": "O'Brien Ann",
          "post_id": 3, "district_id": 12, "device_id": 1, "channel_id": 2, "category": 2, "body": "" },
        { "id": 3, "period": "today 09:00:00", "type": 2, "direction": 1, "person_id": 3, "person_name": "OBrien",
          "post_id": 2, "district_id": 14, "device_id": 2, "channel_id": 5, "category": 3, "body": "o'brien's card" } ] },
    "IntercomEvents": { "rows": [
        { "id": 1, "period": "today 09:00:00", "type": 3, "device_id": 11 },
        { "id": 2, "period": "today 10:00:00", "type": 6, "device_id": 12 },
        { "id": 3, "period": "today 11:00:00", "type": 4, "device_id": 12 } ] },
    "Activity": { "rows": [
        { "id": 1, "period": "today 09:00:00", "operation": 8, "user_id": 5, "user_name": "Admin" },
        { "id": 2, "period": "today 10:00:00", "operation": 2, "user_id": 6, "user_name": "Operator" },
        { "id": 3, "period": "today 11:00:00", "operation": 2, "user_id": 5, "user_name": "Admin" } ] },
    "inheritance": { "10": [10, 12] } } })";

} // namespace

// The one builder of the journal pages' filters, its results read by the
// test server's journal module as the servers' condition.
class TestJournalFilter : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with builtFilters by the _data suffix and runs the test once for each row
    // added here.
    void builtFilters_data();
    void builtFilters();
    void noStartGivesNothing();
};

void TestJournalFilter::builtFilters_data()
{
    // The choices go into the builder; filter, searchCondition, searchText and lists are compared
    // with what it returns; ids are the first column of the rows the server's module then selects.
    QTest::addColumn<JournalKind>("kind");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QVariantMap>("choices");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("searchCondition");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<QVariantMap>("lists"); // the non-empty lists of the events filter
    QTest::addColumn<QList<int>>("ids");

    // Values of one list are joined with OR and the lists with AND. Types 31 and 32 pick rows 1
    // and 2, door 5 picks rows 1 and 3, so just row 1 meets both.
    QTest::newRow("types 31 and 32 with door 5")
        << JournalKind::Events << ""
        << QVariantMap { { "types", chosen({ "31", "32" }) }, { "channels", chosen({ "5" }) } }
        << period + " AND (SKUD_Events.[type] = 31 OR SKUD_Events.[type] = 32) AND (SKUD_Events.channel = 5)" << ""
        << "" << QVariantMap { { "types", QVariantList { 31, 32 } }, { "channels", QVariantList { 5 } } }
        << QList<int> { 1 };
    // "7x" is dropped whole, not read as 7, and the valid key beside it still counts: type 2 is
    // row 3.
    QTest::newRow("a key that is no whole number")
        << JournalKind::Events << "" << QVariantMap { { "types", chosen({ "7x", "2" }) } }
        << period + " AND (SKUD_Events.[type] = 2)" << "" << ""
        << QVariantMap { { "types", QVariantList { 2 } } } << QList<int> { 3 };
    // With no usable key left the list adds no condition. An empty pair of brackets would break
    // the condition, and a condition that nothing meets would hide the three rows.
    QTest::newRow("only keys that are no number") << JournalKind::Events << ""
                                                   << QVariantMap { { "persons", chosen({ "x", "1.5", "" }) } } << period
                                                   << "" << "" << QVariantMap() << QList<int> { 1, 2, 3 };
    // The order of the conditions is fixed by the builder and differs from the sorted order of the
    // choices map, where categories would come first. Row 1 is the one row that meets all eight.
    QTest::newRow("every control, in its order")
        << JournalKind::Events << ""
        << QVariantMap { { "categories", chosen({ "1" }) }, { "districts", chosen({ "10" }) },
               { "posts", chosen({ "1" }) }, { "persons", chosen({ "1" }) }, { "devices", chosen({ "1" }) },
               { "channels", chosen({ "5" }) }, { "directions", chosen({ "1" }) }, { "types", chosen({ "31" }) } }
        << period
            + " AND (SKUD_Events.[type] = 31) AND (SKUD_Events.[direction] = 1) AND (SKUD_Events.channel = 5) AND "
              "(SKUD_Events.device = 1) AND (SKUD_Events.person = 1) AND (persons.post = 1) AND (persons.district IN "
              "(SELECT district FROM V_DistrictsInheritance WHERE owner = 10)) AND (SKUD_Events.category = 1)"
        << "" << ""
        << QVariantMap { { "types", QVariantList { 31 } }, { "directions", QVariantList { 1 } },
               { "channels", QVariantList { 5 } }, { "devices", QVariantList { 1 } }, { "persons", QVariantList { 1 } },
               { "posts", QVariantList { 1 } }, { "districts", QVariantList { 10 } },
               { "categories", QVariantList { 1 } } }
        << QList<int> { 1 };
    // A district also stands for those it owns, resolved by the subquery on the server. The
    // scenario gives 10 the districts 10 and 12, so rows 1 and 2 match and row 3, in district 14,
    // does not. The events filter still carries just the chosen 10.
    QTest::newRow("a district and the districts it owns")
        << JournalKind::Events << "" << QVariantMap { { "districts", chosen({ "10" }) } }
        << period + " AND (persons.district IN (SELECT district FROM V_DistrictsInheritance WHERE owner = 10))" << ""
        << "" << QVariantMap { { "districts", QVariantList { 10 } } } << QList<int> { 1, 2 };
    // Inside the SQL literal the quote is doubled, while the plain search text below keeps a
    // single one.
    const QString obrien = "'%O''BRIEN%'";
    // The search goes to its own condition and leaves the filter as it was. Row 2 matches by its
    // person's name and row 3 by its body; the name "OBrien" alone, having no quote, would not
    // match.
    QTest::newRow("a search with a quote")
        << JournalKind::Events << "O'Brien" << QVariantMap() << period
        << "(upperCase(period) LIKE " + obrien + " OR upperCase(person_name) LIKE " + obrien
            + " OR upperCase(post_name) LIKE " + obrien + " OR upperCase(district_name) LIKE " + obrien
            + " OR upperCase(device_name) LIKE " + obrien + " OR upperCase(channel_name) LIKE " + obrien
            + " OR upperCase(body) LIKE " + obrien + ")"
        << "O'BRIEN" << QVariantMap() << QList<int> { 2, 3 };
    // The wildcards are not escaped, so the underscore stands for one character: A_M finds ADM in
    // "ADMIN", which gives rows 1 and 3. This journal also names its time column timestamp,
    // without a table prefix.
    QTest::newRow("a search with LIKE's wildcards kept")
        << JournalKind::Activity << "a_m%" << QVariantMap() << "timestamp >= '" + today + " 00:00:00' AND timestamp <= '" + today + " 23:59:59'"
        << "(upperCase(period) LIKE '%A_M%%' OR upperCase(user_name) LIKE '%A_M%%' OR upperCase(section) LIKE "
           "'%A_M%%' OR upperCase(object_name) LIKE '%A_M%%')"
        << "A_M%" << QVariantMap() << QList<int> { 1, 3 };
    // An empty search must give an empty condition, not a LIKE '%%' over each column.
    QTest::newRow("cleared search") << JournalKind::Events << "" << QVariantMap() << period << "" << ""
                                    << QVariantMap() << QList<int> { 1, 2, 3 };
    // Types 3 and 6 leave rows 1 and 2, and device 12 leaves rows 2 and 3, so row 2 is the answer.
    // The columns carry this journal's own table prefix.
    QTest::newRow("intercom types 3 and 6 with a device")
        << JournalKind::IntercomEvents << ""
        << QVariantMap { { "types", chosen({ "3", "6" }) }, { "devices", chosen({ "12" }) } }
        << "INTERCOM_Events.period >= '" + today + " 00:00:00' AND INTERCOM_Events.period <= '" + today
            + " 23:59:59' AND (INTERCOM_Events.[type] = 3 OR INTERCOM_Events.[type] = 6) AND (INTERCOM_Events.device = 12)"
        << "" << "" << QVariantMap { { "types", QVariantList { 3, 6 } }, { "devices", QVariantList { 12 } } }
        << QList<int> { 2 };
    // The choices key is "types", but the condition tests the operation column. The three rows all
    // have operation 2 or 8, so user 5 alone decides and leaves rows 1 and 3.
    QTest::newRow("activity operations and users")
        << JournalKind::Activity << ""
        << QVariantMap { { "types", chosen({ "8", "2" }) }, { "users", chosen({ "5" }) } }
        << "timestamp >= '" + today + " 00:00:00' AND timestamp <= '" + today
            + " 23:59:59' AND (operation = 2 OR operation = 8) AND (user = 5)"
        << "" << "" << QVariantMap { { "types", QVariantList { 2, 8 } }, { "users", QVariantList { 5 } } }
        << QList<int> { 1, 3 };
}

// Compares the two built maps first and runs the filter afterwards, so a wrong text is reported as
// such before it shows up as wrong rows.
void TestJournalFilter::builtFilters()
{
    QFETCH(JournalKind, kind);
    QFETCH(QString, search);
    QFETCH(QVariantMap, choices);
    QFETCH(QString, filter);
    QFETCH(QString, searchCondition);
    QFETCH(QString, searchText);
    QFETCH(QVariantMap, lists);
    QFETCH(QList<int>, ids);

    const QDateTime start(day, QTime(0, 0, 0));
    const QDateTime end(day, QTime(23, 59, 59));
    const SJournalFilter built = buildJournalFilter(kind, start, end, search, choices);
    // The keys of a map come sorted, so this one comparison shows that the four parameters are
    // there and that there is no fifth.
    QCOMPARE(built.server.keys(), (QStringList { ":filter", ":finish", ":search", ":search_str" }));
    QCOMPARE(built.server.value(":filter").toString(), filter);
    QCOMPARE(built.server.value(":search").toString(), searchCondition);
    QCOMPARE(built.server.value(":search_str").toString(), searchText);
    QCOMPARE(built.server.value(":finish").toString(), today + " 23:59:59");

    QCOMPARE(built.events.value("start").toDateTime(), start);
    QCOMPARE(built.events.value("end").toDateTime(), end);
    // Each kind has its own set of lists, and the built map holds the whole set even when nothing
    // was chosen in some of them.
    const QStringList expectedLists = kind == JournalKind::Events
        ? QStringList { "types", "directions", "channels", "devices", "persons", "posts", "districts", "categories" }
        : kind == JournalKind::IntercomEvents ? QStringList { "types", "devices", "persons" }
                                              : QStringList { "types", "users" };
    // The two extra entries are start and end: eight lists make ten entries for the access events.
    // A missing or surplus key changes the size, which the loop below could not tell from an empty
    // list.
    QCOMPARE(built.events.size(), expectedLists.size() + 2);
    // A list the data row leaves out reads as an empty one here, so rows need to name just the
    // lists that hold something.
    for (const QString &list : expectedLists)
        QCOMPARE(built.events.value(list).toList(), lists.value(list).toList());

    CPeerJournals journals;
    QString error;
    QVERIFY2(journals.loadJson(scenario, &error), qPrintable(error));
    const QString section = kind == JournalKind::Events ? "Events"
        : kind == JournalKind::IntercomEvents           ? "IntercomEvents"
                                                        : "Activity";
    // The filter travels in the same encoded form as a real call: a parameter list with the built
    // server map as its one entry.
    const CPeerSectionStore::Answer map = journals.call(1, "createMap(section, params)",
        { { "section", section }, { "map", "m" }, { "params", CConverter::array(TParams { built.server }) } });
    QVERIFY2(map.tag == "RPL", map.body.constData());
    // A reply alone is not enough: the module must also have recorded no refusal while it read the
    // condition.
    QVERIFY(journals.refusals().isEmpty());
    // The limit of 150 is far above the three rows of a section, so one page holds the whole
    // result.
    const CPeerSectionStore::Answer page = journals.call(1, "selectPage(section, params)",
        { { "section", section }, { "map", "m" },
            { "params", CConverter::array(TParams { { { "offset", 0 }, { "limit", 150 } } }) } });
    // The page body is a parameter map whose data entry is itself an encoded table; its first
    // column is the id. The order of the ids is compared too.
    QList<int> got;
    for (const QVector<QVariant> &row :
        CConverter::parseData(CConverter::parseParams(page.body).value("data").toByteArray()))
        got << row.value(0).toInt();
    QCOMPARE(got, ids);
}

// The end, the search and a type are all valid here, so the null start alone must be what empties
// both maps.
void TestJournalFilter::noStartGivesNothing()
{
    const SJournalFilter built = buildJournalFilter(JournalKind::Events, QDateTime(),
        QDateTime(day, QTime(23, 59, 59)), "x", { { "types", chosen({ "1" }) } });
    QVERIFY(built.server.isEmpty());
    QVERIFY(built.events.isEmpty());
}

// Gives the program's main function a way to run this class; the result is qExec's, which is zero
// when nothing failed.
int runJournalFilterTests(int argc, char **argv)
{
    TestJournalFilter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_journalfilter.moc"
