// The report engine's build: the walk of the group tree into blocks, the
// charts' data, its errors, and its worker thread.
#include "creportbackend.h"
#include "creportdataitem.h"
#include "creportresult.h"
#include "creportrowindex.h"
#include "reportfixture.h"
#include "reportviewtestsupport.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QtTest>

using namespace ReportViewTest;
using ChartSeries = CReportBackend::ChartSeries;

namespace {
// Reads the rows straight from the document's JSON, so that expected values come from the same
// bytes the engine gets and not from the engine itself. Bytes that do not parse, or an object
// without "values", give an empty array rather than an error.
QJsonArray fixtureRows(const QByteArray &document)
{
    return QJsonDocument::fromJson(document).object().value(QLatin1String("values")).toArray();
}

// Picks the blocks with the given prefix out of a layout, in their order, and cuts the prefix off:
// with "G0 " the entry "G0 B" becomes "B". The prefix has to include its trailing space, or the
// labels keep it and match nothing.
QStringList rowsOf(const QStringList &layout, const QString &prefix)
{
    QStringList rows;
    for (const QString &block : layout) {
        if (block.startsWith(prefix))
            rows << block.mid(prefix.size());
    }
    return rows;
}

// The document holds days in ISO form while the labels in the report put the day first, so
// expected labels have to pass through here before they are compared.
QString dateText(const QJsonValue &iso)
{
    return QDate::fromString(iso.toString(), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
}

// The names must match exactly and in order, the numbers within 1e-6, because a floating-point sum
// may depend on the order of its additions. A failed check returns from this helper alone: the
// calling test is marked as failed but runs on.
void compareSeries(const ChartSeries &actual, const ChartSeries &expected)
{
    QCOMPARE(actual.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // A series that is missing would come back as an empty map here; the comparison of the
        // keys above has already ruled that out.
        const QMap<QString, double> values = actual.value(it.key());
        QCOMPARE(values.keys(), it.value().keys());
        for (auto value = it.value().cbegin(); value != it.value().cend(); ++value)
            QVERIFY2(qAbs(values.value(value.key()) - value.value()) < 1e-6,
                qPrintable(it.key() + QLatin1Char('/') + value.key()));
    }
}
} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. The engine's started() is an ordinary call in these tests, so a build is over when
// it returns; buildRunsInItsWorkerThread is the exception and lets a thread start it.
class TestReportEngine : public QObject
{
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
    void recordRowsLeaveOutGroupColumns_data();
    void recordRowsLeaveOutGroupColumns();
    void fixtureWithoutGroups();
    void fixtureLevelOrder_data();
    void fixtureLevelOrder();
    void chartData_data();
    void chartData();
    void fixtureChartData_data();
    void fixtureChartData();
    void chartTypesTakeTheHigherFieldNumber();
    void limitedReportsOneErrorAndBuilds();
    void unreadableDocument_data();
    void unreadableDocument();
    void emptySourceBuildsNothing();
    void buildRunsInItsWorkerThread();
    void stoppedBuildKeepsNothing_data();
    void stoppedBuildKeepsNothing();
};

// A layout is written as one text per block from top to bottom: T, H and S for title, header and
// result, C with a chart's type, G with the level and label of a group row, R with the level and
// first remaining cell of a record.
void TestReportEngine::walk_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<int>("maxLevel");

    // The rows come in the order p1 (B, d2), p2 (A, d1), p3 (B, d1), p4 (A, d1), p5 (C, d3). Zone
    // B is met first and so leads, and p3 joins it although a row of A lies between.
    QTest::newRow("two levels, first appearance")
        << gatesDocument(2, false)
        << QStringList { "T", "H", "G0 B", "G1 d2", "R2 p1", "G1 d1", "R2 p3", "G0 A", "G1 d1", "R2 p2",
               "R2 p4", "G0 C", "G1 d3", "R2 p5", "S" }
        << 2;
    // The order is ascending by the sum of the indicator: zones C 5, A 6, B 10, and inside B door
    // d1 with 3 before d2 with 7. The same rows unsorted would begin with B.
    QTest::newRow("a sorted indicator sorts every level")
        << gatesDocument(2, true)
        << QStringList { "T", "H", "G0 C", "G1 d3", "R2 p5", "G0 A", "G1 d1", "R2 p2", "R2 p4", "G0 B",
               "G1 d1", "R2 p3", "G1 d2", "R2 p1", "S" }
        << 2;
    // With the doors no longer grouped, the door is the first cell of a record, so both records of
    // zone A read "R1 d1". They stay two blocks and must not be merged.
    QTest::newRow("one level") << gatesDocument(1, false)
                               << QStringList { "T", "H", "G0 B", "R1 d2", "R1 d1", "G0 A", "R1 d1", "R1 d1",
                                      "G0 C", "R1 d3", "S" }
                               << 1;
    // Without groups the records stand at level 0 in the order of the document, and the repeated
    // zones B and A are not brought together.
    QTest::newRow("no groups") << gatesDocument(0, false)
                               << QStringList { "T", "H", "R0 B", "R0 A", "R0 B", "R0 A", "R0 C", "S" } << 0;
    // The number after C is the chart's type and not its position: the second chart in the
    // document has type 2 and ends up on top.
    QTest::newRow("two charts: chart 1 above chart 0")
        << gatesDocument(0, false, R"([{"type":0,"series":1},{"type":2,"series":0,"field":"passes"}])")
        << QStringList { "T", "C2", "C0", "H", "R0 B", "R0 A", "R0 B", "R0 A", "R0 C", "S" } << 0;
    // A readable document without records still gets its title, header and result; that sets it
    // apart from an unreadable one, which leaves the map empty.
    QTest::newRow("no rows") << QByteArray(
        R"({"caption":"Empty","fields":[{"field":0,"name":"A"}],"values":[]})")
                             << QStringList { "T", "H", "S" } << 0;
}

// Runs one document through a whole build and checks the order of the blocks together with what
// the engine reports about them: the deepest level, the header block and the caption.
void TestReportEngine::walk()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, layout);
    QFETCH(int, maxLevel);

    const auto engine = build(document);
    // The namespace has to be spelled out, because the fetched variable layout hides the helper
    // function of the same name.
    QCOMPARE(ReportViewTest::layout(*engine), layout);
    QCOMPARE(engine->maxLevel(), maxLevel);
    QCOMPARE(engine->headerIndex()->type(), int(CReportMapIndex::Header));
    QCOMPARE(engine->caption(), QJsonDocument::fromJson(document).object().value("caption").toString());
}

// The three cases follow the same record, B, d2, p1 with 7 passes. Each further level takes one
// more column from the left, since the group rows above already show that value.
void TestReportEngine::recordRowsLeaveOutGroupColumns_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("no groups") << 0 << QStringList { "B", "d2", "p1", "7" };
    QTest::newRow("one level") << 1 << QStringList { "d2", "p1", "7" };
    QTest::newRow("two levels") << 2 << QStringList { "p1", "7" };
}

void TestReportEngine::recordRowsLeaveOutGroupColumns()
{
    QFETCH(int, levels);
    QFETCH(QStringList, cells);
    const auto engine = build(gatesDocument(levels, false));
    // The record is found by its level and its first cell. Without groups two records start with
    // "B", and the expected cells are those of the earlier one.
    const CReportRowIndex *record = row(*engine, levels, cells.first());
    // The lookup must have found a row before its cells are read; a failed check leaves the test
    // here instead of following a null pointer.
    QVERIFY(record);
    QStringList texts;
    for (const CReportDataItem *cell : record->cells())
        texts << cell->text();
    QCOMPARE(texts, cells);
}

// A generated document without groups: the records have to come out in document order with their
// full set of columns, and the charts have no groups to draw their values from.
void TestReportEngine::fixtureWithoutGroups()
{
    ReportFixtureOptions options;
    options.rows = 40;
    options.levels = 0;
    options.charts = 2;
    const QByteArray document = ReportFixture::document(options);
    const QJsonArray values = fixtureRows(document);

    const auto engine = build(document);
    const QStringList layout = ReportViewTest::layout(*engine);
    // Four blocks above the records, 40 records and the result make 45.
    QCOMPARE(layout.size(), 4 + options.rows + 1);
    // Chart 1 (a ring) is inserted above chart 0 (a pie).
    QCOMPARE(layout.mid(0, 4), (QStringList { "T", "C1", "C0", "H" }));
    QCOMPARE(layout.last(), QStringLiteral("S"));
    QStringList expected;
    for (const QJsonValue &row : values)
        expected << row.toArray().at(0).toString();
    QCOMPARE(rowsOf(layout, "R0 "), expected);
    // options.fields counts the indicators too, so a record without groups has one cell for each
    // column of the document.
    QCOMPARE(row(*engine, 0, expected.first())->cells().size(), options.fields);
    QCOMPARE(engine->maxLevel(), 0);
    // Without groups the charts collect nothing: kind 0 has no series, kind 1 empty ones.
    QVERIFY(engine->chartData(0).isEmpty());
    // An empty series still counts as a series: the names must be there even though no values were
    // collected, so the keys and the contents are checked apart.
    const ChartSeries perIndicator = engine->chartData(1);
    QStringList names;
    // The names are built in index order but compared with keys in text order. The two agree while
    // the index has one digit; "Indicator 10" would sort before "Indicator 2".
    for (int i = 0; i < ReportFixture::indicatorCount(options); ++i)
        names << QStringLiteral("Indicator %1").arg(i);
    QCOMPARE(perIndicator.keys(), names);
    for (const QMap<QString, double> &series : perIndicator)
        QVERIFY(series.isEmpty());
}

// The same 300 rows are built twice, so the two runs differ in whether the group fields are sorted
// and the expected order is worked out for each.
void TestReportEngine::fixtureLevelOrder_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::newRow("unsorted: first appearance") << false;
    QTest::newRow("sorted group fields") << true;
}

// Works out the order of zones and days from the raw rows and compares it with the walk. Zones are
// checked across the whole report, days within the first zone.
void TestReportEngine::fixtureLevelOrder()
{
    QFETCH(bool, sorted);
    ReportFixtureOptions options;
    options.rows = 300;
    options.levels = 2;
    options.sorted = sorted;
    const QByteArray document = ReportFixture::document(options);
    const QJsonArray values = fixtureRows(document);

    // Collects the zones in order of first appearance, each once. That is already the expected
    // order of the unsorted run.
    QStringList zones;
    for (const QJsonValue &row : values) {
        const QString zone = row.toArray().at(0).toString();
        if (!zones.contains(zone))
            zones << zone;
    }
    // Sorted zones rise in text order, while the days further down fall from newest to oldest: the
    // two levels sort in opposite directions.
    if (sorted)
        zones.sort();

    const auto engine = build(document);
    const QStringList layout = ReportViewTest::layout(*engine);
    QCOMPARE(rowsOf(layout, "G0 "), zones);
    // Grouping may move records but must not lose or repeat any: the count at the deepest level
    // equals the rows of the document.
    QCOMPARE(rowsOf(layout, "R2 ").size(), options.rows);
    QCOMPARE(engine->maxLevel(), 2);

    // Under the first zone: its days, newest first when sorted, and the
    // records of each day with the two group columns left out.
    const int first = layout.indexOf("G0 " + zones.first());
    QList<QDate> days;
    // Walks the blocks up to the next zone. The fixture must have a second zone after the first
    // one, because the closing result block is neither a day nor a record and would fail the check
    // in the loop.
    for (int i = first + 1; i < layout.size() && !layout.at(i).startsWith("G0 "); ++i) {
        if (layout.at(i).startsWith("G1 "))
            days << QDate::fromString(layout.at(i).mid(3), QStringLiteral("dd.MM.yyyy"));
        else
            QVERIFY(layout.at(i).startsWith("R2 Text "));
    }
    // With a single day both order checks below would pass without testing anything.
    QVERIFY(days.size() > 1);
    if (sorted) {
        // The comparison is strict, so it also shows that no day appears twice within the zone.
        for (int i = 1; i < days.size(); ++i)
            QVERIFY(days.at(i - 1) > days.at(i));
    } else {
        // The expected days are those of the first zone alone, in order of first appearance. A day
        // that an earlier row of another zone brought up must not change the order here.
        QList<QDate> appearance;
        for (const QJsonValue &row : values) {
            const QJsonArray cells = row.toArray();
            const QDate day = QDate::fromString(cells.at(1).toString(), Qt::ISODate);
            if (cells.at(0).toString() == zones.first() && !appearance.contains(day))
                appearance << day;
        }
        QCOMPARE(days, appearance);
    }
}

// In a kind 1 chart the indicators name the series and the zones the values; in a kind 0 chart the
// zones name the series and the next level the values. The rows add up to 6 for zone A, 10 for B
// and 5 for C.
void TestReportEngine::chartData_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<ChartSeries>("series");

    const ChartSeries perIndicator { { "Passes", { { "A", 6 }, { "B", 10 }, { "C", 5 } } } };
    QTest::newRow("kind 1: a series per indicator over the zones")
        << gatesDocument(2, false, R"([{"type":2,"series":1}])") << perIndicator;
    // Zone B splits into d1 with 3 and d2 with 7, while the two records of zone A share door d1
    // and add up to one value of 6.
    QTest::newRow("kind 0: a series per zone over its doors")
        << gatesDocument(2, false, R"([{"type":0,"series":0,"field":"passes"}])")
        << ChartSeries { { "A", { { "d1", 6 } } }, { "B", { { "d1", 3 }, { "d2", 7 } } },
               { "C", { { "d3", 5 } } } };
    // With one level there is nothing below a zone to split it by, so its series holds a single
    // value named after the zone: B gives B with 10.
    QTest::newRow("kind 0: a zone without doors under its own label")
        << gatesDocument(1, false, R"([{"type":0,"series":0,"field":"passes"}])")
        << ChartSeries { { "A", { { "A", 6 } } }, { "B", { { "B", 10 } } }, { "C", { { "C", 5 } } } };
    // The field matches no indicator. The outcome is no series at all, not a series of zeros.
    QTest::newRow("kind 0 without a target collects nothing")
        << gatesDocument(2, false, R"([{"type":0,"series":0,"field":"nothing"}])") << ChartSeries();
    // Here the series exists without values, which compareSeries tells apart from no series
    // because it compares the names first.
    QTest::newRow("no groups: series without values")
        << gatesDocument(0, false, R"([{"type":2,"series":1}])") << ChartSeries { { "Passes", {} } };
}

void TestReportEngine::chartData()
{
    QFETCH(QByteArray, document);
    QFETCH(ChartSeries, series);
    const auto engine = build(document);
    compareSeries(engine->chartData(0), series);
    // The document has one chart, so index 1 is past the end; asking for it must give an empty
    // result.
    QVERIFY(engine->chartData(1).isEmpty());
}

void TestReportEngine::fixtureChartData_data()
{
    QTest::addColumn<int>("levels");
    QTest::newRow("one level") << 1;
    QTest::newRow("two levels") << 2;
}

// Adds up the raw rows independently of the engine and compares both kinds of chart with the sums.
// The sums are kept by zone and category, the averages by zone alone.
void TestReportEngine::fixtureChartData()
{
    QFETCH(int, levels);
    ReportFixtureOptions options;
    options.rows = 300;
    options.levels = levels;
    options.charts = 2; // 0: kind 0 over indicator 0, 1: kind 1 over every indicator
    const QByteArray document = ReportFixture::document(options);
    const QJsonArray values = fixtureRows(document);
    // The indicators are the last columns of a row, so the first one sits at the column count less
    // the number of indicators.
    const int indicator0 = options.fields - ReportFixture::indicatorCount(options);

    // Indicator 0 (real) is summed by every level, indicator 1 (integer) averaged in whole numbers.
    ChartSeries byZone;
    // Holds the sum and the number of rows for each zone; the division waits until the end,
    // because averaging day averages would weigh the days wrongly.
    QMap<QString, QPair<double, int>> averages;
    for (const QJsonValue &value : values) {
        const QJsonArray row = value.toArray();
        const QString zone = row.at(0).toString();
        // With two levels a zone is split by day, in the form the labels use. With one level the
        // category is the zone itself.
        const QString category = levels > 1 ? dateText(row.at(1)) : zone;
        byZone[zone][category] += row.at(indicator0).toDouble();
        averages[zone].first += row.at(indicator0 + 1).toDouble();
        averages[zone].second += 1;
    }
    const auto engine = build(document);
    compareSeries(engine->chartData(0), byZone);

    const ChartSeries perIndicator = engine->chartData(1);
    QCOMPARE(perIndicator.keys(), (QStringList { "Indicator 0", "Indicator 1", "Indicator 2" }));
    // For the third indicator just the set of zones is compared, not the values.
    QCOMPARE(perIndicator.value("Indicator 2").keys(), averages.keys());
    for (auto it = averages.cbegin(); it != averages.cend(); ++it) {
        double sum = 0;
        // A zone's total is the sum over its categories, so the kind 1 chart is checked against
        // the same figures as the kind 0 chart.
        for (double part : byZone.value(it.key()))
            sum += part;
        QVERIFY(qAbs(perIndicator.value("Indicator 0").value(it.key()) - sum) < 1e-6);
        // The division is done in integers and converted afterwards, so the fraction is dropped: a
        // sum of 17 over 5 rows gives 3, not 3.4.
        QCOMPARE(perIndicator.value("Indicator 1").value(it.key()),
            double(qint64(it.value().first) / it.value().second));
    }
}

// Field 0 and indicator field 4 share the name "Name". The types are kept by name, so one entry
// remains, and it carries type 3 of field 4 instead of type 1 of field 0. "Day" has no rival and
// keeps its 6.
void TestReportEngine::chartTypesTakeTheHigherFieldNumber()
{
    const auto engine = build(R"({"fields":[{"field":0,"name":"Name","valueType":1},{"field":1,"name":"Day",
        "valueType":6}],"indicators":[{"field":4,"name":"Name","fieldType":1,"valueType":3}],"values":[]})");
    const QMap<QString, int> expected { { "Name", 3 }, { "Day", 6 } };
    QCOMPARE(engine->chartTypes(), expected);
}

// Exceeding the limit is reported but does not stop the build: one error, then a complete report
// of all 120 records.
void TestReportEngine::limitedReportsOneErrorAndBuilds()
{
    ReportFixtureOptions options;
    options.rows = 120;
    options.levels = 1;
    options.limited = true;
    CReportBackend engine;
    QSignalSpy errors(&engine, &CReportBackend::error);
    QSignalSpy updates(&engine, &CReportBackend::updated);
    engine.setSource(ReportFixture::document(options));
    // Both spies have to exist before this call, because the build runs inside it and emits its
    // signals before it returns.
    engine.started();

    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("Error when generating the report"));
    QVERIFY(errors.first().at(1).toString().startsWith("The amount of data in the report exceeds"));
    QCOMPARE(updates.count(), 1);
    const QStringList layout = ReportViewTest::layout(engine);
    QCOMPARE(rowsOf(layout, "R1 ").size(), options.rows);
    // The rows must be enough for each zone of the fixture to occur at least once, or the number
    // of group rows falls short of the cardinality.
    QCOMPARE(rowsOf(layout, "G0 ").size(), ReportFixture::levelCardinality(0));
    QCOMPARE(layout.last(), QStringLiteral("S"));
}

void TestReportEngine::unreadableDocument_data()
{
    QTest::addColumn<QByteArray>("document");
    ReportFixtureOptions options;
    options.rows = 50;
    const QByteArray whole = ReportFixture::document(options);
    // Half of a valid document begins correctly but its brackets are never closed, so the failure
    // comes late in the parsing; the bare word in the next case fails at once.
    QTest::newRow("cut in half") << whole.left(whole.size() / 2);
    QTest::newRow("not JSON") << QByteArray("report");
}

// A document that cannot be parsed must leave the engine empty but usable, and still tell its
// listeners that the build is over.
void TestReportEngine::unreadableDocument()
{
    QFETCH(QByteArray, document);
    CReportBackend engine;
    QSignalSpy errors(&engine, &CReportBackend::error);
    QSignalSpy updates(&engine, &CReportBackend::updated);
    engine.setSource(document);
    engine.started();

    // updated comes after a failure as well, so a listener waiting for the end of the build is not
    // left waiting.
    QCOMPARE(updates.count(), 1);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("Error when generating the report"));
    QCOMPARE(errors.first().at(1).toString(), QStringLiteral("The report document cannot be read."));
    QVERIFY(engine.map().isEmpty());
    QVERIFY(!engine.result());
    QVERIFY(!engine.headerIndex());
    QCOMPARE(engine.maxLevel(), 0);
    // The view may still ask for levels and expand everything.
    engine.viewLevel(0);
    engine.viewAll();
    QVERIFY(engine.map().isEmpty());
}

// Starting without a source is no error: neither signal comes, unlike for an unreadable document,
// where both do.
void TestReportEngine::emptySourceBuildsNothing()
{
    CReportBackend engine;
    QSignalSpy errors(&engine, &CReportBackend::error);
    QSignalSpy updates(&engine, &CReportBackend::updated);
    engine.started();
    QCOMPARE(updates.count(), 0);
    QCOMPARE(errors.count(), 0);
    QVERIFY(engine.map().isEmpty());
    // The band index starts with one entry that points to 0.0 although the map holds no block
    // there. A place taken from the index therefore still has to be looked up in the map.
    const CReportBackend::BandIndex first { { 0, { { 0, 0.0 } } } };
    QCOMPARE(engine.pages(), first);
}

// Runs the engine as a worker: the thread's start triggers the build, its end triggers the
// cleanup. The test records in which thread the signal is emitted, received and the engine
// destroyed.
void TestReportEngine::buildRunsInItsWorkerThread()
{
    QThread worker;
    // The engine has no parent, because an object with a parent cannot be moved to another thread.
    // Nothing in the test deletes it either; the last check requires that it goes in the worker
    // while the thread winds down.
    auto *engine = new CReportBackend;
    ReportFixtureOptions options;
    options.rows = 500;
    const QByteArray document = ReportFixture::document(options);
    engine->setSource(document);
    engine->moveToThread(&worker);
    connect(&worker, &QThread::started, engine, &CReportBackend::started);
    connect(&worker, &QThread::finished, engine, &CReportBackend::finished);

    // Null means the event has not happened yet, which is what the wait below polls for.
    QThread *emittedIn = nullptr;
    QThread *receivedIn = nullptr;
    QThread *deletedIn = nullptr;
    int blocks = 0;
    // A direct connection runs the lambda in whichever thread emits the signal, so it records the
    // emitting thread. It is connected before the receiver's and is therefore called first.
    connect(
        engine, &CReportBackend::updated, engine, [&] { emittedIn = QThread::currentThread(); },
        Qt::DirectConnection);
    // This object belongs to the test's thread. A signal from the worker is therefore queued and
    // its lambda runs here, once the event loop gets to it.
    QObject receiver;
    connect(engine, &CReportBackend::updated, &receiver, [&] {
        receivedIn = QThread::currentThread();
        blocks = engine->map().size();
    });
    // The connection must be direct: a call queued to the engine would be discarded with the
    // engine and never run.
    connect(
        engine, &QObject::destroyed, engine, [&] { deletedIn = QThread::currentThread(); },
        Qt::DirectConnection);

    worker.start();
    // This wait also processes events; without it the queued call would never be delivered and
    // receivedIn would stay null.
    QTRY_VERIFY(receivedIn);
    QCOMPARE(emittedIn, &worker);
    QCOMPARE(receivedIn, QThread::currentThread());
    // The same document built in this thread gives the number to expect, so the thread must make
    // no difference to the result.
    QCOMPARE(blocks, build(document)->map().size());

    worker.quit();
    // deletedIn is written by the worker, so it is read after the thread has ended.
    QVERIFY(worker.wait(20000));
    QCOMPARE(deletedIn, &worker);
}

// A stop has to leave the engine just as empty for 10 rows as for 20000, whatever the time the
// parsing takes.
void TestReportEngine::stoppedBuildKeepsNothing_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("small document") << 10;
    QTest::newRow("many rows") << 20000;
}

// The stop is requested before the start, so the request has to be remembered and honoured when
// started() runs.
void TestReportEngine::stoppedBuildKeepsNothing()
{
    QFETCH(int, rows);
    ReportFixtureOptions options;
    options.rows = rows;
    options.charts = 1;
    CReportBackend engine;
    QSignalSpy updated(&engine, &CReportBackend::updated);
    QSignalSpy error(&engine, &CReportBackend::error);
    engine.setSource(ReportFixture::document(options));
    engine.requestStop();
    engine.started();
    // Nothing was taken from the document, so nothing holds its memory.
    QVERIFY(engine.fields().isEmpty());
    QVERIFY(engine.groups().isEmpty());
    QVERIFY(!engine.settings());
    QVERIFY(!engine.result());
    QVERIFY(engine.map().isEmpty());
    // A stopped build is neither finished nor failed, so neither signal comes and no listener
    // reads a report that is not there.
    QCOMPARE(updated.count(), 0);
    QCOMPARE(error.count(), 0);
}

// Returns what qExec returns, 0 when the tests pass. A plain function instead of a main of its own
// lets one program run this class together with other test classes.
int runEngineTests(int argc, char **argv)
{
    TestReportEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engine.moc"
