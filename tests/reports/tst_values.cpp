// Conversion, text and empty value of the eight value types, and how a field
// object is read.
#include "creportfield.h"
#include "reporttestsupport.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QtTest>

#include <limits>

#include <memory>

// Checks how a report field turns raw values into typed ones and typed ones into shown text. The
// table-driven tests send each value through convert() and then format(), starting from a raw
// value or from the field's own emptyValue(). The other tests build fields from JSON objects or
// with the constructor and read their properties back, covering missing keys, keys of the wrong
// type and join tables with gaps.
class TestReportValues : public QObject
{
    Q_OBJECT
private slots:
    void convertAndFormat_data();
    void convertAndFormat();
    void emptyValue_data();
    void emptyValue();
    void fieldObjectDefaults();
    void mistypedKeysTakeDefaults();
    void joinTable();
    void constructedField();
};

namespace {
// Id 2 appears twice so that the rows can show which entry wins: the later one, "Second".
const QJsonObject joins{{"names", QJsonArray{QJsonObject{{"id", 1}, {"name", "One"}},
                                             QJsonObject{{"id", 2}, {"name", "Two"}},
                                             QJsonObject{{"id", 2}, {"name", "Second"}}}}};

// Sets the join for whichever value type is asked for, though the names expected in the rows
// appear only with type 0. The returned pointer owns the field and frees it at the end of each
// row.
std::unique_ptr<CReportField> joinedField(int valueType)
{
    return std::unique_ptr<CReportField>(ReportTest::fieldFromJson(
        QJsonObject{{"field", 0}, {"valueType", valueType}, {"join", "names"}}, joins));
}
} // namespace

void TestReportValues::convertAndFormat_data()
{
    QTest::addColumn<int>("valueType");
    QTest::addColumn<QVariant>("raw");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    const QVariant none;
    // Numbers arrive as reals, as JSON numbers do, and have to become qint64 ids before the table
    // is searched.
    QTest::newRow("object: joined id") << 0 << QVariant(2.0) << QVariant(qint64(2)) << "Second";
    // An id without an entry keeps its value but shows nothing, not the number.
    QTest::newRow("object: id not in table") << 0 << QVariant(7.0) << QVariant(qint64(7)) << "";
    // Cutting 0.6 down to 0 would find no name; rounding gives id 1.
    QTest::newRow("object: real to nearest id") << 0 << QVariant(0.6) << QVariant(qint64(1)) << "One";
    QTest::newRow("object: text id") << 0 << QVariant("1") << QVariant(qint64(1)) << "One";
    // Null becomes id 0, which has no entry in this table, hence the empty text.
    QTest::newRow("object: null") << 0 << none << QVariant(qint64(0)) << "";

    QTest::newRow("text: text") << 1 << QVariant("abc") << QVariant("abc") << "abc";
    QTest::newRow("text: number") << 1 << QVariant(5.0) << QVariant("5") << "5";
    QTest::newRow("text: null") << 1 << none << QVariant("") << "";

    QTest::newRow("bool: true") << 2 << QVariant(true) << QVariant(true) << "True";
    QTest::newRow("bool: zero") << 2 << QVariant(0.0) << QVariant(false) << "False";
    QTest::newRow("bool: non-zero") << 2 << QVariant(3.0) << QVariant(true) << "True";
    // A text is false when it is empty, "0" or "false" in either case. Anything else is true, even
    // "no".
    QTest::newRow("bool: empty text") << 2 << QVariant("") << QVariant(false) << "False";
    QTest::newRow("bool: text 0") << 2 << QVariant("0") << QVariant(false) << "False";
    QTest::newRow("bool: text FALSE") << 2 << QVariant("FALSE") << QVariant(false) << "False";
    QTest::newRow("bool: other text") << 2 << QVariant("no") << QVariant(true) << "True";
    QTest::newRow("bool: null") << 2 << none << QVariant(false) << "False";

    QTest::newRow("int: real to nearest") << 3 << QVariant(2.6) << QVariant(qint64(3)) << "3";
    // Negative reals round to the nearest integer too; cutting off the fraction would give -2.
    QTest::newRow("int: negative") << 3 << QVariant(-2.6) << QVariant(qint64(-3)) << "-3";
    QTest::newRow("int: large real") << 3 << QVariant(9.2e18) << QVariant(qint64(9200000000000000000)) << "9200000000000000000";
    // The largest qint64 is about 9.22e18, so 9.3e18 is held at that limit. A plain cast of such a
    // real is undefined in C++.
    QTest::newRow("int: real above the range") << 3 << QVariant(9.3e18)
                                               << QVariant(std::numeric_limits<qint64>::max()) << "9223372036854775807";
    QTest::newRow("int: real below the range") << 3 << QVariant(-1e19)
                                               << QVariant(std::numeric_limits<qint64>::min()) << "-9223372036854775808";
    QTest::newRow("int: decimal text") << 3 << QVariant("42") << QVariant(qint64(42)) << "42";
    // A text must be a number as a whole; the leading 4 is not picked out.
    QTest::newRow("int: other text") << 3 << QVariant("4x") << QVariant(qint64(0)) << "0";
    QTest::newRow("int: null") << 3 << none << QVariant(qint64(0)) << "0";

    // Only the text is cut to six significant digits; the value keeps all seven.
    QTest::newRow("real: six digits") << 4 << QVariant(1234567.0) << QVariant(1234567.0) << "1.23457e+06";
    QTest::newRow("real: half") << 4 << QVariant(0.5) << QVariant(0.5) << "0.5";
    QTest::newRow("real: text") << 4 << QVariant("2.25") << QVariant(2.25) << "2.25";
    QTest::newRow("real: null") << 4 << none << QVariant(0.0) << "0";

    QTest::newRow("date-time: ISO text")
        << 5 << QVariant("2021-03-04T12:05:09") << QVariant(QDateTime(QDate(2021, 3, 4), QTime(12, 5, 9)))
        << "04.03.2021 12:05:09";
    // An unreadable text gives an invalid date-time that shows as an empty cell.
    QTest::newRow("date-time: not a date") << 5 << QVariant("soon") << QVariant(QDateTime()) << "";
    QTest::newRow("date-time: null") << 5 << none << QVariant(QDateTime()) << "";

    QTest::newRow("date: ISO text") << 6 << QVariant("2021-03-04") << QVariant(QDate(2021, 3, 4)) << "04.03.2021";
    QTest::newRow("date: ISO date-time text")
        << 6 << QVariant("2021-03-04T12:05:09") << QVariant(QDate(2021, 3, 4)) << "04.03.2021";
    // The form in which dates are shown is not accepted as input, so a shown text cannot be fed
    // back as a raw value.
    QTest::newRow("date: not a date") << 6 << QVariant("31.12.2020") << QVariant(QDate()) << "";

    QTest::newRow("duration: h:mm") << 7 << QVariant("1:30") << QVariant(qint64(5400)) << "1:30";
    // 3600 + 1800 + 45 = 5445 s. The value keeps the seconds while the text leaves them out.
    QTest::newRow("duration: h:mm:ss") << 7 << QVariant("1:30:45") << QVariant(qint64(5445)) << "1:30";
    QTest::newRow("duration: further parts ignored")
        << 7 << QVariant("1:30:45:99") << QVariant(qint64(5445)) << "1:30";
    // The unreadable part counts as 0 and the hour before it still stands.
    QTest::newRow("duration: part not a number") << 7 << QVariant("1:xx") << QVariant(qint64(3600)) << "1:00";
    // 3725 s is 1 h 2 min 5 s; left-over seconds are cut off, never rounded up, as the row with 59
    // s also shows.
    QTest::newRow("duration: 3725 s") << 7 << QVariant(3725.0) << QVariant(qint64(3725)) << "1:02";
    // Hours run on past a day: 90000 / 3600 = 25.
    QTest::newRow("duration: 90000 s") << 7 << QVariant(90000.0) << QVariant(qint64(90000)) << "25:00";
    QTest::newRow("duration: a million seconds") << 7 << QVariant(1e6) << QVariant(qint64(1000000)) << "277:46";
    QTest::newRow("duration: 59 s") << 7 << QVariant(59.0) << QVariant(qint64(59)) << "0:00";
    // Unlike the integer type, a real with a fraction is not rounded here but gives 0.
    QTest::newRow("duration: fraction") << 7 << QVariant(90.5) << QVariant(qint64(0)) << "0:00";
    // The sign stands once before the hours, and the minutes are taken from the magnitude.
    QTest::newRow("duration: negative") << 7 << QVariant(-3725.0) << QVariant(qint64(-3725)) << "-1:02";
    // Less than a whole minute shows no sign, so "-0:00" does not occur.
    QTest::newRow("duration: minus five seconds") << 7 << QVariant(-5.0) << QVariant(qint64(-5)) << "0:00";
    // The hours are 0 here, so the minus cannot come from printing the hour number.
    QTest::newRow("duration: minus a minute") << 7 << QVariant(-60.0) << QVariant(qint64(-60)) << "-0:01";
    // 9e15 hours are 3.24e19 seconds, beyond qint64, so the value stops at the maximum. That is
    // 2562047788015215 hours and 1807 seconds, shown as 30 minutes.
    QTest::newRow("duration: hours beyond the range") << 7 << QVariant("9000000000000000:00")
                                                      << QVariant(std::numeric_limits<qint64>::max())
                                                      << "2562047788015215:30";
    QTest::newRow("duration: null") << 7 << none << QVariant(qint64(0)) << "0:00";

    QTest::newRow("unknown type reads as text") << 9 << QVariant(5.0) << QVariant("5") << "5";
}

void TestReportValues::convertAndFormat()
{
    QFETCH(int, valueType);
    QFETCH(QVariant, raw);
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    const auto field = joinedField(valueType);
    // What convert() returns must also be accepted by it as input: "1:30" becomes the number 5400,
    // which has to stay 5400 on the second pass.
    const QVariant converted = field->convert(raw);
    QCOMPARE(converted, value);
    QCOMPARE(field->format(converted), text);
    // A cell made from another cell's value holds the same value and text.
    QCOMPARE(field->convert(converted), converted);
    QCOMPARE(field->format(field->convert(converted)), text);
}

// The empty values come in three kinds: an invalid QVariant, a zero for the two number types, and
// a valid QVariant holding an invalid date or date-time.
void TestReportValues::emptyValue_data()
{
    QTest::addColumn<int>("valueType");
    QTest::addColumn<QVariant>("empty");
    QTest::addColumn<QString>("text"); // what a cell made from it shows

    QTest::newRow("object") << 0 << QVariant() << "";
    QTest::newRow("text") << 1 << QVariant() << "";
    QTest::newRow("bool") << 2 << QVariant() << "False";
    QTest::newRow("int") << 3 << QVariant(qint64(0)) << "0";
    QTest::newRow("real") << 4 << QVariant(0.0) << "0";
    QTest::newRow("date-time") << 5 << QVariant(QDateTime()) << "";
    QTest::newRow("date") << 6 << QVariant(QDate()) << "";
    QTest::newRow("duration") << 7 << QVariant() << "0:00";
}

void TestReportValues::emptyValue()
{
    QFETCH(int, valueType);
    QFETCH(QVariant, empty);
    QFETCH(QString, text);

    const std::unique_ptr<CReportField> field(ReportTest::fieldOfType(valueType));
    // Validity is compared on its own so that an invalid QVariant cannot stand in for a zero or
    // for a null date.
    QCOMPARE(field->emptyValue().isValid(), empty.isValid());
    QCOMPARE(field->emptyValue(), empty);
    // The detour through convert() turns an invalid value into "False" for a bool and "0:00" for a
    // duration.
    QCOMPARE(field->format(field->convert(field->emptyValue())), text);
}

void TestReportValues::fieldObjectDefaults()
{
    const std::unique_ptr<CReportField> field(ReportTest::fieldFromJson(QJsonObject()));
    QCOMPARE(field->index(), 0);
    QCOMPARE(field->name(), QString());
    QCOMPARE(field->definition(), QString());
    QCOMPARE(field->fieldType(), 0);
    QCOMPARE(field->valueType(), 1);
    QCOMPARE(field->width(), 100);
    QCOMPARE(field->color(), QColor(255, 255, 255));
    // Without a colour key the field is opaque white, while a field made with the constructor is
    // transparent white.
    QCOMPARE(field->color().alpha(), 255);
    QVERIFY(!field->isSorted());
    QCOMPARE(field->sortOrder(), 0);
    QVERIFY(!field->isGrouped());
    // The height stays 0 until a header height is set.
    QCOMPARE(field->headerRect(), QRectF(0, 0, 100, 0));

    // Each key differs from its default, so a key that was not read would show up.
    const std::unique_ptr<CReportField> read(ReportTest::fieldFromJson(
        QJsonObject{{"field", 4}, {"name", "Door"}, {"result", "door"}, {"fieldType", 1}, {"valueType", 3},
                    {"width", 140}, {"color", "#102030"}, {"sortment", true}, {"sortOrder", 1}}));
    QCOMPARE(read->index(), 4);
    QCOMPARE(read->name(), QString("Door"));
    // The definition comes from the key "result", not from one of its own name.
    QCOMPARE(read->definition(), QString("door"));
    QCOMPARE(read->fieldType(), 1);
    QCOMPARE(read->valueType(), 3);
    QCOMPARE(read->width(), 140);
    QCOMPARE(read->color(), QColor(0x10, 0x20, 0x30));
    QVERIFY(read->isSorted());
    QCOMPARE(read->sortOrder(), 1);
    // The header keeps its first width until a header block lays it out.
    QCOMPARE(read->headerRect().width(), 100.0);
}

// Nothing is converted between JSON types: "4" is not read as 4, 1 not as true, and true not as 1.
// Integer keys take whole numbers only, so 2.5 and 120.5 fall back to 0 and 100 instead of being
// rounded.
void TestReportValues::mistypedKeysTakeDefaults()
{
    const std::unique_ptr<CReportField> field(ReportTest::fieldFromJson(
        QJsonObject{{"field", 2.5}, {"name", 7}, {"fieldType", "1"}, {"valueType", "4"}, {"width", 120.5},
                    {"sortment", 1}, {"sortOrder", true}, {"color", "no such colour"}}));
    QCOMPARE(field->index(), 0);
    QCOMPARE(field->name(), QString());
    QCOMPARE(field->fieldType(), 0);
    QCOMPARE(field->valueType(), 1);
    QCOMPARE(field->width(), 100);
    QVERIFY(!field->isSorted());
    QCOMPARE(field->sortOrder(), 0);
    // The colour is the exception: its type is right but its name unknown, which gives an invalid
    // colour and not the default white.
    QVERIFY(!field->color().isValid());
}

void TestReportValues::joinTable()
{
    // A join that names no table leaves the field without one.
    const std::unique_ptr<CReportField> unknown(ReportTest::fieldFromJson(
        QJsonObject{{"field", 0}, {"valueType", 0}, {"join", "missing"}}, joins));
    // Id 2 has a name in the table "names", so the empty text shows that no other table is used in
    // place of the missing one.
    QCOMPARE(unknown->format(unknown->convert(2.0)), QString());

    // Entries without an id sit under 0; a name that is not a text is empty.
    const QJsonObject sparse{{"t", QJsonArray{QJsonObject{{"name", "Zero"}}, QJsonObject{{"id", 3}, {"name", 5}}}}};
    const std::unique_ptr<CReportField> field(
        ReportTest::fieldFromJson(QJsonObject{{"field", 0}, {"valueType", 0}, {"join", "t"}}, sparse));
    // With an entry under 0, a value of 0 shows a name, and so does null, which converts to 0.
    QCOMPARE(field->format(field->convert(0.0)), QString("Zero"));
    // The number 5 given as a name is not turned into the text "5".
    QCOMPARE(field->format(field->convert(3.0)), QString());
}

void TestReportValues::constructedField()
{
    CReportField field(3, "Name", 120);
    QCOMPARE(field.index(), 3);
    // The constructor passes its width on to the header at once, whereas a field read from JSON
    // starts with a header width of 100.
    QCOMPARE(field.headerRect(), QRectF(0, 0, 120, 0));
    QCOMPARE(field.color(), QColor(255, 255, 255, 0));
    QCOMPARE(field.fieldType(), 0);
    QCOMPARE(field.valueType(), 1);

    field.setHeaderX(10);
    field.setHeaderY(20);
    field.setHeaderHeight(23);
    // The setters change position and height only; the width of 120 from the constructor stays.
    QCOMPARE(field.headerRect(), QRectF(10, 20, 120, 23));
    QCOMPARE(field.headerHeight(), 23.0);
}

// Runs the slots in the order of their declaration and returns 0 if none failed.
int runValueTests(int argc, char **argv)
{
    TestReportValues test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_values.moc"
