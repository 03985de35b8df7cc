// The order of group nodes: group texts first, then sorted aggregates, with
// dd.MM.yyyy texts by date and everything else by its shown text.
#include "creportgroup.h"
#include "creportuniqueindex.h"
#include "csortindex.h"
#include "parsedreport.h"
#include "reporttestsupport.h"

#include <QSet>
#include <QtTest>

#include <algorithm>
#include <random>

// Parses small JSON reports, sorts the nodes of one level and compares the outcome with a written
// order. The sort settings sit in the field and indicator objects of each document, and a level's
// nodes come from uniqueIndexes() of a group or children() of a node. The tests go from group
// texts alone, through aggregates and aggregates as tie-breakers, to an inner level. The last one
// sorts keys of mixed kinds and checks only that each node survives.
class TestReportSorting : public QObject
{
    Q_OBJECT
private slots:
    void groupTextOrder_data();
    void groupTextOrder();
    void aggregateOrder();
    void aggregateAfterGroupText();
    void childrenSortByTheirLevel();
    void mixedKeysKeepEveryNode();
};

namespace {
// Reads the group values instead of the shown texts, so nodes with the same text can still be told
// apart. It suits integer keys only: toLongLong() gives 0 for a text that is not a number.
QList<qint64> nodeValues(const QList<CSortIndex> &indexes)
{
    QList<qint64> values;
    for (const CSortIndex &index : indexes)
        values << index.node()->value().toLongLong();
    return values;
}

// Sorts wrappers around the node pointers, so the list passed in keeps its own order.
QList<CSortIndex> sortedIndexes(const QList<CReportUniqueIndex *> &nodes)
{
    QList<CSortIndex> indexes;
    for (CReportUniqueIndex *node : nodes)
        indexes << CSortIndex(node);
    CSortIndex::sort(indexes);
    return indexes;
}
} // namespace

void TestReportSorting::groupTextOrder_data()
{
    QTest::addColumn<int>("valueType");
    QTest::addColumn<int>("sortOrder");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("order");

    // As texts "10" falls between "1" and "2", because the first characters decide; by number it
    // would come last.
    QTest::newRow("integers ascending, as texts") << 3 << 0 << QByteArray("[[2],[10],[1]]")
                                                  << QStringList{"1", "10", "2"};
    QTest::newRow("integers descending, as texts") << 3 << 1 << QByteArray("[[2],[10],[1]]")
                                                   << QStringList{"2", "10", "1"};
    // A descending text order would put "31.12.2020" first, since '3' is greater than '0'. The
    // expected order holds only if the texts are compared as dates.
    QTest::newRow("dates descending") << 6 << 1 << QByteArray(R"([["2020-12-31"],["2021-01-01"]])")
                                      << QStringList{"01.01.2021", "31.12.2020"};
    QTest::newRow("dates ascending across years")
        << 6 << 0 << QByteArray(R"([["2021-01-02"],["2020-12-31"],["2021-01-01"]])")
        << QStringList{"31.12.2020", "01.01.2021", "02.01.2021"};
    // By character code 'C' comes before 'a', so a case-sensitive comparison would give C, a, b.
    QTest::newRow("texts without regard to case") << 1 << 0 << QByteArray(R"([["b"],["C"],["a"]])")
                                                  << QStringList{"a", "b", "C"};
    // The time part keeps these texts out of the dd.MM.yyyy rule, so "02" comes before "31"
    // although it is the later moment.
    QTest::newRow("date-times by their text")
        << 5 << 0 << QByteArray(R"([["2021-01-02T00:00:00"],["2020-12-31T00:00:00"]])")
        << QStringList{"02.01.2021 00:00:00", "31.12.2020 00:00:00"};
    // 36000 s shows as "10:00" and 7200 s as "2:00"; '1' is less than '2', so the longer duration
    // comes first.
    QTest::newRow("durations by their text") << 7 << 0 << QByteArray("[[36000],[7200]]")
                                             << QStringList{"10:00", "2:00"};
    QTest::newRow("unknown sort order keeps the order of appearance")
        << 3 << 2 << QByteArray("[[2],[1],[3]]") << QStringList{"2", "1", "3"};
}

void TestReportSorting::groupTextOrder()
{
    QFETCH(int, valueType);
    QFETCH(int, sortOrder);
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, order);

    // The rows go in as raw JSON text, so each data row must hold a complete array of arrays.
    ParsedReport report(R"({"fields":[{"field":0,"sortment":true,"valueType":)" + QByteArray::number(valueType)
                        + R"(,"sortOrder":)" + QByteArray::number(sortOrder)
                        + R"(}],"groups":[{"group":0,"field":0}],"values":)" + rows + "}");
    CReportGroup *group = report.parser.groups().value(0);
    // QVERIFY leaves the test on failure, so a missing group is not dereferenced below.
    QVERIFY(group);
    QCOMPARE(ReportTest::sortedTexts(group->uniqueIndexes()), order);
}

// The two x rows share a node with the sum 1 + 1 = 2, against 5 for y and 3 for z. Descending sums
// give y, z, x, while the order of appearance would be x, y, z.
void TestReportSorting::aggregateOrder()
{
    // Group field unsorted, indicator sorted descending: by the sums.
    ParsedReport report(R"({"fields":[{"field":0}],
        "indicators":[{"field":1,"fieldType":1,"valueType":3,"sortment":true,"sortOrder":1}],
        "groups":[{"group":0,"field":0,"aggregators":[{"field":1,"method":1}]}],
        "values":[["x",1],["y",5],["x",1],["z",3]]})");
    CReportGroup *group = report.parser.groups().value(0);
    QCOMPARE(ReportTest::sortedTexts(group->uniqueIndexes()), (QStringList{"y", "z", "x"}));
}

// Alpha comes first by its text although its sum of 9 is the largest. The two nodes named Same
// then follow by sum, 3 for id 2 before 5 for id 1.
void TestReportSorting::aggregateAfterGroupText()
{
    // Ids 1 and 2 show the same name: their sums decide between them.
    ParsedReport report(R"({"fields":[{"field":0,"valueType":0,"join":"doors","sortment":true}],
        "indicators":[{"field":1,"fieldType":1,"valueType":3,"sortment":true}],
        "joins":{"doors":[{"id":1,"name":"Same"},{"id":2,"name":"Same"},{"id":3,"name":"Alpha"}]},
        "groups":[{"group":0,"field":0,"aggregators":[{"field":1,"method":1}]}],
        "values":[[1,5],[2,3],[3,9]]})");
    CReportGroup *group = report.parser.groups().value(0);
    QCOMPARE(nodeValues(sortedIndexes(group->uniqueIndexes())), (QList<qint64>{3, 2, 1}));
}

void TestReportSorting::childrenSortByTheirLevel()
{
    ParsedReport report(R"({"fields":[{"field":0},{"field":1,"valueType":6,"sortment":true,"sortOrder":1}],
        "groups":[{"group":0,"field":0},{"group":1,"field":1}],
        "values":[["b","2020-12-31"],["a","2021-01-03"],["b","2021-01-01"],["b","2020-12-31"]]})");
    CReportGroup *outer = report.parser.groups().value(0);
    // The outer field has no sort setting, so b stays first as the value that appeared first.
    QCOMPARE(ReportTest::texts(outer->uniqueIndexes()), (QStringList{"b", "a"}));
    CReportUniqueIndex *b = outer->uniqueIndexes().first();
    QCOMPARE(ReportTest::sortedTexts(b->children()), (QStringList{"01.01.2021", "31.12.2020"}));
    // Sorting left the list of children itself alone: its first entry is still 31.12.2020, which
    // holds rows 0 and 3. Row 2 has the other date and row 1 belongs to a.
    QCOMPARE(b->children().first()->records(), (QList<int>{0, 3}));
    // The inner level's own hash stays empty.
    QVERIFY(report.parser.groups().value(1)->uniqueIndexes().isEmpty());
}

void TestReportSorting::mixedKeysKeepEveryNode()
{
    ParsedReport report(ReportTest::mixedKeyDocument());
    const QList<CReportUniqueIndex *> nodes = report.parser.groups().value(0)->uniqueIndexes();
    // Guards the test itself: with a short level the rounds below would prove little.
    QVERIFY(nodes.size() > 40);
    QList<CSortIndex> indexes;
    for (CReportUniqueIndex *node : nodes)
        indexes << CSortIndex(node);
    // The fixed seed repeats the same shuffles on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(25);
    for (int round = 0; round < 200; ++round) {
        std::shuffle(indexes.begin(), indexes.end(), random);
        CSortIndex::sort(indexes);
        // A set drops repeated pointers. If the sort wrote one node over another, the list would
        // keep its length but the set would be smaller.
        QSet<CReportUniqueIndex *> seen;
        for (const CSortIndex &index : indexes)
            seen.insert(index.node());
        QCOMPARE(seen.size(), nodes.size());
    }
}

// Hands back the result of qExec, which is 0 when each test passed.
int runSortingTests(int argc, char **argv)
{
    TestReportSorting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sorting.moc"
