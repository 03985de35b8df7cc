/*
 * Drives the access, intercom and activity journal models without a connection, by handing them
 * the replies and events a server would send. A test first gives a model its columns and rows
 * through load or through mapReply and pageReply, then passes live events to receivedEvent and
 * reads the counts, the cached rows and the signals. The model keeps a count of the whole journal,
 * a cache of some of its rows and a count already announced to views, and the tests check how
 * these three move apart and meet again. The data-driven tests put a single code or name into a
 * row and read it back through the accessors.
 */
#include "cactivitymodel.h"
#include "cconverter.h"
#include "ceventsmodel.h"
#include "cintercomeventsmodel.h"
#include "cpeerscenario.h"
#include "journalfixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Shows the context every text was translated in: "context|key".
class ContextTranslator : public QTranslator
{
public:
    // Returning the context with the key makes a text that skipped translation, or was looked up
    // under another class, differ from the expected one.
    QString translate(const char *context, const char *source, const char * = nullptr, int = -1) const override
    {
        return QLatin1String(context) + QLatin1Char('|') + QLatin1String(source);
    }
    // The base class reports empty while no translation file is loaded; this translator has no
    // file but does supply texts.
    bool isEmpty() const override { return false; }
};

// Any kind other than "events" and "intercom" gives the activity model; columnsOf falls back in
// the same way, so the two agree for the same word.
std::unique_ptr<CJournalModel> makeModel(const QString &kind)
{
    if (kind == "events")
        return std::make_unique<CEventsModel>();
    if (kind == "intercom")
        return std::make_unique<CIntercomEventsModel>();
    return std::make_unique<CActivityModel>();
}

QStringList columnsOf(const QString &kind)
{
    return kind == "events" ? eventColumns : (kind == "intercom" ? intercomColumns : activityColumns);
}

// One code of a table as a model gave it, translated by ContextTranslator.
template<typename Model>
QVariantHash codeParams(const QString &column, const QVariant &code, QVariantHash (Model::*params)(int) const)
{
    // Installed before the model exists, so a text is caught whether the model translates it when
    // built or when asked. The translator is removed again before it leaves scope, which keeps
    // later tests on untranslated texts.
    ContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    Model model;
    // One row with id 1 and the code under test; it is row 0, the one read below.
    load(model, { "id:Std", column + ":Std" }, { { 1, code } });
    const QVariantHash result = (model.*params)(0);
    QCoreApplication::removeTranslator(&translator);
    return result;
}

// Reads the date at each call, in local time like the models' default bounds it is compared with.
QDateTime todayAt(int h, int m, int s)
{
    return QDateTime(QDate::currentDate(), QTime(h, m, s));
}

} // namespace

// The three journal models without a server: live filters, duplicates, the
// live activity row, the code tables, the name splits and the row accessors.
class TestJournalModels : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void liveFilter_data();
    void liveFilter();
    void duplicatesAndBadIds();
    void liveRowsBoundedToTwiceTheWindow();
    void liveRowsStayWhileAPageIsAsked();
    void liveRowsCloseTogetherAnnouncedTogether();
    void liveActivityRowShowsItsOperation();
    void accessTypes_data();
    void accessTypes();
    void directions_data();
    void directions();
    void intercomTypes_data();
    void intercomTypes();
    void operations_data();
    void operations();
    void infoParams();
    void nameSplit_data();
    void nameSplit();
    void activityValues();
};

void TestJournalModels::defaults()
{
    // Shows what a model answers before a map arrives: the constructor's arguments, its section
    // and today's bounds, but no records and no known columns.
    const QVariantMap filter { { ":filter", "x" } };
    CEventsModel events(this, 3, filter);
    QCOMPARE(events.parent(), this);
    QCOMPARE(events.server(), 3);
    QCOMPARE(events.filter(), filter);
    QCOMPARE(events.section(), QString("Events"));
    // The default events filter has just these two bounds and no lists, so a new model takes live
    // events of the whole day.
    const QVariantMap today { { "start", todayAt(0, 0, 0) }, { "end", todayAt(23, 59, 59) } };
    QCOMPARE(events.eventsFilter(), today);
    QCOMPARE(events.recordsCount(), 0);
    // The number of shown columns is fixed by the class, while the lookups by name below need the
    // server's column list and give -1 until it comes.
    QCOMPARE(events.columnCount(), 20);
    QCOMPARE(events.headerIndex("id"), -1);
    QCOMPARE(events.fieldIndex("id"), -1);
    QVERIFY(!events.rowVisible(0));
    CIntercomEventsModel intercom;
    QCOMPARE(intercom.parent(), nullptr);
    QCOMPARE(intercom.server(), 0);
    QCOMPARE(intercom.filter(), QVariantMap());
    QCOMPARE(intercom.section(), QString("IntercomEvents"));
    QCOMPARE(intercom.eventsFilter(), today);
    CActivityModel activity;
    QCOMPARE(activity.section(), QString("Activity"));
    QCOMPARE(activity.eventsFilter(), today);
    // Two models alive at once must not share a map on the server, or one would page through the
    // other's rows.
    QVERIFY(events.mapId() != activity.mapId());
}

void TestJournalModels::liveFilter_data()
{
    // The server filter supplies the search text, the lists narrow the events filter, and the last
    // column tells whether the event must become a row.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantMap>("serverFilter");
    QTest::addColumn<QVariantMap>("lists"); // added to today's events filter
    QTest::addColumn<QVariantMap>("event");
    QTest::addColumn<bool>("appended");

    const QVariantMap none;
    // Completes an event so that it would pass by default: an insert at noon today with id 900. A
    // case then sets just the field it is about; the operation is overwritten, so events of
    // another kind are written out in full below.
    auto event = [](QVariantMap fields) {
        fields.insert("operation", "insert");
        if (!fields.contains("period"))
            fields.insert("period", todayAt(12, 0, 0));
        if (!fields.contains("id"))
            fields.insert("id", 900);
        return fields;
    };
    // Live events are searched with the plain text under :search_str, not with the SQL condition
    // under :search.
    auto search = [](const QString &text) { return QVariantMap { { ":search_str", text } }; };

    QTest::newRow("events: IVAN finds Ivanov Petr")
        << "events" << search("IVAN") << none << event({ { "person_name", "Ivanov Petr" } }) << true;
    // The model upper-cases the event's value but not the search text. The filter builder already
    // delivers that text in upper case, so one set by hand in lower case finds nothing.
    QTest::newRow("events: ivan is not upper-cased")
        << "events" << search("ivan") << none << event({ { "person_name", "Ivanov Petr" } }) << false;
    QTest::newRow("events: search in the body")
        << "events" << search("GATE") << none << event({ { "body", "Main gate" } }) << true;
    // The period is searched as text too, so a date in year-month-day form finds the events of
    // that day.
    QTest::newRow("events: search in the period") << "events" << search(QDate::currentDate().toString("yyyy-MM-dd"))
                                                  << none << event({}) << true;
    QTest::newRow("events: search misses")
        << "events" << search("GATE") << none << event({ { "person_name", "Ivanov" } }) << false;
    // The last second of the day still belongs to it, as does midnight at its start; one second
    // after this comes the first moment that is dropped.
    QTest::newRow("events: 23:59:59 today") << "events" << none << none << event({ { "period", todayAt(23, 59, 59) } })
                                            << true;
    QTest::newRow("events: 00:00:00 today") << "events" << none << none << event({ { "period", todayAt(0, 0, 0) } })
                                            << true;
    QTest::newRow("events: 00:00:00 tomorrow")
        << "events" << none << none << event({ { "period", todayAt(0, 0, 0).addDays(1) } }) << false;
    // A period may arrive as ISO text and is then read as a date-time before it is compared with
    // the bounds.
    QTest::newRow("events: period as text") << "events" << none << none
                                            << event({ { "period", todayAt(8, 0, 0).toString(Qt::ISODate) } }) << true;
    // A period that cannot be read cannot lie within the bounds, so the event is dropped instead
    // of being shown without a time.
    QTest::newRow("events: period that is no date-time")
        << "events" << none << none << event({ { "period", "soon" } }) << false;
    // Written without the helper, which would have filled in a period.
    QTest::newRow("events: no period") << "events" << none << none
                                       << QVariantMap { { "operation", "insert" }, { "id", 5 } } << false;
    // Lists may hold texts while the event holds a number: "31" must match 31, or a filter
    // restored from text would drop each event.
    const QVariantMap texts { { "types", QVariantList { "31", "32" } } };
    QTest::newRow("events: types as texts take 31") << "events" << none << texts << event({ { "type", 31 } }) << true;
    QTest::newRow("events: types as texts drop 1") << "events" << none << texts << event({ { "type", 1 } }) << false;
    // Once a list has entries, an event without that field cannot match it.
    QTest::newRow("events: a list and no value")
        << "events" << none << QVariantMap { { "types", QVariantList { 1 } } } << event({}) << false;
    // An empty list means no restriction, the opposite of a list that matches nothing. The builder
    // gives empty lists for untouched controls, so this case is the usual one.
    QTest::newRow("events: empty list takes all")
        << "events" << none << QVariantMap { { "types", QVariantList() } } << event({ { "type", 7 } }) << true;
    // Pairs each list's key with the event field it is checked against; the names differ, as in
    // "channels" and "channel_id". Types are covered above.
    const QList<QPair<QString, QString>> lists { { "directions", "direction" }, { "devices", "device_id" },
        { "channels", "channel_id" }, { "persons", "person_id" }, { "posts", "post_id" },
        { "districts", "district_id" }, { "categories", "category" } };
    // Each pair gets two rows against the list 1 and 3: value 3 is taken, and value 2, which lies
    // between them but is not listed, is dropped.
    for (const auto &list : lists) {
        const QVariantMap holds { { list.first, QVariantList { 1, 3 } } };
        QTest::newRow(qPrintable("events: " + list.first + " takes"))
            << "events" << none << holds << event({ { list.second, 3 } }) << true;
        QTest::newRow(qPrintable("events: " + list.first + " drops"))
            << "events" << none << holds << event({ { list.second, 2 } }) << false;
    }
    // The period is within today, so the operation is the one reason to drop this event; the two
    // cases after it work the same way.
    QTest::newRow("events: an update") << "events" << none << none
                                       << QVariantMap { { "operation", "update" }, { "id", 1 }, { "period", todayAt(1, 0, 0) } }
                                       << false;
    QTest::newRow("events: an unknown change kind")
        << "events" << none << none << QVariantMap { { "operation", "merge" }, { "id", 1 }, { "period", todayAt(1, 0, 0) } }
        << false;
    QTest::newRow("events: no operation")
        << "events" << none << none << QVariantMap { { "id", 1 }, { "period", todayAt(1, 0, 0) } } << false;

    QTest::newRow("intercom: IVAN finds Ivanov")
        << "intercom" << search("IVAN") << none << event({ { "person_name", "Ivanov" } }) << true;
    QTest::newRow("intercom: device name searched")
        << "intercom" << search("PANEL") << none << event({ { "device_name", "Panel 2" } }) << true;
    // Neither the number nor the name of the abonent is searched for a live event, though both
    // contain the text here.
    QTest::newRow("intercom: abonent number not searched")
        << "intercom" << search("IVAN") << none << event({ { "abonent_number", "IVAN-1" }, { "abonent_name", "Ivan" } })
        << false;
    QTest::newRow("intercom: yesterday")
        << "intercom" << none << none << event({ { "period", todayAt(12, 0, 0).addDays(-1) } }) << false;
    // Type 4 lies between 3 and 6, so these two cases show the list is a set of values and not a
    // range.
    const QVariantMap talks { { "types", QVariantList { 3, 6 } } };
    QTest::newRow("intercom: type 4 dropped") << "intercom" << none << talks << event({ { "type", 4 } }) << false;
    QTest::newRow("intercom: type 6 appended") << "intercom" << none << talks << event({ { "type", 6 } }) << true;
    const QVariantMap device { { "devices", QVariantList { 12 } } };
    QTest::newRow("intercom: device 12") << "intercom" << none << device << event({ { "device_id", 12 } }) << true;
    QTest::newRow("intercom: device 13") << "intercom" << none << device << event({ { "device_id", 13 } }) << false;
    // The text "5" against the number 5 again, this time in the intercom model.
    const QVariantMap person { { "persons", QVariantList { "5" } } };
    QTest::newRow("intercom: person 5") << "intercom" << none << person << event({ { "person_id", 5 } }) << true;
    QTest::newRow("intercom: person 6") << "intercom" << none << person << event({ { "person_id", 6 } }) << false;

    QTest::newRow("activity: ADMIN finds Admin")
        << "activity" << search("ADMIN") << none << event({ { "user_name", "Admin" } }) << true;
    // Both other fields hold the text, yet the event is dropped: a live activity row is searched
    // by its user's name and not by object or section.
    QTest::newRow("activity: object name not searched")
        << "activity" << search("ADMIN") << none
        << event({ { "user_name", "Operator" }, { "object_name", "Admin" }, { "section", "ADMIN" } }) << false;
    QTest::newRow("activity: 00:00:00 tomorrow")
        << "activity" << none << none << event({ { "period", todayAt(0, 0, 0).addDays(1) } }) << false;
    // The live event brings its operation code in the field "type", and the "types" list is
    // checked against that field.
    const QVariantMap doors { { "types", QVariantList { 8 } } };
    QTest::newRow("activity: type 8") << "activity" << none << doors << event({ { "type", 8 } }) << true;
    QTest::newRow("activity: type 2") << "activity" << none << doors << event({ { "type", 2 } }) << false;
    QTest::newRow("activity: no type") << "activity" << none << doors << event({}) << false;
    const QVariantMap users { { "users", QVariantList { 5 } } };
    QTest::newRow("activity: user 5") << "activity" << none << users << event({ { "user_id", 5 } }) << true;
    QTest::newRow("activity: user 6") << "activity" << none << users << event({ { "user_id", 6 } }) << false;
}

// Sets the filter, loads an empty map and sends one event, then expects the record count and both
// signals to agree on whether it was taken.
void TestJournalModels::liveFilter()
{
    QFETCH(QString, kind);
    QFETCH(QVariantMap, serverFilter);
    QFETCH(QVariantMap, lists);
    QFETCH(QVariantMap, event);
    QFETCH(bool, appended);
    std::unique_ptr<CJournalModel> model = makeModel(kind);
    // The lists are added to the default filter instead of replacing it; without its start and end
    // the period cases would test nothing.
    QVariantMap eventsFilter = model->eventsFilter();
    for (auto it = lists.begin(); it != lists.end(); ++it)
        eventsFilter.insert(it.key(), it.value());
    model->setFilter(serverFilter, eventsFilter);
    load(*model, columnsOf(kind), {});
    // Attached after the load, so the signals of the load itself are not counted.
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy updated(model.get(), &CPipeModel::updated);
    // The counts can be read at once, without an event loop, because the first live row after a
    // quiet while is announced immediately.
    model->receivedEvent(1, model->section(), event);
    QCOMPARE(model->recordsCount(), appended ? 1 : 0);
    QCOMPARE(inserted.count(), appended ? 1 : 0);
    QCOMPARE(updated.count(), appended ? 1 : 0);
    // Another section's event, even one that passes, changes nothing.
    model->receivedEvent(1, "EventsQueue", event);
    QCOMPARE(model->recordsCount(), appended ? 1 : 0);
}

// An id already in the cache is dropped. An id that is no number, or is missing, counts as 0, so
// such events are duplicates of each other.
void TestJournalModels::duplicatesAndBadIds()
{
    CEventsModel model;
    // Id 7 is now in the cache, and the live event with the same id must be dropped although its
    // period differs.
    load(model, eventColumns, { { 7, todayAt(1, 0, 0), 1, 1, 0, "", 0, "", 0, "", 0, "", 0, "", "", 0.0, 1 } });
    QCOMPARE(model.recordsCount(), 1);
    // Passes the default filter, so what happens to each event below depends on its id alone.
    const QVariantMap base { { "operation", "insert" }, { "period", todayAt(2, 0, 0) } };
    QVariantMap cached = base;
    cached.insert("id", 7);
    model.receivedEvent(1, "Events", cached);
    QCOMPARE(model.recordsCount(), 1);
    // The first such event is appended because no cached row counts as 0 yet. The row keeps the
    // text it was sent; just the duplicate check reads it as a number.
    QVariantMap text = base;
    text.insert("id", "seven");
    model.receivedEvent(1, "Events", text);
    QCOMPARE(model.recordsCount(), 2);
    QCOMPARE(model.value(1, "id").toString(), QString("seven"));
    model.receivedEvent(1, "Events", text); // read as 0 again
    // A missing id also counts as 0, which the row "seven" already holds, so the count stays at 2.
    QVariantMap noId = base;
    model.receivedEvent(1, "Events", noId);
    QCOMPARE(model.recordsCount(), 2);
    // After a page without it the same id may come again.
    CJournalModel::pageReply(&model, 1, true, {},
        CConverter::array(QVariantMap { { "data",
            CPeerScenario::table({ { 8, todayAt(1, 0, 0), 1, 1, 0, "", 0, "", 0, "", 0, "", 0, "", "", 0.0, 1 } }) },
            { "offset", 0 } }));
    // The page at offset 0 put id 8 in the place of id 7, so 7 is no longer known. The event is
    // appended as row 2 and keeps its own period, not that of the row that left.
    model.receivedEvent(1, "Events", cached);
    QCOMPARE(model.recordsCount(), 3);
    QCOMPARE(model.value(2, "id").toInt(), 7);
    QCOMPARE(model.value(2, "period").toDateTime(), todayAt(2, 0, 0));
}

// Live rows stay until a page replaces the cache, but a journal that follows
// its newest rows never settles on a page: once the cache holds twice the
// window (300 rows), only the newest 150 stay and the window starts there
// when the rows in view are not the window's.
void TestJournalModels::liveRowsBoundedToTwiceTheWindow()
{
    CIntercomEventsModel model;
    load(model, intercomColumns, {});
    // Sends a run of ids as live rows, both ends included, with a period that passes today's
    // bounds.
    const auto push = [&](int from, int to) {
        for (int id = from; id <= to; ++id)
            model.receivedEvent(
                1, "IntercomEvents", { { "operation", "insert" }, { "id", id }, { "period", todayAt(3, 0, 0) } });
    };
    // Exactly twice the window of 150 is still allowed, so nothing is let go and the first row
    // stays readable.
    push(1, 300);
    QCOMPARE(model.cachedRows(), 300);
    QVERIFY(model.rowVisible(0));
    QVERIFY(model.rowVisible(299));

    // The view is at the newest rows, below the window.
    model.scroll(280 * CJournalModel::rowHeight);
    // Row 301 goes over the limit. The newest 150 stay, so the window starts at 301 - 150 = 151,
    // and since ids count from 1, row 151 holds id 152. The record count is not cut: just the
    // cache shrinks.
    push(301, 301);
    QCOMPARE(model.recordsCount(), 301);
    QCOMPARE(model.cachedRows(), 150);
    QCOMPARE(model.windowOffset(), 151);
    QVERIFY(!model.rowVisible(150));
    QVERIFY(model.rowVisible(151));
    QCOMPARE(model.value(151, "id").toInt(), 152);
    QVERIFY(model.rowVisible(300));

    // 99 more rows make 150 + 99 = 249 cached, which is below 300, so nothing is let go a second
    // time.
    push(302, 400);
    QCOMPARE(model.recordsCount(), 400);
    QCOMPARE(model.cachedRows(), 249);
    QVERIFY(model.rowVisible(399));
    QCOMPARE(model.value(399, "id").toInt(), 400);
    // An id let go may come again; a cached one is still dropped.
    push(400, 400);
    QCOMPARE(model.recordsCount(), 400);
    // Duplicates are looked for in the cache alone, and id 5 left it with the first trim. It comes
    // back as a new last row, while 400 just above was still cached.
    push(5, 5);
    QCOMPARE(model.recordsCount(), 401);
    QCOMPARE(model.value(400, "id").toInt(), 5);

    // Back at the top, the first step's page is asked again although the
    // position had settled there before.
    model.scroll(0);
    // The page is asked some time after the scroll, so the offset is polled for up to three
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(model.windowOffset(), 0, 3000);
    QCOMPARE(model.currentStep(), 0);
}

// While a page is on its way the live rows stay, and its reply keeps those
// that follow its rows: a journal following its newest rows shows every row it
// received, also those appended after the reply.
void TestJournalModels::liveRowsStayWhileAPageIsAsked()
{
    CIntercomEventsModel model;
    // Builds an intercom row with just an id and a period; the other nine of its eleven values
    // stay invalid.
    const auto row = [](int id) {
        QVector<QVariant> values(11);
        values[0] = id;
        values[1] = todayAt(2, 0, 0);
        return values;
    };
    // 150 rows placed at offset 150, so that row number plus one is the id: row 150 holds id 151
    // and the journal ends at row 299.
    TRows window;
    for (int id = 151; id <= 300; ++id)
        window.append(row(id));
    load(model, intercomColumns, window, 150);
    QCOMPARE(model.recordsCount(), 300);
    const auto push = [&](int from, int to) {
        for (int id = from; id <= to; ++id)
            model.receivedEvent(1, "IntercomEvents", { { "operation", "insert" }, { "id", id }, { "period", todayAt(3, 0, 0) } });
    };
    // The view at the newest rows asks its window; ten rows come meanwhile.
    model.updatePage(200, 100);
    // These arrive between the request and its reply and take rows 300 to 309.
    push(1001, 1010);
    // The asked rows, ids 201 to 300 at offset 200, end exactly where the live rows begin. The
    // reply knows nothing of those, so a plain replacement of the cache would lose them.
    TRows page;
    for (int id = 201; id <= 300; ++id)
        page.append(row(id));
    CJournalModel::pageReply(&model, 1, true, {},
        CConverter::array(QVariantMap { { "data", CPeerScenario::table(page) }, { "offset", 200 } }));
    // Ten more after the reply go on at row 310; had the reply reset the end of the journal, they
    // would land on the wrong rows.
    push(1011, 1020);
    QCOMPARE(model.recordsCount(), 320);
    // Walks the page and the live rows as one unbroken run. Row 299 must hold id 300, row 300 id
    // 1001 and row 310 id 1011, which a gap or a shift at either seam would break.
    for (int shown = 200; shown < 320; ++shown) {
        QVERIFY2(model.rowVisible(shown), qPrintable(QString::number(shown)));
        QCOMPARE(model.value(shown, "id").toInt(), shown < 300 ? shown + 1 : shown - 300 + 1001);
    }
    // The 100 rows of the page and the 20 live ones; rows 150 to 199 of the first window are gone.
    QCOMPARE(model.cachedRows(), 120);

    // A page far up keeps the newest window of live rows, not the rows between.
    TRows top;
    for (int id = 1; id <= 150; ++id)
        top.append(row(id));
    // The request comes before the reply here too, so that the model expects the page at offset 0.
    model.updatePage(0, 150);
    CJournalModel::pageReply(&model, 1, true, {},
        CConverter::array(QVariantMap { { "data", CPeerScenario::table(top) }, { "offset", 0 } }));
    // 150 rows from the top and the 20 live rows, which stay although they do not touch the page.
    // The cache now has a hole from row 150 to row 299.
    QCOMPARE(model.cachedRows(), 170);
    QCOMPARE(model.value(0, "id").toInt(), 1);
    // Row 200 was on the previous page and lies in the hole, so it reads as empty instead of as a
    // neighbour's values.
    QVERIFY(model.cachedRow(200).isEmpty());
    for (int shown = 300; shown < 320; ++shown)
        QVERIFY2(model.rowVisible(shown), qPrintable(QString::number(shown)));
}

// A row after a quiet while reaches the views at once; the rows that follow
// it within the interval reach them together at its end, in their order, and
// a new map announces its own count without waiting.
void TestJournalModels::liveRowsCloseTogetherAnnouncedTogether()
{
    CIntercomEventsModel model;
    // Watches each change of the model and fails the test if the announced rows and the row count
    // ever disagree.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    load(model, intercomColumns, {});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy updated(&model, &CPipeModel::updated);
    const auto push = [&](int id) {
        model.receivedEvent(1, "IntercomEvents", { { "operation", "insert" }, { "id", id }, { "period", todayAt(3, 0, 0) } });
    };
    // Started before the first row, so the time measured at the second announcement covers the
    // whole interval that began with the first.
    QElapsedTimer clock;
    clock.start();
    push(1);
    // rowCount is what the views have been told, while recordsCount is what the journal holds.
    // After a quiet while the two are equal again at once.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(updated.count(), 1);
    for (int id = 2; id <= 10; ++id)
        push(id);
    // Held back but already in the journal.
    QCOMPARE(model.recordsCount(), 10);
    // The nine held rows can already be read by row number, but the views must not learn of them
    // through rowCount before the insert signal, which is the order Qt's models require.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.value(9, "id").toInt(), 10);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(updated.count(), 1);

    // Runs the event loop until the held rows are announced, at most three seconds.
    QVERIFY(inserted.wait(3000));
    QElapsedTimer sinceAnnounced;
    sinceAnnounced.start();
    // The 20 ms give room to a timer that fires slightly early.
    QVERIFY(clock.elapsed() >= CJournalModel::liveInterval - 20);
    QCOMPARE(inserted.count(), 2);
    // The signal's arguments are parent, first and last: rows 1 to 9 in a single insert, not nine
    // separate ones.
    QCOMPARE(inserted.last().at(1).toInt(), 1);
    QCOMPARE(inserted.last().at(2).toInt(), 9);
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(updated.count(), 2);
    for (int row = 0; row < 10; ++row)
        QCOMPARE(model.value(row, "id").toInt(), row + 1);

    // After a quiet interval the next row is announced at once again.
    QVERIFY(QTest::qWaitFor([&] { return sinceAnnounced.elapsed() > CJournalModel::liveInterval + 20; }));
    // Nothing was held during the quiet interval, so its passing must not cause an empty
    // announcement.
    QCOMPARE(inserted.count(), 2);
    push(11);
    QCOMPARE(model.rowCount(), 11);
    QCOMPARE(inserted.count(), 3);

    // Rows waiting when a new map comes go with the old map.
    QElapsedTimer held;
    // Started before the row is sent, so the wait below is sure to outlast that row's interval.
    held.start();
    // Row 11 was announced just before, so this one is held back and the count shown stays at 11.
    push(12);
    QCOMPARE(model.rowCount(), 11);
    // Loading a new map must also cancel the pending announcement; otherwise it would insert a row
    // that the new, empty journal does not have.
    load(model, intercomColumns, {});
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.recordsCount(), 0);
    // The announcement would have come within an interval of the held row:
    // only the passing of that time shows it does not.
    QVERIFY(QTest::qWaitFor([&] { return held.elapsed() > CJournalModel::liveInterval + 20; }));
    // Delivers a timer event that has become due but has not been handled yet, so a late
    // announcement would still be seen.
    QCoreApplication::processEvents();
    QCOMPARE(inserted.count(), 3);
    QCOMPARE(model.rowCount(), 0);
}

void TestJournalModels::liveActivityRowShowsItsOperation()
{
    // A live event names its code "type", while the activity table calls the column "operation".
    // The model must move the value over, or the row would show no operation until its page was
    // asked again.
    CActivityModel model;
    load(model, activityColumns, {});
    model.receivedEvent(1, "Activity",
        { { "operation", "insert" }, { "id", 3 }, { "type", 8 }, { "period", todayAt(4, 0, 0) }, { "user_id", 5 } });
    QCOMPARE(model.recordsCount(), 1);
    QCOMPARE(model.value(0, "operation").toInt(), 8);
    QCOMPARE(model.operationParams(0).value("icon").toString(), QString(":/Images/Icons/White/EventOperator.svg"));
    // The row read as a whole must show the moved code too, along with a field that keeps its
    // name.
    QCOMPARE(model.values(0).value("operation").toInt(), 8);
    QCOMPARE(model.values(0).value("user_id").toInt(), 5);
}

void TestJournalModels::accessTypes_data()
{
    // The code is a QVariant so that a row can also pass no value at all.
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    // The access event type table, code by code.
    const char *const table[][3] = { { "EventNormal.svg", "Normal passage", "#339966" },
        { "EventRegime.svg", "Regime violation", "#EE7E4E" }, { "EventUnknown.svg", "Unknown key", "#EE7E4E" },
        { "EventOperator.svg", "Operator opening", "#339966" }, { "EventButton.svg", "Exit button opening", "#339966" },
        { "EventLeftOpen.svg", "Door is left open", "#EE7E4E" }, { "EventCracked.svg", "Door cracked", "#B8623D" },
        { "EventBlocked.svg", "Door blocked", "#B8623D" }, { "EventAntipassback.svg", "Antipassback", "#EE7E4E" },
        { "EventScript.svg", "Script work", "#339966" }, { "EventBlocked.svg", "Pass in block mode", "#B8623D" },
        { "EventScript.svg", "Replacing the device", "#B8623D" }, { "EventCracked.svg", "Device cracked", "#B8623D" },
        { "EventNormal.svg", "Pass without confirmation of rights", "#B8623D" },
        { "EventUnknown.svg", "Pass an archive employee", "#EE7E4E" },
        { "EventNormal.svg", "The normal mode is set", "#339966" },
        { "EventBlocked.svg", "The block mode is set", "#EE7E4E" },
        { "EventLeftOpen.svg", "The open mode is set", "#EE7E4E" },
        { "EventOutsider.svg", "Passing an outsider", "#EE7E4E" },
        { "EventAuth.svg", "Authorization without passage", "#EE7E4E" },
        { "EventNonePass.svg", "Deny to enter by area owner", "#EE7E4E" },
        { "EventNonePass.svg", "Attempt to enter a locked door", "#EE7E4E" },
        { "EventMalfunction.svg", "Malfunction detected", "#EE7E4E" },
        { "EventMalfunctionFixed.svg", "Malfunction fixed", "#339966" }, { "EventFire.svg", "Fire alarm", "#B8623D" },
        { "EventSabotage.svg", "Sabotage", "#B8623D" }, { "EventHighTemperature.svg", "High temperature", "#EE7E4E" },
        { "EventMalfunctionFixed.svg", "Device online", "#339966" },
        { "EventMalfunction.svg", "Device offline", "#EE7E4E" }, { "EventCar.svg", "Pass in the car", "#339966" },
        { "EventNormal.svg", "Access permitted", "#339966" }, { "EventRegime.svg", "Pass not completed", "#EE7E4E" },
        { "EventNormal.svg", "Lock open", "#339966" }, { "EventNormal.svg", "Lock closed", "#339966" },
        { "EventNormal.svg", "Door open", "#339966" }, { "EventNormal.svg", "Door closed", "#339966" },
        { "EventCracked.svg", "Device cracked canceling", "#EE7E4E" },
        { "EventFire.svg", "Fire alarm canceling", "#EE7E4E" }, { "EventSabotage.svg", "Sabotage canceling", "#EE7E4E" },
        { "EventOperator.svg", "Operator opening refused", "#EE7E4E" },
        { "EventButton.svg", "Exit button opening refused", "#EE7E4E" } };
    // Codes start at 1 and the table at 0, hence the shift: code 1 reads the first entry and code
    // 41 the last. A new code goes at the end, with the bound raised to match.
    for (int code = 1; code <= 41; ++code)
        QTest::newRow(qPrintable(QString::number(code))) << QVariant(code) << table[code - 1][0] << table[code - 1][1]
                                                         << table[code - 1][2];
    // Just outside both ends, negative and absent: each falls back to the unknown type instead of
    // reading past the table.
    for (const QVariant &unknown : { QVariant(0), QVariant(42), QVariant(-1), QVariant() })
        QTest::newRow(qPrintable("unknown " + unknown.toString()))
            << unknown << "EventUnknown.svg" << "Unknown type" << "#CDCBC6";
}

void TestJournalModels::accessTypes()
{
    QFETCH(QVariant, code);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    QFETCH(QString, color);
    // The code goes in as a row's cell and comes back through the accessor, so the column lookup
    // is tested together with the table.
    const QVariantHash params = codeParams<CEventsModel>("type", code, &CEventsModel::typeParams);
    QCOMPARE(params.value("icon").toString(), ":/Images/Icons/White/" + icon);
    // The prefix shows the text was translated under the model's own class name, the context its
    // translations are filed under.
    QCOMPARE(params.value("text").toString(), "CEventsModel|" + text);
    QCOMPARE(params.value("color").value<QColor>(), QColor(color));
    // The three entries above are the whole result; an added key has to be added here as well.
    QCOMPARE(params.size(), 3);
}

void TestJournalModels::directions_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    // Just 1 is an entry. Every other value tried, an absent one included, is shown as an exit, so
    // there is no unknown direction.
    QTest::newRow("1 entry") << QVariant(1) << "Entry.svg" << "Entry" << "#339966";
    QTest::newRow("0 exit") << QVariant(0) << "Exit.svg" << "Exit" << "#EE7E4E";
    QTest::newRow("2 exit") << QVariant(2) << "Exit.svg" << "Exit" << "#EE7E4E";
    QTest::newRow("none exit") << QVariant() << "Exit.svg" << "Exit" << "#EE7E4E";
}

void TestJournalModels::directions()
{
    QFETCH(QVariant, code);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    QFETCH(QString, color);
    const QVariantHash params = codeParams<CEventsModel>("direction", code, &CEventsModel::directionParams);
    QCOMPARE(params.value("icon").toString(), ":/Images/Icons/White/" + icon);
    QCOMPARE(params.value("text").toString(), "CEventsModel|" + text);
    QCOMPARE(params.value("color").value<QColor>(), QColor(color));
}

void TestJournalModels::intercomTypes_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    // The same layout as the access types, but the codes have other meanings here: 3 is a call in
    // this table and an unknown key in the other.
    const char *const table[][3] = { { "EventMalfunctionFixed.svg", "Registration", "#339966" },
        { "EventMalfunction.svg", "Registration lost", "#EE7E4E" }, { "EventCalling.svg", "Calling", "#339966" },
        { "EventCallFailure.svg", "Call failure", "#EE7E4E" },
        { "EventCallFailure.svg", "Abonent dropped call", "#339966" },
        { "EventTalk.svg", "Abonent begin talk", "#339966" }, { "EventTalkBreak.svg", "Abonent break talk", "#339966" },
        { "EventCallFailure.svg", "Intercom dropped call", "#339966" },
        { "EventTalkBreak.svg", "Intercom break talk", "#339966" },
        { "EventOperator.svg", "Abonent open door", "#339966" } };
    for (int code = 1; code <= 10; ++code)
        QTest::newRow(qPrintable(QString::number(code))) << QVariant(code) << table[code - 1][0] << table[code - 1][1]
                                                         << table[code - 1][2];
    // 11 is the first code after the table, though it is a valid type for the access events.
    for (const QVariant &unknown : { QVariant(0), QVariant(11), QVariant() })
        QTest::newRow(qPrintable("unknown " + unknown.toString()))
            << unknown << "EventUnknown.svg" << "Unknown type" << "#CDCBC6";
}

void TestJournalModels::intercomTypes()
{
    QFETCH(QVariant, code);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    QFETCH(QString, color);
    // The accessor has the same name as that of the access events, but its texts belong to this
    // class's own context.
    const QVariantHash params = codeParams<CIntercomEventsModel>("type", code, &CIntercomEventsModel::typeParams);
    QCOMPARE(params.value("icon").toString(), ":/Images/Icons/White/" + icon);
    QCOMPARE(params.value("text").toString(), "CIntercomEventsModel|" + text);
    QCOMPARE(params.value("color").value<QColor>(), QColor(color));
    QCOMPARE(params.size(), 3);
}

void TestJournalModels::operations_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    // Each entry carries its own code because the numbers have a gap at 12. The icon includes its
    // folder, as some come from White and others from Grey.
    const char *const table[][4] = { { "1", "White/add.svg", "Append data", "#339966" },
        { "2", "White/Edit.svg", "Change data", "#339966" }, { "3", "White/delete.svg", "Remove data", "#EE7E4E" },
        { "4", "White/Back.svg", "Restore data", "#EE7E4E" }, { "5", "Grey/sync_grey.svg", "Load data", "#339966" },
        { "6", "Grey/sync_grey.svg", "Sync", "#339966" }, { "7", "Grey/clear_grey.svg", "Clear", "#339966" },
        { "8", "White/EventOperator.svg", "Door open", "#EE7E4E" },
        { "9", "White/EventLeftOpen.svg", "Change mode", "#EE7E4E" }, { "10", "White/EventScript.svg", "Guard", "#EE7E4E" },
        { "11", "White/EventScript.svg", "Unguard", "#EE7E4E" },
        { "13", "White/EventScript.svg", "Calculate worktime", "#339966" },
        { "14", "White/EventOutsider.svg", "Withdraw access", "#EE7E4E" },
        { "15", "White/EventScript.svg", "Recognize document", "#339966" },
        { "16", "White/EventScript.svg", "Face explore", "#339966" },
        { "17", "White/EventScript.svg", "Enter telegram auth code", "#339966" },
        { "18", "White/EventScript.svg", "Enter telegram user name", "#339966" },
        { "19", "White/EventScript.svg", "Enter telegram user password", "#339966" },
        { "20", "White/EventScript.svg", "Exchange finished", "#339966" } };
    for (const auto &row : table)
        QTest::newRow(row[0]) << QVariant(QString(row[0]).toInt()) << row[1] << row[2] << row[3];
    // Unlike the event types, an unknown operation has no fallback text. The empty icon tells the
    // test to expect an empty result.
    for (const QVariant &unknown : { QVariant(0), QVariant(12), QVariant(21), QVariant() })
        QTest::newRow(qPrintable("unknown " + unknown.toString())) << unknown << QString() << QString() << QString();
}

void TestJournalModels::operations()
{
    QFETCH(QVariant, code);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    QFETCH(QString, color);
    const QVariantHash params = codeParams<CActivityModel>("operation", code, &CActivityModel::operationParams);
    // The early return matters: the checks below would demand three entries that an unknown code
    // does not have.
    if (icon.isEmpty()) {
        QVERIFY(params.isEmpty());
        return;
    }
    QCOMPARE(params.value("icon").toString(), ":/Images/Icons/" + icon);
    QCOMPARE(params.value("text").toString(), "CActivityModel|" + text);
    QCOMPARE(params.value("color").value<QColor>(), QColor(color));
    QCOMPARE(params.size(), 3);
}

void TestJournalModels::infoParams()
{
    // Reads the details of a cached row, then of a row outside the cache, then of a model that
    // lacks the columns asked for.
    CEventsModel model;
    load(model, eventColumns, { { 4, todayAt(1, 0, 0), 1, 1, 0, "", 0, "", 0, "", 0, "", 0, "", "Card 12", 36.6, 2 } });
    QVariantHash info = model.infoParams(0);
    QCOMPARE(info.value("body").toString(), QString("Card 12"));
    QCOMPARE(info.value("temperature").toDouble(), 36.6);
    QCOMPARE(info.value("category").toInt(), 2);
    // Not cached: empty and invalid values, the unknown type and the exit.
    QCOMPARE(model.typeParams(1).value("text").toString(), QString("Unknown type"));
    QCOMPARE(model.directionParams(1).value("text").toString(), QString("Exit"));
    // The journal has one row, so row 1 is not cached and the accessors must answer without data.
    info = model.infoParams(1);
    QCOMPARE(info.value("body").toString(), QString());
    QVERIFY(!info.value("temperature").isValid());
    // No column "temperature": the row's id.
    CEventsModel bare;
    load(bare, { "id:Std", "body:Std" }, { { 9, "text" } });
    QCOMPARE(bare.infoParams(0).value("temperature").toInt(), 9);
    // A missing category column also falls back to the first value of the row, which is the id 9.
    // A caller therefore cannot tell a missing column from a value by its validity.
    QCOMPARE(bare.infoParams(0).value("category").toInt(), 9);
}

void TestJournalModels::nameSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");
    QTest::newRow("three words") << "Ivanov Ivan Ivanovich" << "Ivanov" << "Ivan Ivanovich";
    QTest::newRow("two words") << "Ivanova Anna" << "Ivanova" << "Anna";
    // A lone word is not taken for a surname: both parts stay empty, so a view that needs it must
    // read the full text.
    QTest::newRow("one word") << "Ivanov" << "" << "";
    QTest::newRow("empty") << "" << "" << "";
    // Repeated and trailing blanks do not produce empty words, so the name starts at "Ivan" and
    // has no blank after it.
    QTest::newRow("double blank") << "Ivanov  Ivan " << "Ivanov" << "Ivan";
}

void TestJournalModels::nameSplit()
{
    QFETCH(QString, text);
    QFETCH(QString, surname);
    QFETCH(QString, name);
    CEventsModel events;
    // A column with a reference takes two values of the row, the id 5 and the text, so three
    // values fill two columns. The split must use the text and not the id.
    load(events, { "id:Std", "person:Persons" }, { { 1, 5, text } });
    QCOMPARE(events.surname(0), surname);
    QCOMPARE(events.name(0), name);
    CIntercomEventsModel intercom;
    // Here the name is an ordinary column with a single value, so the same split is reached by
    // another route and must give the same parts.
    load(intercom, { "id:Std", "abonent:Std", "info:Std" }, { { 1, text, "door 3" } });
    QCOMPARE(intercom.surname(0), surname);
    QCOMPARE(intercom.name(0), name);
    QCOMPARE(intercom.info(0), QString("door 3"));
}

void TestJournalModels::activityValues()
{
    CActivityModel model;
    // The page starts at offset 40, so the two rows are 40 and 41, and the user reference spreads
    // into user_id and user_name.
    load(model, { "id:Std", "operation:Std", "user:Users" }, { { 1, 2, 5, "Admin" }, { 2, 3, 6, "Operator" } }, 40);
    // The field list also holds fields that no column shows.
    QCOMPARE(model.values(41), (QVariantMap { { "id", 2 }, { "operation", 3 }, { "user_id", 6 }, { "user_name", "Operator" } }));
    // Row 0 lies before the cached page and row 42 just after it; both give an empty map, not the
    // nearest row.
    QCOMPARE(model.values(0), QVariantMap());
    QCOMPARE(model.values(42), QVariantMap());
    CActivityModel hidden;
    // The first line of the reply describes the columns, and the part after the ampersand lists
    // the field names. "secret" is in the second part alone, so the row has a value that no column
    // describes.
    CJournalModel::mapReply(&hidden, 1, true, "id:Std\n&id\nsecret", CConverter::array(1));
    CJournalModel::pageReply(&hidden, 1, true, {},
        CConverter::array(QVariantMap { { "data", CPeerScenario::table({ { 1, "x" } }) }, { "offset", 0 } }));
    // The values are named by the field list, so the hidden field appears along with the shown
    // one.
    QCOMPARE(hidden.values(0), (QVariantMap { { "id", 1 }, { "secret", "x" } }));
}

// Called in the same way as the runner of the filter tests; each runs its own class and returns
// that class's result.
int runJournalModelTests(int argc, char **argv)
{
    TestJournalModels test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_journalmodels.moc"
