// The generated documents that the report benchmarks read are what they say.
#include "creportfield.h"
#include "creportgroup.h"
#include "creportrecordset.h"
#include "creportresult.h"
#include "creportsettings.h"
#include "creportuniqueindex.h"
#include "parsedreport.h"
#include "reportfixture.h"

#include <QtTest>

class TestReportFixture : public QObject
{
    Q_OBJECT
private slots:
    void generatedDocument_data();
    void generatedDocument();
    void sameSeedSameDocument();
};

void TestReportFixture::generatedDocument_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("charts");
    QTest::addColumn<int>("fields");

    QTest::newRow("flat") << 50 << 0 << 0 << 12;
    QTest::newRow("two levels, three charts") << 400 << 2 << 3 << 12;
    QTest::newRow("four levels, seven charts") << 2000 << 4 << 7 << 16;
    // The one row with fewer fields than levels + 1. Two levels call for three fields, so the
    // document has qMax(2, 3) = 3, and with no free field left the totals hold the indicator sums
    // alone.
    QTest::newRow("few fields") << 10 << 2 << 1 << 2;
}

void TestReportFixture::generatedDocument()
{
    QFETCH(int, rows);
    QFETCH(int, levels);
    QFETCH(int, charts);
    QFETCH(int, fields);

    ReportFixtureOptions options;
    options.rows = rows;
    options.levels = levels;
    options.charts = charts;
    options.fields = fields;
    ParsedReport report(ReportFixture::document(options));

    const CReportParser &parser = report.parser;
    QVERIFY(parser.recordSet());
    QCOMPARE(parser.recordSet()->count(), rows);
    QCOMPARE(parser.fields().size(), qMax(fields, levels + 1));
    QCOMPARE(parser.groups().size(), levels);
    QCOMPARE(report.settings->indicators().size(), ReportFixture::indicatorCount(options));
    QCOMPARE(report.settings->chartsCount(), charts);
    for (int chart = 0; chart < charts; ++chart)
        QVERIFY(report.settings->chartField(chart));
    if (levels > 0) {
        CReportGroup *outer = parser.groups().value(0);
        // Only an upper bound, as a short document need not contain every value a level can take.
        QVERIFY(outer->uniqueIndexes().size() <= ReportFixture::levelCardinality(0));
        int records = 0;
        // Each record belongs to one node of the outer level, so the sizes of the nodes add up to
        // the row count. A record left out of the grouping or put under two nodes would change the
        // sum.
        for (CReportUniqueIndex *node : outer->uniqueIndexes())
            records += node->records().size();
        QCOMPARE(records, rows);
    }
    // Totals: a sum per indicator and the count of the first free field.
    QCOMPARE(parser.result()->aggregators().size(), ReportFixture::indicatorCount(options) + (fields > levels + 1));
}

void TestReportFixture::sameSeedSameDocument()
{
    ReportFixtureOptions options;
    options.rows = 100;
    // Two separate calls, so the second must not depend on state left by the first.
    QCOMPARE(ReportFixture::document(options), ReportFixture::document(options));
    ReportFixtureOptions other = options;
    // Only the seed differs here. Equal texts would mean that the seed never reaches the generated
    // values.
    other.seed = 2;
    QVERIFY(ReportFixture::document(options) != ReportFixture::document(other));
}

int runFixtureTests(int argc, char **argv)
{
    TestReportFixture test;
    // Returns the number of failed tests, 0 when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fixture.moc"
