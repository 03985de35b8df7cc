/*
 * Feeds small samples to the report preview and compares the rows, sizes, texts and painted pixels
 * with values worked out by hand. The usual path is to place fields in a collection, give the
 * collection to a CReportEditorTemplate and append records, which the preview groups, sorts and
 * sums into rows(). The preview goes on following its collection, so later changes to a field
 * reshape the rows without new data. Records are stored apart from the rows and survive a time
 * without a collection. calcSum() and text() are static and are tested on plain values.
 */
#include "tst_reporteditor.h"

#include "creporteditorfield.h"
#include "creporteditorfieldscollection.h"
#include "creporteditorrect.h"
#include "creporteditortemplate.h"
#include "testsupport.h"

#include <QDateTime>
#include <QPainter>
#include <QTest>

namespace {

// A designer field placed by hand: kind c column, g group, i indicator.
CReportEditorField *place(CReportEditorFieldsCollection &collection, char kind, const QString &name, int position,
                          double width = 100)
{
    CReportEditorField *field = nullptr;
    // Kinds other than 'g' and 'i' end up as section fields, so 'c' needs no branch of its own.
    if (kind == 'g')
        field = collection.appendGroupField(name, name);
    else if (kind == 'i')
        field = collection.appendIndicatorField(name, name);
    else
        field = collection.appendSectionField(name, name);
    // Groups are stacked, one level each, so their position is the level; other fields stand side
    // by side and their position is the cell.
    if (kind == 'g') {
        field->setLevel(position);
        field->setCell(0);
    } else {
        field->setCell(position);
    }
    // The width goes straight into rect(), not pendingRect(), so no applyChanges() is needed.
    field->rect()->setWidth(width);
    return field;
}

// Each row as "level|text,text,..." with the indents of indented cells as "+N".
QStringList rowTexts(const CReportEditorTemplate &preview)
{
    // For example, a group row at level 1 with value 1, indent 10 and sum 4 becomes "1|+10 1,4".
    QStringList result;
    for (const CReportEditorTemplate::MapIndex &row : preview.rows()) {
        QStringList cells;
        for (const CReportEditorTemplate::MapItem &cell : row.items)
            cells.append(cell.indent > 0 ? QStringLiteral("+%1 %2").arg(cell.indent).arg(cell.text) : cell.text);
        result.append(QString::number(row.level) + QLatin1Char('|') + cells.join(QLatin1Char(',')));
    }
    return result;
}

QVariantMap record(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    // A name given twice keeps its last value, because insert() replaces an existing key.
    QVariantMap result;
    for (const auto &value : values)
        result.insert(QString::fromLatin1(value.first), value.second);
    return result;
}

} // namespace

void TestReportEditor::previewWithoutRecords()
{
    CReportEditorFieldsCollection collection;
    place(collection, 'g', QStringLiteral("zone"), 0);
    place(collection, 'c', QStringLiteral("name"), 0, 120);
    place(collection, 'c', QStringLiteral("door"), 1, 80);
    place(collection, 'i', QStringLiteral("count"), 0, 60);
    place(collection, 'c', QStringLiteral("off"), 2, 500)->setEnable(false);
    CReportEditorTemplate preview;
    preview.setFieldsCollection(&collection);
    preview.appendData(QStringLiteral("[]"));
    QVERIFY(preview.rows().isEmpty());
    QCOMPARE(preview.height(), 0.0);
    // Column widths count even without rows. The group's 100 is not added, since group values are
    // drawn over the columns, and the disabled field's 500 is left out.
    QCOMPARE(preview.width(), 120.0 + 80 + 60);
}

// Sums are taken per group at each level: zone A shows 1 + 2 = 3, and its doors show 1 and 2 in
// rows of their own. The indent grows by 10 per level, so records below two groups stand at 20.
void TestReportEditor::previewGroupLevels_data()
{
    QTest::addColumn<bool>("firstMoving");
    QTest::addColumn<bool>("onlySecondLevel");
    QTest::addColumn<QStringList>("rows");
    // Two records in zone A / door 1 and 2, one in zone B / door 1.
    QTest::newRow("two levels") << false << false
                                << QStringList { "0|A,3", "1|+10 1,1", "2|+20 x,1", "1|+10 2,2", "2|+20 y,2",
                                                 "0|B,4", "1|+10 1,4", "2|+20 z,4" };
    // With the zone out of play, door 1 gathers x and z from both zones, 1 + 4 = 5, and the doors
    // take over level 0 with no indent.
    QTest::newRow("a dragged first level gives its indentation to the next")
        << true << false << QStringList { "0|1,5", "1|+10 x,1", "1|+10 z,4", "0|2,2", "1|+10 y,2" };
    // The door field stays at level 1 with nothing at level 0, so no group rows appear and the
    // records keep their input order at level 0.
    QTest::newRow("a second level alone groups nothing")
        << false << true << QStringList { "0|x,1", "0|z,4", "0|y,2" };
}

void TestReportEditor::previewGroupLevels()
{
    QFETCH(bool, firstMoving);
    QFETCH(bool, onlySecondLevel);
    QFETCH(QStringList, rows);
    CReportEditorFieldsCollection collection;
    CReportEditorField *zone = place(collection, 'g', QStringLiteral("zone"), 0);
    CReportEditorField *door = place(collection, 'g', QStringLiteral("door"), 1);
    place(collection, 'c', QStringLiteral("name"), 0);
    place(collection, 'i', QStringLiteral("passes"), 0);
    // The comma makes both calls one statement under the if; with a semicolon setEnable(false)
    // would run for every data row.
    if (onlySecondLevel)
        zone->setGroupment(false), zone->setEnable(false);
    Q_UNUSED(door)
    CReportEditorTemplate preview;
    preview.setFieldsCollection(&collection);
    // The drag is started and not finished, so the preview is built as it looks while the field is
    // in the air.
    if (firstMoving)
        zone->moveStart();
    preview.appendData(QStringLiteral(R"([{"zone":"A","door":1,"name":"x","passes":1},
                                          {"zone":"B","door":1,"name":"z","passes":4},
                                          {"zone":"A","door":2,"name":"y","passes":2}])"));
    QCOMPARE(rowTexts(preview), rows);
    // Each row is 30 high and they follow without gaps: the eight rows of "two levels" give 240,
    // the last one starting at 210.
    QCOMPARE(preview.height(), 30.0 * rows.size());
    for (int i = 0; i < preview.rows().size(); ++i)
        QCOMPARE(preview.rows().at(i).y, 30.0 * i);
}

// Group values are compared as text, so "10" comes before "9" because '1' sorts before '9'. The
// unsorted case gives the same order although 9 arrives first, so groups do not follow the input
// order.
void TestReportEditor::previewGroupsOrderAsText_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("unsorted") << false << 0 << QStringList { "10", "9" };
    QTest::newRow("ascending") << true << 0 << QStringList { "10", "9" };
    QTest::newRow("descending") << true << 1 << QStringList { "9", "10" };
}

void TestReportEditor::previewGroupsOrderAsText()
{
    QFETCH(bool, sorted);
    QFETCH(int, order);
    QFETCH(QStringList, groups);
    CReportEditorFieldsCollection collection;
    CReportEditorField *group = place(collection, 'g', QStringLiteral("number"), 0);
    group->setSortment(sorted);
    group->setSortOrder(order);
    place(collection, 'c', QStringLiteral("name"), 0);
    CReportEditorTemplate preview;
    preview.setFieldsCollection(&collection);
    preview.appendData(QStringLiteral(R"([{"number":9,"name":"a"},{"number":10,"name":"b"}])"));
    QStringList shown;
    // Level 0 holds the group rows here; the records below them are at level 1 and are skipped.
    for (const CReportEditorTemplate::MapIndex &row : preview.rows())
        if (row.level == 0)
            shown.append(row.items.constFirst().text);
    QCOMPARE(shown, groups);
}

void TestReportEditor::previewSortsGroupsBySums()
{
    CReportEditorFieldsCollection collection;
    place(collection, 'g', QStringLiteral("zone"), 0);
    place(collection, 'c', QStringLiteral("name"), 0);
    CReportEditorField *passes = place(collection, 'i', QStringLiteral("passes"), 0);
    // Sorting on an indicator orders the groups by their totals: A has 1 + 5 = 6, B 7 and C 3, so
    // descending order is B, A, C, where the zone names alone would give A, B, C.
    passes->setSortment(true);
    passes->setSortOrder(1);
    CReportEditorTemplate preview;
    preview.setFieldsCollection(&collection);
    preview.appendData(QStringLiteral(R"([{"zone":"A","name":"a","passes":1},{"zone":"B","name":"b","passes":7},
                                          {"zone":"C","name":"c","passes":3},{"zone":"A","name":"d","passes":5}])"));
    // A group row holds its value and then the indicator sums, with no item for the "name" column,
    // so the sum is item 1.
    QStringList shown;
    for (const CReportEditorTemplate::MapIndex &row : preview.rows())
        if (row.level == 0)
            shown.append(row.items.at(0).text + QLatin1Char('=') + row.items.at(1).text);
    QCOMPARE(shown, (QStringList { "B=7", "A=6", "C=3" }));
}

void TestReportEditor::previewSortsRecords_data()
{
    QTest::addColumn<int>("nameOrder");
    QTest::addColumn<bool>("byDoor");
    QTest::addColumn<QStringList>("names");
    // The two records named Vera must both remain: equal sort keys do not merge rows.
    QTest::newRow("ascending") << 0 << false << QStringList { "Anna", "Boris", "Vera", "Vera" };
    QTest::newRow("descending") << 1 << false << QStringList { "Vera", "Vera", "Boris", "Anna" };
    // "door" comes before "name" in name order: doors decide first.
    QTest::newRow("two fields, in name order") << 0 << true << QStringList { "Vera", "Anna", "Boris", "Vera" };
}

void TestReportEditor::previewSortsRecords()
{
    QFETCH(int, nameOrder);
    QFETCH(bool, byDoor);
    QFETCH(QStringList, names);
    CReportEditorFieldsCollection collection;
    CReportEditorField *name = place(collection, 'c', QStringLiteral("name"), 0);
    name->setSortment(true);
    name->setSortOrder(nameOrder);
    // The door stands in cell 1, behind the name in cell 0, so the two-field case shows that cell
    // order does not set the sort priority. Door 1 gives Vera, door 2 Anna and Boris by name, door
    // 3 the other Vera.
    CReportEditorField *door = place(collection, 'c', QStringLiteral("door"), 1);
    door->setSortment(byDoor);
    CReportEditorTemplate preview;
    preview.setFieldsCollection(&collection);
    preview.appendData(QStringLiteral(R"([{"name":"Vera","door":3},{"name":"Anna","door":2},
                                          {"name":"Boris","door":2},{"name":"Vera","door":1}])"));
    QStringList shown;
    for (const CReportEditorTemplate::MapIndex &row : preview.rows())
        shown.append(row.items.constFirst().text);
    QCOMPARE(shown, names);
}

// Values of different kinds have no natural order, and a comparison that contradicts itself can
// upset a sort. The test therefore asks for no particular order, only that each record turns up
// once.
void TestReportEditor::previewSortOfMixedValuesKeepsEveryRecord()
{
    CReportEditorFieldsCollection collection;
    CReportEditorField *value = place(collection, 'c', QStringLiteral("value"), 0);
    value->setSortment(true);
    CReportEditorTemplate preview;
    preview.setFieldsCollection(&collection);
    // Numbers, texts, truth values, lists and missing values side by side.
    const QVariantList kinds { 3, QStringLiteral("b"), true, 2.5, QVariant(), QStringLiteral("10"), QVariantList { 1 },
                               QDate(2026, 1, 2), -1, QStringLiteral("a") };
    // The factor 7 shares no divisor with the ten kinds, so neighbouring records take scattered
    // ones: records 0, 1, 2 and 3 get the kinds 0, 7, 4 and 1.
    for (int i = 0; i < 200; ++i) {
        QVariantMap data { { QStringLiteral("id"), i } };
        // Missing values come in two forms: record 4 has no "value" key at all, while record 2
        // gets the key with an invalid QVariant, since 2 * 7 % 10 = 4.
        if (kinds.at(i % kinds.size()).isValid())
            data.insert(QStringLiteral("value"), kinds.at((i * 7) % kinds.size()));
        preview.appendData(data);
    }
    // The id column is placed after the data has come in, and refrash() brings the rows up to date
    // before they are read.
    place(collection, 'c', QStringLiteral("id"), 1);
    preview.refrash();
    QCOMPARE(preview.rows().size(), 200);
    QSet<QString> ids;
    for (const CReportEditorTemplate::MapIndex &row : preview.rows())
        ids.insert(row.items.at(1).text);
    // 200 rows with 200 different ids mean that no record was lost or shown twice.
    QCOMPARE(ids.size(), 200);
}

void TestReportEditor::previewSums_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariant>("sum");
    QTest::addColumn<QString>("text");
    QTest::newRow("32-bit integers") << QVariantList { 2, 5, -1 } << QVariant(6) << "6";
    // The shift binds tighter than the |, so the expected value is 2^40 + 1, which would not fit
    // into 32 bits.
    QTest::newRow("64-bit integers") << QVariantList { qlonglong(1) << 40, qlonglong(1) } << QVariant(qlonglong(1) << 40 | 1)
                                     << "1099511627777";
    QTest::newRow("reals") << QVariantList { 0.5, 1.25 } << QVariant(1.75) << "1.75";
    // The first value is an int, so the sum stays an int: 3, not 3.25.
    QTest::newRow("the first value's kind decides") << QVariantList { 1, 2.25 } << QVariant(3) << "3";
    // A text in first place rules out a sum even if it reads as a number and a real number
    // follows.
    QTest::newRow("texts give no sum") << QVariantList { QStringLiteral("1"), 2 } << QVariant() << "";
    QTest::newRow("truth values give no sum") << QVariantList { true, true } << QVariant() << "";
    // The first record decides here too: the 2 in the second one does not rescue the sum.
    QTest::newRow("a missing first value gives no sum") << QVariantList { QVariant(), 2 } << QVariant() << "";
    QTest::newRow("no records") << QVariantList {} << QVariant() << "";
}

void TestReportEditor::previewSums()
{
    QFETCH(QVariantList, values);
    QFETCH(QVariant, sum);
    QFETCH(QString, text);
    QList<QVariantMap> records;
    // An invalid value stands for a record that lacks the key, not for a key with an empty value.
    for (const QVariant &value : values)
        records.append(value.isValid() ? QVariantMap { { QStringLiteral("v"), value } } : QVariantMap {});
    const QVariant result = CReportEditorTemplate::calcSum(records, QStringLiteral("v"));
    // The kinds are compared separately because QVariant's == can treat an int and a double of
    // equal value as the same.
    QCOMPARE(result.userType(), sum.userType());
    QCOMPARE(result, sum);
    QCOMPARE(CReportEditorTemplate::text(result), text);
}

void TestReportEditor::previewTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << QVariant(-42) << "-42";
    // 9000000000 is beyond the 32-bit limit of 2147483647, so a detour through int would show.
    QTest::newRow("64-bit integer") << QVariant(qlonglong(9000000000)) << "9000000000";
    QTest::newRow("real") << QVariant(2.5) << "2.5";
    // Reals are cut to six significant digits and switch to an exponent when large: 1234567 loses
    // its last digit to rounding.
    QTest::newRow("real, six digits") << QVariant(1234567.0) << "1.23457e+06";
    QTest::newRow("small real") << QVariant(0.0000125) << "1.25e-05";
    QTest::newRow("whole real") << QVariant(10.0) << "10";
    QTest::newRow("text") << QVariant(QStringLiteral("Gate 1")) << "Gate 1";
    QTest::newRow("date") << QVariant(QDate(2026, 3, 4)) << "04.03.2026";
    QTest::newRow("time") << QVariant(QTime(7, 8, 9)) << "07:08:09";
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 3, 4), QTime(7, 8, 9))) << "04.03.2026 07:08:09";
    // Kinds without a text form give an empty string, not "true" or a placeholder; cells showing
    // them stay blank.
    QTest::newRow("truth value") << QVariant(true) << "";
    QTest::newRow("no value") << QVariant() << "";
    QTest::newRow("list") << QVariant(QVariantList { 1, 2 }) << "";
}

void TestReportEditor::previewTexts()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(CReportEditorTemplate::text(value), text);
}

void TestReportEditor::previewBadSampleData_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("rows");
    // Valid JSON that is not an array counts as no records, just like text that cannot be parsed.
    QTest::newRow("an object") << R"({"name":"x"})" << QStringList {};
    QTest::newRow("no JSON") << "name: x" << QStringList {};
    QTest::newRow("empty") << "" << QStringList {};
    // Two of the six entries are objects and become rows. Both end in an empty cell, x because a
    // truth value has no text and z because it has no "flag".
    QTest::newRow("entries that are no objects are left out")
        << R"([1, {"name":"x","flag":true}, "y", null, [2], {"name":"z"}])" << QStringList { "0|x,", "0|z," };
}

void TestReportEditor::previewBadSampleData()
{
    QFETCH(QString, data);
    QFETCH(QStringList, rows);
    CReportEditorFieldsCollection collection;
    place(collection, 'c', QStringLiteral("name"), 0);
    place(collection, 'c', QStringLiteral("flag"), 1);
    CReportEditorTemplate preview;
    preview.setFieldsCollection(&collection);
    // An old record is loaded first to show that a JSON string replaces the stored records, even
    // when the new string is unusable.
    preview.appendData(QStringLiteral(R"([{"name":"old"}])"));
    QCOMPARE(preview.rows().size(), 1);
    preview.appendData(data);
    QCOMPARE(rowTexts(preview), rows);
    QCOMPARE(preview.recordsCount(), rows.size());
    QCOMPARE(preview.height(), 30.0 * rows.size());
}

void TestReportEditor::previewWithoutCollectionKeepsRows()
{
    CReportEditorFieldsCollection collection;
    place(collection, 'c', QStringLiteral("name"), 0);
    CReportEditorTemplate preview;
    preview.appendData(QStringLiteral(R"([{"name":"a"}])"));
    // Without a collection the record is stored but there are no columns to build rows from;
    // setting the collection below makes the row appear without another append.
    QVERIFY(preview.rows().isEmpty());
    preview.setFieldsCollection(&collection);
    QCOMPARE(rowTexts(preview), QStringList { "0|a" });
    preview.setFieldsCollection(nullptr);
    // A single map is added to the stored records, unlike a JSON string. With no collection set
    // the rows are not rebuilt, so recordsCount() is 2 while rows() still has one entry.
    preview.appendData(record({ { "name", QStringLiteral("b") } }));
    QCOMPARE(preview.recordsCount(), 2);
    QCOMPARE(rowTexts(preview), QStringList { "0|a" });
    preview.setFieldsCollection(&collection);
    QCOMPARE(rowTexts(preview), (QStringList { "0|a", "0|b" }));
}

void TestReportEditor::previewOutlivesItsCollectionWithoutCrash()
{
    // The preview is declared outside the inner block so that the collection is destroyed first.
    CReportEditorTemplate preview;
    {
        CReportEditorFieldsCollection collection;
        place(collection, 'c', QStringLiteral("name"), 0);
        preview.setFieldsCollection(&collection);
        preview.appendData(QStringLiteral(R"([{"name":"a"}])"));
    }
    // The pointer has to be null once the collection is gone; the calls below would otherwise
    // reach a destroyed object.
    QCOMPARE(preview.fieldsCollection(), nullptr);
    preview.refrash(true);
    preview.appendData(record({ { "name", QStringLiteral("b") } }));
    QCOMPARE(rowTexts(preview), QStringList { "0|a" });
}

void TestReportEditor::previewFollowsCollection()
{
    CReportEditorFieldsCollection collection;
    CReportEditorField *name = place(collection, 'c', QStringLiteral("name"), 0);
    CReportEditorField *door = place(collection, 'c', QStringLiteral("door"), 1, 50);
    CReportEditorTemplate preview;
    preview.setFieldsCollection(&collection);
    preview.appendData(QStringLiteral(R"([{"name":"b","door":1},{"name":"a","door":2}])"));
    QCOMPARE(rowTexts(preview), (QStringList { "0|b,1", "0|a,2" }));
    // A dragged column leaves the preview at once, taking its 50 off the width of 150, and
    // moveFinish() brings it back in its old cell.
    door->moveStart();
    QCOMPARE(rowTexts(preview), (QStringList { "0|b", "0|a" }));
    QCOMPARE(preview.width(), 100.0);
    door->moveFinish();
    QCOMPARE(rowTexts(preview), (QStringList { "0|b,1", "0|a,2" }));
    // Whole records move: the 2 stays with "a" when the rows change places.
    name->setSortment(true);
    QCOMPARE(rowTexts(preview), (QStringList { "0|a,2", "0|b,1" }));
    door->setEnable(false);
    QCOMPARE(rowTexts(preview), (QStringList { "0|a", "0|b" }));
    // The collection offers enabled fields only: showing all brings back none.
    preview.refrash(true);
    QCOMPARE(rowTexts(preview), (QStringList { "0|a", "0|b" }));
    QCOMPARE(preview.width(), 100.0);
}

void TestReportEditor::previewPaintsGrid()
{
    CReportEditorFieldsCollection collection;
    place(collection, 'g', QStringLiteral("zone"), 0);
    place(collection, 'c', QStringLiteral("name"), 0, 120);
    place(collection, 'c', QStringLiteral("flag"), 1, 80);
    place(collection, 'i', QStringLiteral("passes"), 0, 60);
    CReportEditorTemplate preview;
    preview.setFieldsCollection(&collection);
    preview.appendData(QStringLiteral(R"([{"zone":"North","name":"Anna","flag":true,"passes":12}])"));
    QCOMPARE(preview.width(), 260.0);
    // One group row and one record row, 30 each.
    QCOMPARE(preview.height(), 60.0);
    QImage image(260, 60, QImage::Format_ARGB32);
    // A new QImage has undefined contents; the white ground keeps stray pixels from passing as
    // lines or text.
    image.fill(Qt::white);
    QPainter painter(&image);
    preview.paint(&painter);
    // Painting must be finished before the image is saved and its pixels are read.
    painter.end();
    image.save(TestSupport::outputDir(QStringLiteral("reporteditor")) + QStringLiteral("/preview.png"));

    // A line of RGB(200, 200, 200), antialiased over one or two pixels.
    const auto grey = [&](int x, int y) {
        // The pixel above is tried too, because a line on a row boundary may fall on either side
        // of it or be spread over both.
        for (int dy : { 0, -1 }) {
            const QColor c = image.pixelColor(x, y + dy);
            // The range allows for blending: 200 mixed half and half with white gives about 227.
            // Nearly equal channels rule out coloured pixels.
            if (c.red() >= 150 && c.red() <= 240 && qAbs(c.red() - c.green()) < 10 && qAbs(c.red() - c.blue()) < 10)
                return true;
        }
        return false;
    };
    // The limit of 120 lets dark text count but not the grid, whose grey is 200 or lighter.
    // QRect's bottom() and right() still belong to the area, hence the <=.
    const auto darkIn = [&](const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 120)
                    return true;
        return false;
    };
    // Row lines under both rows; the group row has one divider (before the
    // indicator), the record row two.
    QVERIFY(grey(60, 30));
    // The second row ends at y = 60, outside the image, so its line is looked for in the last
    // pixel row, 59.
    QVERIFY(grey(230, 59));
    QVERIFY(grey(200, 15));
    // x = 120 is the border between name and flag. The group value runs across both columns, so
    // the line is missing at y = 15 and present at y = 45.
    QVERIFY(!grey(120, 15));
    QVERIFY(grey(120, 45));
    QVERIFY(grey(200, 45));
    // Texts: the group value, its sum, the record's name (indented by 10 at
    // level 1) and value, and nothing in the truth value's cell.
    QVERIFY(darkIn(QRect(5, 5, 60, 20)));
    QVERIFY(darkIn(QRect(205, 5, 50, 20)));
    // This strip, x from 1 to 13 in the record row, would hold the start of the name if the indent
    // were not applied.
    QVERIFY(!darkIn(QRect(1, 33, 13, 24)));
    QVERIFY(darkIn(QRect(15, 35, 80, 20)));
    // The area lies between the dividers at 120 and 200 and stays clear of both, so only a text
    // drawn for the flag could darken it.
    QVERIFY(!darkIn(QRect(122, 33, 76, 24)));
    QVERIFY(darkIn(QRect(205, 35, 50, 20)));
}
