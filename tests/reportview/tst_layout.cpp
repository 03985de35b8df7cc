// The layout of the blocks: the block map, the band index, collapsing,
// expanding and showing the report down to a level.
#include "creportbackend.h"
#include "creportrowindex.h"
#include "creportsettings.h"
#include "reportfixture.h"
#include "reportviewtestsupport.h"

#include <QtTest>

using namespace ReportViewTest;

// The tests work either on blocks of fixed height, where the places can be worked out by hand, or
// on a built report, where hiding and showing rows is compared as a list of blocks. In both cases
// a layout gives the visible blocks new places and announces this with geometryChanged.
class TestReportLayout : public QObject
{
    Q_OBJECT
private slots:
    void bandIndex();
    void blockOfHeightZeroGivesWayToTheNext();
    void collapseHidesTheGroupsRows();
    void collapseOfAnInnerGroup();
    void viewLevelThenExpandOneGroup();
    void viewAllExpandsEverything();
    void nullRowDoesNothing();
    void layoutFollowsTheHeights();
};

// The heights give the tops 0, 40, 9990 and 10030. The index has outer bands of 10000 units and
// inner ones of 100, and an inner band names the first block that begins in it. The block at 40
// shares inner band 0 with the one at 0 and gets no entry; 9990 falls into 9900, and 10030 opens
// outer band 10000.
void TestReportLayout::bandIndex()
{
    CReportBackend engine;
    const QList<double> heights { 40, 9950, 40, 25 };
    for (double height : heights)
        engine.appendMapIndex(new FixedBlock(CReportMapIndex::Title, height));
    QSignalSpy changes(&engine, &CReportBackend::geometryChanged);
    engine.viewAll();

    QCOMPARE(changes.count(), 1);
    QCOMPARE(engine.map().keys(), (QList<double> { 0, 40, 9990, 10030 }));
    const CReportBackend::BandIndex expected { { 0, { { 0, 0.0 }, { 9900, 9990.0 } } },
        { 10000, { { 10000, 10030.0 } } } };
    QCOMPARE(engine.pages(), expected);
    // A block stores its own place as well, and that must agree with its key in the map.
    for (auto it = engine.map().cbegin(); it != engine.map().cend(); ++it)
        QCOMPARE(it.value()->y(), it.key());
}

// A block without height leaves the next one at the same place, and the map holds one block per
// place. The later block takes the key 30, so the empty header cannot be found through the map,
// yet it still knows its own place.
void TestReportLayout::blockOfHeightZeroGivesWayToTheNext()
{
    CReportBackend engine;
    auto *first = new FixedBlock(CReportMapIndex::Title, 30);
    auto *empty = new FixedBlock(CReportMapIndex::Header, 0);
    auto *next = new FixedBlock(CReportMapIndex::Result, 20);
    engine.appendMapIndex(first);
    engine.appendMapIndex(empty);
    engine.appendMapIndex(next);
    engine.viewAll();
    QCOMPARE(engine.map().keys(), (QList<double> { 0, 30 }));
    QCOMPARE(engine.map().value(30), next);
    QCOMPARE(empty->y(), 30.0);
}

// Hiding zone B removes its two doors and their two records, 4 of 15 blocks, while the row of the
// zone itself stays visible.
void TestReportLayout::collapseHidesTheGroupsRows()
{
    const auto engine = build(gatesDocument(2, false));
    QSignalSpy changes(engine.get(), &CReportBackend::geometryChanged);
    CReportRowIndex *zoneB = row(*engine, 0, "B");
    engine->collapsed(zoneB);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(layout(*engine),
        (QStringList { "T", "H", "G0 B", "G0 A", "G1 d1", "R2 p2", "R2 p4", "G0 C", "G1 d3", "R2 p5", "S" }));
    // Collapsing it again changes nothing; expanding brings every row back.
    engine->collapsed(zoneB);
    QCOMPARE(layout(*engine).size(), 11);
    engine->expanded(zoneB);
    // The repeated collapse leaves the blocks as they were but still announces a layout: three
    // calls, three signals.
    QCOMPARE(changes.count(), 3);
    QCOMPARE(layout(*engine).size(), 15);
}

// Closing door d2 hides one record and leaves door d1 of the same zone open, so a collapse reaches
// down to deeper levels but not across to its neighbours.
void TestReportLayout::collapseOfAnInnerGroup()
{
    const auto engine = build(gatesDocument(2, false));
    const QList<double> before = engine->map().keys();
    CReportRowIndex *doorD2 = row(*engine, 1, "d2");
    // The height has to be read first, because the record is no longer among the laid out blocks
    // after the collapse.
    const double recordHeight = row(*engine, 2, "p1")->height();
    engine->collapsed(doorD2);
    QCOMPARE(layout(*engine),
        (QStringList { "T", "H", "G0 B", "G1 d2", "G1 d1", "R2 p3", "G0 A", "G1 d1", "R2 p2", "R2 p4", "G0 C",
            "G1 d3", "R2 p5", "S" }));
    // Everything below the hidden record moves up by its height.
    QCOMPARE(engine->map().lastKey(), before.last() - recordHeight);
    // The report ends at the bottom of its last block, so its height shrinks by the hidden record
    // as well.
    QCOMPARE(
        engine->settings()->reportHeight(), before.last() + engine->map().last()->height() - recordHeight);
}

// Showing the report down to level 1 closes the doors and keeps the zones open. Opening one door
// afterwards affects that door alone, and a later viewLevel closes it again.
void TestReportLayout::viewLevelThenExpandOneGroup()
{
    const auto engine = build(gatesDocument(2, false));
    QSignalSpy changes(engine.get(), &CReportBackend::geometryChanged);
    engine->viewLevel(1);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(layout(*engine),
        (QStringList { "T", "H", "G0 B", "G1 d2", "G1 d1", "G0 A", "G1 d1", "G0 C", "G1 d3", "S" }));
    // The groups at the requested level are the closed ones; those above must stay open, or the
    // level would not be visible.
    QVERIFY(row(*engine, 1, "d2")->collapsed());
    QVERIFY(!row(*engine, 0, "B")->collapsed());

    CReportRowIndex *doorD2 = row(*engine, 1, "d2");
    // The row's own flag is cleared first and the engine is told afterwards, which lays the blocks
    // out again.
    doorD2->setCollapsed(false);
    engine->expanded(doorD2);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(layout(*engine),
        (QStringList { "T", "H", "G0 B", "G1 d2", "R2 p1", "G1 d1", "G0 A", "G1 d1", "G0 C", "G1 d3", "S" }));

    engine->viewLevel(0);
    QCOMPARE(layout(*engine), (QStringList { "T", "H", "G0 B", "G0 A", "G0 C", "S" }));
    QVERIFY(row(*engine, 0, "A")->collapsed());
}

// The list and the places of the fresh build are the reference: expanding everything has to
// restore both, including a group that was closed on its own.
void TestReportLayout::viewAllExpandsEverything()
{
    const auto engine = build(gatesDocument(2, false));
    const QStringList full = layout(*engine);
    const QList<double> places = engine->map().keys();
    engine->viewLevel(0);
    engine->collapsed(row(*engine, 0, "A"));
    // The spy is created after the preparation, so that it counts the layout of viewAll alone.
    QSignalSpy changes(engine.get(), &CReportBackend::geometryChanged);
    engine->viewAll();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(layout(*engine), full);
    QCOMPARE(engine->map().keys(), places);
    for (CReportMapIndex *block : engine->map()) {
        // The map mixes several kinds of blocks, so the type must be checked before the cast; the
        // flag belongs to the rows.
        if (block->type() == CReportMapIndex::GroupRow)
            QVERIFY(!static_cast<CReportRowIndex *>(block)->collapsed());
    }
}

// Zone C is closed beforehand so that the report is not in its default state: a null row that led
// to a fresh layout or opened everything would show up in the signal or in the list.
void TestReportLayout::nullRowDoesNothing()
{
    const auto engine = build(gatesDocument(2, false));
    engine->collapsed(row(*engine, 0, "C"));
    const QStringList before = layout(*engine);
    QSignalSpy changes(engine.get(), &CReportBackend::geometryChanged);
    engine->collapsed(nullptr);
    engine->expanded(nullptr);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(layout(*engine), before);
}

// Checks the rules of the layout on a large report of three levels: no gaps, no overlaps, and a
// band index that agrees with the map.
void TestReportLayout::layoutFollowsTheHeights()
{
    ReportFixtureOptions options;
    options.rows = 2000;
    options.levels = 3;
    const auto engine = build(ReportFixture::document(options));
    // Adds up the heights from the top. Each key has to equal the sum of the heights before it,
    // and the final sum is the height of the report.
    double y = 0;
    for (auto it = engine->map().cbegin(); it != engine->map().cend(); ++it) {
        QCOMPARE(it.key(), y);
        // A block without height would give its key to the next one, so none may be left in the
        // map.
        QVERIFY(it.value()->height() > 0);
        y += it.value()->height();
    }
    QCOMPARE(engine->settings()->reportHeight(), y);
    // The report has to be long enough to cross several outer bands, or the checks below would see
    // just the first.
    QVERIFY(y > 20000);

    // Every band entry is the first block beginning in its 100-unit band.
    int entries = 0;
    for (auto band = engine->pages().cbegin(); band != engine->pages().cend(); ++band) {
        for (auto sub = band.value().cbegin(); sub != band.value().cend(); ++sub) {
            ++entries;
            // Integer division rounds down to the start of the band: 12300 belongs to outer band
            // 10000, and a block at 12345 belongs to inner band 12300.
            QCOMPARE(sub.key() / 10000 * 10000, band.key());
            QVERIFY(engine->map().contains(sub.value()));
            QCOMPARE(int(sub.value()) / 100 * 100, sub.key());
            auto previous = engine->map().find(sub.value());
            // The block before the entry must begin in an earlier inner band; otherwise that one
            // would be the first in the band. The topmost block has no predecessor and is left
            // out.
            if (previous != engine->map().cbegin())
                QVERIFY(int((--previous).key()) / 100 * 100 < sub.key());
        }
    }
    // The loops would also pass on an empty index, so a minimum number of entries is required.
    QVERIFY(entries > 100);
}

// The counterpart of the engine tests' runner: the result is 0 when the tests of this class pass.
int runLayoutTests(int argc, char **argv)
{
    TestReportLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_layout.moc"
