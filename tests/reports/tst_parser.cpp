// The parser of the report document and the report settings made from it.
#include "creportaggregator.h"
#include "creportchartsettings.h"
#include "creportdataitem.h"
#include "creportdatarecord.h"
#include "creportfield.h"
#include "creportgroup.h"
#include "creportrecordset.h"
#include "creportresult.h"
#include "creportsettings.h"
#include "creporttablesettings.h"
#include "creportuniqueindex.h"
#include "parsedreport.h"
#include "reporttestsupport.h"

#include <QtTest>

#include "reportfixture.h"

// Each test feeds a JSON text to the parser, mostly through ParsedReport, and compares the fields,
// groups, records and totals, or the settings derived from them. The texts are kept minimal, so
// the numbers expected can be worked out by hand from the literal beside them.
class TestReportParser : public QObject
{
    Q_OBJECT
private slots:
    void document_data();
    void document();
    void laterFieldNumberWins();
    void fieldTypeDecidesTheKind();
    void rowsTooShortAreDropped_data();
    void rowsTooShortAreDropped();
    void ignoredGroupsAndAggregators();
    void totalsRecord();
    void filterAndTable();
    void chartTargets();
    void settingsWidthsAndOffsets_data();
    void settingsWidthsAndOffsets();
    void rowsReadApart_data();
    void rowsReadApart();
    void stopRequestEndsTheReading();
};

void TestReportParser::document_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fixHeader");
    QTest::addColumn<bool>("limited");

    QTest::newRow("empty object") << QByteArray("{}") << true << 0 << 0 << 0 << "" << false << false;
    QTest::newRow("not JSON") << QByteArray("{\"caption\":") << false << 0 << 0 << 0 << "" << false << false;
    QTest::newRow("empty text") << QByteArray() << false << 0 << 0 << 0 << "" << false << false;
    // A root that is valid JSON but no object still counts as parsed and yields an empty report.
    // Only text that is not JSON leaves the record set null.
    QTest::newRow("array root reads as empty object") << QByteArray("[1,2]") << true << 0 << 0 << 0 << ""
                                                      << false << false;
    QTest::newRow("keys of their types")
        << QByteArray(R"({"caption":"Passes","fixHeader":true,"limited":true,"fields":[{"field":0}],
                      "groups":[{"group":0,"field":0}],"values":[["a"],["b"]]})")
        << true << 1 << 1 << 2 << "Passes" << true << true;
    QTest::newRow("mistyped keys take defaults")
        << QByteArray(R"({"caption":5,"fixHeader":"yes","limited":1,"fields":{"field":0},
                      "indicators":"x","groups":{},"values":"rows"})")
        << true << 0 << 0 << 0 << "" << false << false;
    // The size is passed because the constructor would otherwise stop at the first NUL. The object
    // takes 15 bytes, then come the NUL, seven letters and the literal's own terminator, 24 in
    // all. Reading ends at the first NUL, so the letters after it do no harm.
    QTest::newRow("text up to a NUL byte") << QByteArray("{\"caption\":\"A\"}\0garbage", 24) << true << 0 << 0
                                           << 0 << "A" << false << false;
    // Here the NUL stands before the closing brace. What is read is 14 bytes of an unclosed
    // object, so the whole document fails.
    QTest::newRow("NUL byte inside the document") << QByteArray("{\"caption\":\"A\"\0}", 16) << false << 0 << 0
                                                  << 0 << "" << false << false;
    QTest::newRow("UTF-8 caption") << QByteArray("{\"caption\":\"\xd0\x9e\xd1\x82\xd1\x87\xd1\x91\xd1\x82\"}")
                                   << true << 0 << 0 << 0 << QString::fromUtf8("\xd0\x9e\xd1\x82\xd1\x87\xd1\x91\xd1\x82")
                                   << false << false;
    // Without fields no row can be too short, so even the text "x", which is no array, becomes a
    // record. The group goes because field 0 does not exist.
    QTest::newRow("no fields: rows are records without cells, groups ignored")
        << QByteArray(R"({"groups":[{"group":0,"field":0}],"values":[[],[1,2],"x"]})") << true << 0 << 0 << 3
        << "" << false << false;
}

void TestReportParser::document()
{
    QFETCH(QByteArray, source);
    QFETCH(bool, parsed);
    QFETCH(int, fields);
    QFETCH(int, groups);
    QFETCH(int, records);
    QFETCH(QString, caption);
    QFETCH(bool, fixHeader);
    QFETCH(bool, limited);

    ParsedReport report(source);
    const CReportParser &parser = report.parser;
    // A null record set is how the parser reports unreadable text. The result must be null along
    // with it, so a caller may test either one.
    QCOMPARE(parser.recordSet() != nullptr, parsed);
    QCOMPARE(parser.result() != nullptr, parsed);
    QCOMPARE(parser.fields().size(), fields);
    QCOMPARE(parser.groups().size(), groups);
    if (parsed) {
        QCOMPARE(parser.recordSet()->count(), records);
        QVERIFY(parser.tableSettings());
        QVERIFY(parser.tableSettings()->visible());
    }
    QCOMPARE(parser.caption(), caption);
    QCOMPARE(parser.fixHeader(), fixHeader);
    QCOMPARE(parser.limited(), limited);
    if (source == "{}") {
        QCOMPARE(parser.result()->count(), 0);
        QVERIFY(parser.chartsSettings().isEmpty());
        QVERIFY(parser.filter().isEmpty());
    }
}

void TestReportParser::laterFieldNumberWins()
{
    // Indicators are read after fields into one map keyed by number. Field 0 is therefore replaced
    // within its own list, and field 1 by the indicator, which leaves two entries from four.
    ParsedReport report(R"({"fields":[{"field":0,"name":"first"},{"field":1,"name":"one"},{"field":0,"name":"second"}],
        "indicators":[{"field":1,"name":"indicator","fieldType":1}]})");
    const QMap<int, CReportField *> fields = report.parser.fields();
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields.value(0)->name(), QString("second"));
    QCOMPARE(fields.value(1)->name(), QString("indicator"));

    // Two groups of one level leave the later one; a later aggregator of one field too.
    ParsedReport groups(R"({"fields":[{"field":0},{"field":1},{"field":2,"fieldType":1,"valueType":3}],
        "groups":[{"group":0,"field":0},{"group":0,"field":1,
                   "aggregators":[{"field":2,"method":1},{"field":2,"method":4}]}],
        "values":[["a","x",1],["a","y",5]]})");
    QCOMPARE(groups.parser.groups().size(), 1);
    CReportGroup *group = groups.parser.groups().value(0);
    QCOMPARE(group->field()->index(), 1);
    QCOMPARE(group->aggregators().size(), 1);
    QCOMPARE(group->aggregators().first()->method(), 4);
    // The nodes prove which group was used. Field 1 gives "x" and "y", while the replaced group on
    // field 0 would have given the single node "a".
    QCOMPARE(ReportTest::texts(group->uniqueIndexes()), (QStringList{"x", "y"}));
}

void TestReportParser::fieldTypeDecidesTheKind()
{
    // The two entries are deliberately listed under the wrong keys. fieldType 1 makes field 0 an
    // indicator although it stands in "fields", and fieldType 0 makes field 1 a column although it
    // stands in "indicators". The group width of 70 is that of field 1 alone.
    ParsedReport report(R"({"fields":[{"field":0,"fieldType":1,"width":50}],
        "indicators":[{"field":1,"fieldType":0,"width":70}]})");
    QCOMPARE(report.settings->indicators().keys(), QList<int>{0});
    QCOMPARE(report.settings->fields().keys(), QList<int>{1});
    QCOMPARE(report.settings->groupWidth(), 70.0);
}

void TestReportParser::rowsTooShortAreDropped_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QStringList>("firstCells"); // the text of each record's cell 0

    // The highest field number is 4, so a row needs at least five values. The row of four and the
    // bare text are dropped, while a sixth value is ignored.
    const QByteArray fiveFields = R"([{"field":0},{"field":1},{"field":2},{"field":3},{"field":4,"fieldType":1,"valueType":3}])";
    QTest::newRow("five values read, four dropped")
        << fiveFields
        << QByteArray(R"([["r0",0,0,0,1],["short",0,0,0],["r2",0,0,0,2],"not a row",["r4",0,0,0,4,"extra"]])")
        << QStringList{"r0", "r2", "r4"};
    // One negative field number makes every row unusable, even though both rows have a value for
    // field 0.
    QTest::newRow("a negative field number drops every row")
        << QByteArray(R"([{"field":0},{"field":-1}])") << QByteArray(R"([["a","b"],["c","d"]])") << QStringList();
}

void TestReportParser::rowsTooShortAreDropped()
{
    QFETCH(QByteArray, fields);
    QFETCH(QByteArray, values);
    QFETCH(QStringList, firstCells);

    // The group and the totals name field 4 in both data rows. The second data row has no such
    // field, which is why the checks on the totals further down run only when records are
    // expected.
    ParsedReport report(R"({"fields":)" + fields + R"(,"groups":[{"group":0,"field":0,
        "aggregators":[{"field":4,"method":1}]}],"results":[{"field":4,"method":1}],"values":)" + values + "}");
    CReportRecordSet *records = report.parser.recordSet();
    QCOMPARE(records->count(), firstCells.size());
    QStringList shown;
    for (int i = 0; i < records->count(); ++i)
        shown << records->record(i)->item(0)->text();
    QCOMPARE(shown, firstCells);
    // An index outside the range gives null at either end, so callers may probe without checking
    // the count first.
    QVERIFY(!records->record(-1));
    QVERIFY(!records->record(records->count()));

    // A dropped row feeds no node and no totals.
    CReportGroup *group = report.parser.groups().value(0);
    // The kept texts are all different, so there is one node per record.
    QCOMPARE(group->uniqueIndexes().size(), firstCells.size());
    if (!firstCells.isEmpty()) {
        // The sum is 1 + 2 + 4 = 7.
        QCOMPARE(report.parser.result()->item(4)->text(), QString("7"));
        // Nodes refer to records by their place among the kept ones. "r4" is the fifth row of the
        // document but record 2, since two rows before it were dropped.
        QCOMPARE(group->uniqueIndexes().last()->records(), QList<int>{2});
    }
}

void TestReportParser::ignoredGroupsAndAggregators()
{
    // Only group 4 survives. The others lack a level, name the unknown field 9, lack a field, or
    // have the level 3.5, which is no whole number. Of the aggregators in group 4 only the one for
    // field 2 stays, and its unknown method 7 turns into 0.
    ParsedReport report(R"({"fields":[{"field":0},{"field":1},{"field":2,"fieldType":1,"valueType":4}],
        "groups":[{"field":0},{"group":1,"field":9},{"group":2},{"group":3.5,"field":0},
                  {"group":4,"field":1,"aggregators":[{"method":1},{"field":9,"method":1},
                   {"field":2,"method":7},{"field":2.5,"method":1}]}],
        "results":[{"field":2},{"field":-1,"method":1}],
        "values":[["a","b",1.5],["a","c",2]]})");
    const QMap<int, CReportGroup *> groups = report.parser.groups();
    // The surviving group keeps its level 4 as the key. Levels are not renumbered to close the
    // gaps.
    QCOMPARE(groups.keys(), QList<int>{4});
    CReportGroup *group = groups.value(4);
    QCOMPARE(group->aggregators().size(), 1);
    QCOMPARE(group->aggregators().first()->method(), 0);
    QVERIFY(group->field()->isGrouped());
    // Two of the dropped groups name field 0. A dropped group must not mark its field as grouped.
    QVERIFY(!report.parser.fields().value(0)->isGrouped());

    CReportResult *totals = report.parser.result();
    QCOMPARE(totals->aggregators().size(), 1);
    QCOMPARE(totals->aggregators().first()->method(), 0);
    // Method 0 counts the cells. The two rows give 2, where a sum would be 3.5, and the node of
    // "b" holds one row and gives 1.
    QCOMPARE(totals->item(2)->text(), QString("2"));
    QCOMPARE(group->uniqueIndexes().first()->item(2)->text(), QString("1"));
}

void TestReportParser::totalsRecord()
{
    // Fields 0 to 4 have no aggregator and show the empty cell of their value type. Field 5 sums
    // 1.04 + 2 = 3.04 and shows one decimal. Field 7 aggregates 60 and 121 seconds and shows 0:01.
    ParsedReport report(R"({"fields":[{"field":0,"valueType":3},{"field":1,"valueType":2},
        {"field":2,"valueType":7},{"field":3,"valueType":1},{"field":4,"valueType":6},{"field":5,"valueType":4}],
        "indicators":[{"field":6,"fieldType":1,"valueType":4},{"field":7,"fieldType":1,"valueType":7}],
        "results":[{"field":5,"method":1},{"field":7,"method":2}],
        "values":[[1,true,60,"a","2021-01-01",1.04,3,60],[2,false,60,"b","2021-01-02",2,4,121]]})");
    CReportResult *totals = report.parser.result();
    // Columns hold empty cells, aggregated fields aggregate cells; indicator 6 has none.
    QCOMPARE(totals->count(), 7);
    QStringList shown;
    for (CReportDataItem *cell : totals->items())
        shown << cell->text();
    QCOMPARE(shown, (QStringList{"0", "False", "0:00", "", "", "3.0", "0:01"}));
    // An indicator without an aggregator gets no cell at all, unlike a column. That is why eight
    // fields give only seven cells, and why callers must expect null here.
    QVERIFY(!totals->item(6));
    QCOMPARE(totals->item(0)->value(), QVariant(qint64(0)));
}

void TestReportParser::filterAndTable()
{
    ParsedReport report(R"({"filter":{"Door":"Main","Count":3},"table":{"visible":false}})");
    QCOMPARE(report.parser.filter().value("Door").toString(), QString("Main"));
    QCOMPARE(report.parser.filter().value("Count").toInt(), 3);
    QVERIFY(!report.settings->tableSettings()->visible());

    // A filter that is no object reads as empty. The 0 is a number and not a boolean, so it does
    // not hide the table and the default, visible, stands.
    ParsedReport mistyped(R"({"filter":[1],"table":{"visible":0}})");
    QVERIFY(mistyped.parser.filter().isEmpty());
    QVERIFY(mistyped.settings->tableSettings()->visible());
}

void TestReportParser::chartTargets()
{
    // A chart finds its field by comparing its "field" with the "result" of the report's fields.
    // "total" and "column" each name a column and an indicator, and the indicator is taken, here
    // also the one with the higher number.
    ParsedReport report(R"({"fields":[{"field":0,"result":"total"},{"field":1,"result":"column"}],
        "indicators":[{"field":2,"fieldType":1,"result":"total"},{"field":3,"fieldType":1,"result":"column"},
                      {"field":4,"fieldType":1,"result":"sum"}],
        "charts":[{"field":"total","type":2,"series":1},{"field":"column"},{"field":"sum","type":"6"},
                  {"field":"nothing","type":5},{}]})");
    CReportSettings *settings = report.settings;
    QCOMPARE(settings->chartsCount(), 5);
    const QMap<int, CReportField *> fields = report.parser.fields();
    QCOMPARE(settings->chartField(0), fields.value(2));
    QCOMPARE(settings->chartType(0), 2);
    QCOMPARE(settings->chartSeries(0), 1);
    QCOMPARE(settings->chartField(1), fields.value(3));
    QCOMPARE(settings->chartField(2), fields.value(4));
    // The type was given as the text "6". It is not converted but falls back to 0, as does the
    // absent series.
    QCOMPARE(settings->chartType(2), 0);
    QCOMPARE(settings->chartSeries(2), 0);
    QVERIFY(!settings->chartField(3));
    QVERIFY(!settings->chartField(4));
    // Visibility does not depend on a target. Chart 4 is an empty object without a field and still
    // counts as visible, while the indexes 5 and -1 lie outside the five charts.
    QVERIFY(settings->chartVisible(4));
    QVERIFY(!settings->chartVisible(5));
    QVERIFY(!settings->chartVisible(-1));

    // The matching field with the higher number is a column: no target.
    ParsedReport column(R"({"fields":[{"field":5,"result":"x"}],"indicators":[{"field":1,"fieldType":1,"result":"x"}],
        "charts":[{"field":"x"}]})");
    // The chart itself is kept and counted, only its field is null. Code that walks the charts has
    // to check the field of each one.
    QCOMPARE(column.settings->chartsCount(), 1);
    QVERIFY(!column.settings->chartField(0));
}

void TestReportParser::settingsWidthsAndOffsets_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("groupCount");
    QTest::addColumn<int>("reportOffset");
    QTest::addColumn<double>("groupWidth");
    QTest::addColumn<double>("reportWidth");
    QTest::addColumn<QList<int>>("groupments");

    // The base values with nothing in the report are an offset of 10 and a width of 1. Every other
    // row of this table adds to them.
    QTest::newRow("no groups") << QByteArray("{}") << 0 << 10 << 0.0 << 1.0 << QList<int>();
    // One level adds 20 to the offset, 10 + 20 = 30. The width of the grouped field 0 is left out,
    // so the group width is 120 and the report width 120 + 80 + 1 = 201.
    QTest::newRow("grouped, column and indicator")
        << QByteArray(R"({"fields":[{"field":0,"width":100},{"field":1,"width":120}],
                       "indicators":[{"field":2,"fieldType":1,"width":80}],"groups":[{"group":0,"field":0}]})")
        << 1 << 30 << 120.0 << 201.0 << QList<int>{0};
    // Two levels give 10 + 2 * 20 = 50. Fields 0 and 1 are both grouped, so the column width is 60
    // and the report width 60 + 15 + 1 = 76. The groups are listed inner level first, yet the keys
    // come out in ascending order.
    QTest::newRow("two levels")
        << QByteArray(R"({"fields":[{"field":0},{"field":1,"width":40},{"field":2,"width":60}],
                       "indicators":[{"field":3,"fieldType":2,"width":15}],
                       "groups":[{"group":1,"field":1},{"group":0,"field":0}]})")
        << 2 << 50 << 60.0 << 76.0 << QList<int>{0, 1};
    // The group names the missing field 3, so field 0 stays an ordinary column and its width of 30
    // counts.
    QTest::newRow("ignored group adds nothing")
        << QByteArray(R"({"fields":[{"field":0,"width":30}],"groups":[{"group":0,"field":3}]})")
        << 0 << 10 << 30.0 << 31.0 << QList<int>();
}

void TestReportParser::settingsWidthsAndOffsets()
{
    QFETCH(QByteArray, source);
    QFETCH(int, groupCount);
    QFETCH(int, reportOffset);
    QFETCH(double, groupWidth);
    QFETCH(double, reportWidth);
    QFETCH(QList<int>, groupments);

    ParsedReport report(source);
    CReportSettings *settings = report.settings;
    QCOMPARE(settings->groupCount(), groupCount);
    QCOMPARE(settings->reportOffset(), reportOffset);
    QCOMPARE(settings->groupWidth(), groupWidth);
    QCOMPARE(settings->reportWidth(), reportWidth);
    QCOMPARE(settings->groupments().keys(), groupments);
    QCOMPARE(settings->reportHeight(), 0.0);
    // The height is not computed from the document. It starts at 0 and holds whatever is set.
    settings->setReportHeight(480);
    QCOMPARE(settings->reportHeight(), 480.0);
}

void TestReportParser::rowsReadApart_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<int>("records"); // -1: the document cannot be read
    QTest::addColumn<QString>("lastText");

    // The filter has a "values" key of its own with one row. Taking the rows from the first
    // "values" in the text, and not from the one at the top level, would break most of the rows
    // below.
    const QByteArray head = R"({"filter":{"values":[["f"]]},"fields":[{"field":0,"name":"A"},{"field":1,"name":"B"}],)";
    // Enough rows, from "r0" to "r1299", that the text must be read in several chunks. A row lost
    // or doubled at a chunk border changes the count.
    QByteArray many = "[";
    for (int i = 0; i < 1300; ++i)
        many += (i ? "," : "") + QByteArray(R"(["r)") + QByteArray::number(i) + R"(",1])";
    many += "]";
    // The first text holds a closing bracket, an escaped quote and a comma, so a search for the
    // row's end that ignored quoting would cut the row apart.
    QTest::newRow("brackets, commas and quotes in texts")
        << head + R"("values":[["a]\"[,{",1],["b}",2]]})" << 2 << "b}";
    QTest::newRow("white space about the rows") << head + "\"values\" :\n [ [\"x\" , 1 ]\r\n,\t[\"y\",2] ] }" << 2
                                                << "y";
    // The rows stand before the fields that give their columns, so records can be built only once
    // the whole document has been seen.
    QTest::newRow("rows before the other keys")
        << QByteArray(R"({"values":[["p",1]],"fields":[{"field":0},{"field":1}]})") << 1 << "p";
    QTest::newRow("no rows") << head + R"("values":[ ]})" << 0 << "";
    QTest::newRow("rows over several chunks") << head + R"("values":)" + many + "}" << 1300 << "r1299";
    // Only the outer brackets delimit a row. The nested array and object are two values of one
    // record, and the array in cell 0 shows as empty text.
    QTest::newRow("nested values in a row") << head + R"("values":[[[1,[2]],{"k":[3]}]]})" << 1 << "";
    // The byte 0xff is never valid in UTF-8. It becomes the replacement character U+FFFD and the
    // row is kept.
    QTest::newRow("malformed UTF-8 reads as replacement")
        << head + "\"values\":[[\"a\xff\",1]]}" << 1 << QString::fromUtf8("a\xef\xbf\xbd");
    // From here on each fault spoils the whole document, also when complete rows come before it.
    // No partial record set is handed out.
    QTest::newRow("trailing comma") << head + R"("values":[["a",1],]})" << -1 << "";
    QTest::newRow("missing comma") << head + R"("values":[["a",1]["b",2]]})" << -1 << "";
    QTest::newRow("bad literal in a row") << head + R"("values":[["a",tru]]})" << -1 << "";
    QTest::newRow("garbage after the document") << head + R"("values":[["a",1]]}x)" << -1 << "";
    QTest::newRow("unclosed rows") << head + R"("values":[["a",1])" << -1 << "";
}

void TestReportParser::rowsReadApart()
{
    QFETCH(QByteArray, values);
    QFETCH(int, records);
    QFETCH(QString, lastText);
    ParsedReport report(values);
    const CReportParser &parser = report.parser;
    if (records < 0) {
        QVERIFY(!parser.recordSet());
        QVERIFY(!parser.result());
        QVERIFY(parser.fields().isEmpty());
        return;
    }
    QVERIFY(parser.recordSet());
    QCOMPARE(parser.recordSet()->count(), records);
    if (records > 0) {
        const CReportDataItem *cell = parser.recordSet()->record(records - 1)->item(0);
        // An absent cell is treated as empty text, since a null QString compares equal to an empty
        // one.
        QCOMPARE(cell ? cell->text() : QString(), lastText);
    }
    // The rows are no part of the document's other keys.
    if (values.startsWith(R"({"filter")"))
        QCOMPARE(parser.filter().value("values").toArray().size(), 1);
}

void TestReportParser::stopRequestEndsTheReading()
{
    ReportFixtureOptions options;
    options.rows = 5000;
    const QByteArray document = ReportFixture::document(options);
    // Asked once before the text is read, then before every chunk of rows;
    // the fourth answer stops the reading in the middle of the rows.
    int asked = 0;
    CReportParser parser(document, [&asked] { return ++asked >= 4; });
    // The parser reads within its constructor, so the count is final here. Exactly four also shows
    // that it does not ask again after being told to stop.
    QCOMPARE(asked, 4);
    QVERIFY(parser.wasStopped());
    QVERIFY(!parser.recordSet());
    QVERIFY(!parser.result());
    // A stopped reading leaves nothing behind, just like a failed one, so wasStopped() is what
    // tells the two apart.
    QVERIFY(parser.fields().isEmpty());
    QVERIFY(parser.groups().isEmpty());

    int unstopped = 0;
    ParsedReport whole(document);
    // This answer is never true, so the reading runs to its end. Being asked must not change the
    // result, which is compared with a reading that has no such function.
    CReportParser read(document, [&unstopped] { return ++unstopped < 0; });
    QVERIFY(!read.wasStopped());
    QCOMPARE(read.recordSet()->count(), whole.parser.recordSet()->count());
    // A parser used directly does not delete what it has read. The objects belong to the caller,
    // so the test has to free each kind itself.
    delete read.recordSet();
    delete read.result();
    qDeleteAll(read.groups());
    qDeleteAll(read.fields());
    qDeleteAll(read.chartsSettings());
    delete read.tableSettings();
}

int runParserTests(int argc, char **argv)
{
    TestReportParser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_parser.moc"
