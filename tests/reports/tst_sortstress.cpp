// A shuffled level whose keys mix dd.MM.yyyy dates with other texts, sorted
// 10,000 times. The keys give no consistent order, and the sort must still
// stay within the list; this test is built with AddressSanitizer where the
// compiler has it.
#include "creportgroup.h"
#include "creportuniqueindex.h"
#include "csortindex.h"
#include "parsedreport.h"
#include "reporttestsupport.h"

#include <QLoggingCategory>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <random>

class TestReportSortStress : public QObject
{
    Q_OBJECT
private slots:
    void mixedKeyLevelSortedTenThousandTimes();
};

void TestReportSortStress::mixedKeyLevelSortedTenThousandTimes()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tessarin.reports.debug=false"));
    ParsedReport report(ReportTest::mixedKeyDocument());
    const QList<CReportUniqueIndex *> nodes = report.parser.groups().value(0)->uniqueIndexes();
    QVERIFY(nodes.size() > 40);
    const QSet<CReportUniqueIndex *> all(nodes.cbegin(), nodes.cend());

    QList<CSortIndex> indexes;
    for (CReportUniqueIndex *node : nodes)
        indexes << CSortIndex(node);
    std::mt19937 random(10000);
    for (int round = 0; round < 10000; ++round) {
        std::shuffle(indexes.begin(), indexes.end(), random);
        CSortIndex::sort(indexes);
        QCOMPARE(indexes.size(), nodes.size());
        QSet<CReportUniqueIndex *> seen;
        for (const CSortIndex &index : indexes)
            seen.insert(index.node());
        QCOMPARE(seen, all);
    }
}

QTEST_GUILESS_MAIN(TestReportSortStress)

#include "tst_sortstress.moc"
