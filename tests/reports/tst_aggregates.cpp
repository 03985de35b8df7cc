// Aggregate cells for every method and value type, including cells never
// fed, and the equality and hash of group values.
#include "creportaggregator.h"
#include "creportdataaggregateitem.h"
#include "creportfield.h"
#include "creportgroup.h"
#include "creportuniqueindex.h"
#include "parsedreport.h"
#include "reporttestsupport.h"
#include "reportvalue.h"

#include <QDate>
#include <QDateTime>
#include <QtTest>

#include <limits>
#include <memory>

// The two table-driven tests take their cases from the _data slots. One feeds single cells
// directly, the other parses a small document and looks at the groups it yields.
class TestReportAggregates : public QObject
{
    Q_OBJECT
private slots:
    void aggregate_data();
    void aggregate();
    void unknownMethodCounts();
    void groupValuesEqualAsVariants_data();
    void groupValuesEqualAsVariants();
    void hashByKind();
};

void TestReportAggregates::aggregate_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("valueType");
    QTest::addColumn<QVariantList>("raw"); // raw row values, converted by the field first
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");

    // The values are the method numbers that the aggregator takes, so their order matters. The
    // rows cast them to int because Qt Test checks each streamed value against the declared column
    // type.
    enum { Count, Sum, Average, Minimum, Maximum };
    // Stands for a cell that receives no value at all and so shows what it starts with.
    const QVariantList none;
    const QVariant d5("2021-01-05"), d7("2021-01-07"), d3("2021-01-03");

    // count: every value counts, whatever it holds
    QTest::newRow("count text, never fed") << int(Count) << 1 << none << "" << QVariant(QString());
    // The empty value in the middle counts as well, hence three and not two.
    QTest::newRow("count text, three") << int(Count) << 1 << QVariantList{"a", QVariant(), "c"} << "3"
                                       << QVariant(qint64(3));
    // An unfed cell keeps an empty value of the field's own type. Once fed, as in the next row,
    // the same cell holds a 64-bit count instead.
    QTest::newRow("count date, never fed") << int(Count) << 6 << none << "" << QVariant(QDate());
    QTest::newRow("count date, two") << int(Count) << 6 << QVariantList{d5, d7} << "2" << QVariant(qint64(2));
    QTest::newRow("count int, never fed") << int(Count) << 3 << none << "0" << QVariant(qint64(0));
    QTest::newRow("count duration, two") << int(Count) << 7 << QVariantList{60.0, 121.0} << "2"
                                         << QVariant(qint64(2));
    // The unfed count of a boolean field is false, not zero, and shows with a capital letter.
    QTest::newRow("count bool, never fed") << int(Count) << 2 << none << "False" << QVariant(false);

    // sum
    QTest::newRow("sum real") << int(Sum) << 4 << QVariantList{1.04, 2.0} << "3.0" << QVariant(3.04);
    QTest::newRow("sum real, never fed") << int(Sum) << 4 << none << "0" << QVariant(0.0);
    // The text "1:30" is read as hours and minutes: 3600 + 5400 = 9000 seconds, shown as 2:30.
    QTest::newRow("sum duration") << int(Sum) << 7 << QVariantList{3600.0, "1:30"} << "2:30"
                                  << QVariant(qint64(9000));
    QTest::newRow("sum duration, never fed") << int(Sum) << 7 << none << "0:00" << QVariant(qint64(0));
    QTest::newRow("sum int") << int(Sum) << 3 << QVariantList{1.0, 2.0, -4.0} << "-1" << QVariant(qint64(-1));
    // integer sums stop at the end of the 64-bit range instead of wrapping
    const qint64 top = std::numeric_limits<qint64>::max();
    const qint64 bottom = std::numeric_limits<qint64>::min();
    // The true sum, 1.8e19, lies beyond the largest 64-bit value of about 9.22e18, so the largest
    // value is expected.
    QTest::newRow("sum int saturates above") << int(Sum) << 3 << QVariantList{9e18, 9e18} << "9223372036854775807"
                                             << QVariant(top);
    // The further -5 checks that a sum already at the lower end stays there.
    QTest::newRow("sum int saturates below") << int(Sum) << 3 << QVariantList{-9e18, -9e18, -5.0}
                                             << "-9223372036854775808" << QVariant(bottom);
    // The largest value in seconds is 2562047788015215 hours, 30 minutes and 7 seconds, and the
    // text leaves the seconds out.
    QTest::newRow("sum duration saturates") << int(Sum) << 7 << QVariantList{9e18, 9e18} << "2562047788015215:30"
                                            << QVariant(top);
    // Joined objects add up by their ids, and the sum is a plain number.
    QTest::newRow("sum object ids") << int(Sum) << 0 << QVariantList{2.0, 5.0} << "7" << QVariant(qint64(7));
    QTest::newRow("sum bool") << int(Sum) << 2 << QVariantList{true, true, false} << "2" << QVariant(qint64(2));
    // Text that is no number adds nothing, so the sum stays at 5.
    QTest::newRow("sum text") << int(Sum) << 1 << QVariantList{"5", "abc"} << "5" << QVariant(qint64(5));
    QTest::newRow("sum date stays empty") << int(Sum) << 6 << QVariantList{d5, d7} << "" << QVariant(QDate());
    QTest::newRow("sum date-time stays empty")
        << int(Sum) << 5 << QVariantList{"2021-01-05T10:00:00"} << "" << QVariant(QDateTime());

    // average
    QTest::newRow("average int truncates") << int(Average) << 3 << QVariantList{1.0, 2.0} << "1"
                                           << QVariant(qint64(1));
    // The exact result is -1.5. Cutting goes towards zero, where rounding down would give -2.
    QTest::newRow("average int, negative") << int(Average) << 3 << QVariantList{-1.0, -2.0} << "-1"
                                           << QVariant(qint64(-1));
    // An average taken from the clamped sum would be about 4.6e18, so the cell must keep more than
    // that sum to reach 9e18.
    QTest::newRow("average int, sum beyond the range") << int(Average) << 3 << QVariantList{9e18, 9e18}
                                                       << "9000000000000000000"
                                                       << QVariant(qint64(9000000000000000000));
    QTest::newRow("average real") << int(Average) << 4 << QVariantList{1.0, 2.0} << "1.5" << QVariant(1.5);
    // Half of 181 seconds is 90.5. The value keeps the fraction although the summed durations are
    // whole, and the text shows only the full minute.
    QTest::newRow("average duration") << int(Average) << 7 << QVariantList{60.0, 121.0} << "0:01"
                                      << QVariant(90.5);
    // Cutting 3599.5 seconds straight to minutes would show 0:59. The expected 1:00 means that the
    // text rounds to whole seconds first.
    QTest::newRow("average duration, whole seconds")
        << int(Average) << 7 << QVariantList{3599.0, 3600.0} << "1:00" << QVariant(3599.5);
    QTest::newRow("average int, never fed") << int(Average) << 3 << none << "0" << QVariant(qint64(0));
    QTest::newRow("average date stays empty") << int(Average) << 6 << QVariantList{d5} << "" << QVariant(QDate());

    // minimum and maximum: the first value is taken whatever the cell held
    QTest::newRow("min int") << int(Minimum) << 3 << QVariantList{5.0, 7.0, 3.0} << "3" << QVariant(qint64(3));
    QTest::newRow("max int") << int(Maximum) << 3 << QVariantList{5.0, 7.0, 3.0} << "7" << QVariant(qint64(7));
    // Every value lies above zero, so a cell that compared the first one with its starting 0 would
    // wrongly answer 0.
    QTest::newRow("min int above start") << int(Minimum) << 3 << QVariantList{5.0, 7.0} << "5"
                                         << QVariant(qint64(5));
    // The mirror case: with negative values only, a starting 0 would win the maximum.
    QTest::newRow("max int below start") << int(Maximum) << 3 << QVariantList{-5.0, -7.0} << "-5"
                                         << QVariant(qint64(-5));
    QTest::newRow("min date") << int(Minimum) << 6 << QVariantList{d5, d7, d3} << "03.01.2021"
                              << QVariant(QDate(2021, 1, 3));
    QTest::newRow("max date") << int(Maximum) << 6 << QVariantList{d5, d7, d3} << "07.01.2021"
                              << QVariant(QDate(2021, 1, 7));
    // Compared by their shown texts, "31.12.2020" would beat "02.01.2021", so this row proves a
    // comparison as dates.
    QTest::newRow("max date across years")
        << int(Maximum) << 6 << QVariantList{"2021-01-02", "2020-12-31"} << "02.01.2021"
        << QVariant(QDate(2021, 1, 2));
    QTest::newRow("min date-time") << int(Minimum) << 5
                                   << QVariantList{"2021-01-05T10:00:00", "2021-01-05T09:59:58"}
                                   << "05.01.2021 09:59:58"
                                   << QVariant(QDateTime(QDate(2021, 1, 5), QTime(9, 59, 58)));
    // A number of seconds and an hours:minutes text meet in one cell, and both are compared as
    // seconds, 3725 against 60.
    QTest::newRow("min duration") << int(Minimum) << 7 << QVariantList{3725.0, "0:01"} << "0:01"
                                  << QVariant(qint64(60));
    // The maximum shows both decimals, unlike the sum above, which shows 3.04 as 3.0.
    QTest::newRow("max real") << int(Maximum) << 4 << QVariantList{2.5, 10.25, -1.0} << "10.25"
                              << QVariant(10.25);
    // A value taken over from a row shows in lower case, unlike the unfed boolean cell above.
    QTest::newRow("max bool, lower case") << int(Maximum) << 2 << QVariantList{false, true} << "true"
                                          << QVariant(true);
    QTest::newRow("min object, its number") << int(Minimum) << 0 << QVariantList{4.0, 2.0} << "2"
                                            << QVariant(qint64(2));
    QTest::newRow("min text ignores case") << int(Minimum) << 1 << QVariantList{"b", "A", "c"} << "A"
                                           << QVariant("A");
    // By character code the lower-case "b" would be the largest. Only a comparison without case
    // gives "C".
    QTest::newRow("max text ignores case") << int(Maximum) << 1 << QVariantList{"b", "C", "a"} << "C"
                                           << QVariant("C");
    // The two texts tie without case, and a tie must not replace the value already held.
    QTest::newRow("max text, equal but for case keeps the first")
        << int(Maximum) << 1 << QVariantList{"abc", "ABC"} << "abc" << QVariant("abc");
    QTest::newRow("min int, never fed") << int(Minimum) << 3 << none << "0" << QVariant(qint64(0));
    QTest::newRow("max date, never fed") << int(Maximum) << 6 << none << "" << QVariant(QDate());
    QTest::newRow("max duration, never fed") << int(Maximum) << 7 << none << "0:00" << QVariant(qint64(0));
}

void TestReportAggregates::aggregate()
{
    QFETCH(int, method);
    QFETCH(int, valueType);
    QFETCH(QVariantList, raw);
    QFETCH(QString, text);
    QFETCH(QVariant, value);

    // Declared first and so destroyed last, because the aggregator and the cell below are built on
    // this field.
    const std::unique_ptr<CReportField> field(ReportTest::fieldOfType(valueType));
    CReportAggregator aggregator(field.get(), method);
    CReportDataAggregateItem cell(&aggregator);
    QCOMPARE(cell.field(), field.get());
    // The cell expects values in the field's own type, so raw ones pass through the field first,
    // for example "1:30" becoming seconds.
    for (const QVariant &rawValue : raw)
        cell.appendValue(field->convert(rawValue));
    QCOMPARE(cell.text(), text);
    // An empty date is still a valid variant, so this check tells an empty typed value from no
    // value at all.
    QCOMPARE(cell.value().isValid(), value.isValid());
    QCOMPARE(cell.value(), value);
}

// The known methods are 0 to 4, and numbers on both sides of that range fall back to 0, the count.
// Two values of 2.5 tell the methods apart: a sum would be 5 and an average 2.5.
void TestReportAggregates::unknownMethodCounts()
{
    const std::unique_ptr<CReportField> field(ReportTest::fieldOfType(4));
    for (int method : {-1, 5, 7}) {
        CReportAggregator aggregator(field.get(), method);
        QCOMPARE(aggregator.method(), 0);
        CReportDataAggregateItem cell(&aggregator);
        cell.appendValue(2.5);
        cell.appendValue(2.5);
        QCOMPARE(cell.text(), QString("2"));
    }
}

void TestReportAggregates::groupValuesEqualAsVariants_data()
{
    QTest::addColumn<int>("valueType");
    QTest::addColumn<QByteArray>("rows");
    // The texts of the group nodes in order of first appearance, as no sorting is asked for.
    QTest::addColumn<QStringList>("nodes");
    // Row positions gathered by the first node only, counted from 0.
    QTest::addColumn<QList<int>>("firstNodeRecords");

    QTest::newRow("texts differing in case") << 1 << QByteArray(R"([["A"],["a"],["A"]])")
                                             << QStringList{"A", "a"} << QList<int>{0, 2};
    // The spelling of a number does not matter: 2 and 2.0 fall into one group.
    QTest::newRow("equal integers") << 3 << QByteArray("[[2],[2.0],[2]]") << QStringList{"2"}
                                    << QList<int>{0, 1, 2};
    // Values are converted before they are grouped. Here 1.6 rounds to 2 and joins the first row,
    // where cutting would give a group of its own.
    QTest::newRow("integers rounding together") << 3 << QByteArray("[[2],[1.6],[3]]")
                                                << QStringList{"2", "3"} << QList<int>{0, 1};
    // The time of day is dropped for a date field, so the first two rows meet in one group.
    QTest::newRow("dates") << 6 << QByteArray(R"([["2021-01-05"],["2021-01-05T08:00:00"],["2021-01-06"]])")
                           << QStringList{"05.01.2021", "06.01.2021"} << QList<int>{0, 1};
    // Neither the text nor the number 5 makes a date-time, so both join the null in one node with
    // an empty text.
    QTest::newRow("no values group together") << 5 << QByteArray(R"([[null],["later"],[5]])")
                                              << QStringList{""} << QList<int>{0, 1, 2};
    // The number 1 and the text "yes" both count as true, so rows 0, 1 and 3 share the first node.
    QTest::newRow("booleans") << 2 << QByteArray(R"([[true],[1],[false],["yes"]])")
                              << QStringList{"True", "False"} << QList<int>{0, 1, 3};
}

void TestReportAggregates::groupValuesEqualAsVariants()
{
    QFETCH(int, valueType);
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, nodes);
    QFETCH(QList<int>, firstNodeRecords);

    // The rows are inserted as ready JSON, so each data row must supply a complete array of
    // one-value rows.
    const QByteArray document = R"({"fields":[{"field":0,"valueType":)" + QByteArray::number(valueType)
        + R"(}],"groups":[{"group":0,"field":0}],"values":)" + rows + "}";
    ParsedReport report(document);
    // value() answers null when there is no group, so a document that failed to parse ends at the
    // check below and not in a crash.
    CReportGroup *group = report.parser.groups().value(0);
    QVERIFY(group);
    QCOMPARE(ReportTest::texts(group->uniqueIndexes()), nodes);
    // Taking the first node is possible because the comparison above has already stopped the test
    // if the list was empty.
    QCOMPARE(group->uniqueIndexes().first()->records(), firstNodeRecords);
}

void TestReportAggregates::hashByKind()
{
    // Equal values hash alike; kinds the model never groups by share one value.
    QCOMPARE(qHash(QVariant(qint64(2))), qHash(QVariant(int(2))));
    QCOMPARE(qHash(QVariant(QString("A"))), qHash(QVariant(QString("A"))));
    // The hash follows the case of a text, in line with "A" and "a" forming separate groups above.
    QVERIFY(qHash(QVariant(QString("A"))) != qHash(QVariant(QString("a"))));
    QCOMPARE(qHash(QVariant(QDate(2021, 1, 5))), qHash(QVariant(QDate(2021, 1, 5))));
    QCOMPARE(qHash(QVariant(QStringList{"x"})), ~0u);
    // An invalid value takes the same shared hash as the string list.
    QCOMPARE(qHash(QVariant()), ~0u);
}

// qExec answers the number of failed tests, which the caller adds to its total. The arguments are
// passed on unchanged, so command-line options reach this group too.
int runAggregateTests(int argc, char **argv)
{
    TestReportAggregates test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aggregates.moc"
