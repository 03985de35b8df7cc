/*
 * Pins down the byte format of CConverter, which turns integers, variant maps, lists of maps and
 * tables of rows into bytes or back. Golden bytes fix the format itself, and round trips check
 * that values and their types survive writing and reading. The rest feeds the readers cut,
 * oversized, deeply nested or otherwise unacceptable input, for which they must return an empty
 * result instead of the part read so far. Most tests take their cases from a data function of the
 * same name, and runConverterTests() runs them all.
 */
#include "allocationguard.h"
#include "cconverter.h"

#include <QDateTime>
#include <QStringList>
#include <QEasingCurve>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCborMap>
#include <QCborArray>
#include <QBitArray>
#include <QRegExp>
#include <QRegularExpression>
#include <QLine>
#include <QLocale>
#include <QtTest>

namespace {

// fromHex() skips characters that are not hex digits, so the spaces in the literals only group the
// fields. A mistyped letter would be skipped just as quietly and shift the bytes after it.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once for each row its
// `_data` partner adds. The names and types in QFETCH must match the columns added there.
class TestConverter : public QObject
{
    Q_OBJECT
private slots:
    void integers_data();
    void integers();
    void uids_data();
    void uids();
    void goldenMaps_data();
    void goldenMaps();
    void nullAndEmptyText();
    void repeatedKeyKeepsLast();
    void roundTrip_data();
    void roundTrip();
    void goldenTable();
    void qtCoreTypesReadAsThemselves_data();
    void qtCoreTypesReadAsThemselves();
    void easingCurvesReadWithoutTheirFunction();
    void hostileInput_data();
    void hostileInput();
    void nestingIsBounded();
    void zonedDateTimes_data();
    void zonedDateTimes();
};

void TestConverter::integers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("writable");
    QTest::newRow("one") << hex("00000001") << 1 << true;
    QTest::newRow("minus one") << hex("ffffffff") << -1 << true;
    // Differs when read from either end: 01000003 is 16777219 with the high byte first, but would
    // be 50331649 with the low byte first.
    QTest::newRow("big-endian") << hex("01000003") << 0x1000003 << true;
    QTest::newRow("three bytes") << hex("000001") << 0 << false;
    // Reading ignores what follows the first four bytes. It is not writable because writing 7
    // gives 00000007, without the two extra bytes.
    QTest::newRow("six bytes read four") << hex("00000007ffff") << 7 << false;
    QTest::newRow("empty") << QByteArray() << 0 << false;
}

void TestConverter::integers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, value);
    QFETCH(bool, writable);
    QCOMPARE(CConverter::integer(bytes), value);
    if (writable)
        QCOMPARE(CConverter::array(value), bytes);
}

void TestConverter::uids_data()
{
    const QUuid known("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QUuid>("uid");
    QTest::newRow("braces") << QByteArray("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}") << known;
    QTest::newRow("no braces") << QByteArray("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0") << known;
    QTest::newRow("upper case") << QByteArray("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}") << known;
    // The length is passed because the constructor would otherwise stop at the zero byte: 38
    // characters of uid, the zero and four of junk make 43.
    QTest::newRow("zero byte ends the text")
        << QByteArray("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}\0junk", 43) << known;
    // The text ends after "{0f1e2d3c-4b5a", which is no whole uid, so the result is null; the
    // characters behind the zero must not be joined on.
    QTest::newRow("zero byte inside")
        << QByteArray("{0f1e2d3c-4b5a\0-6978-8796-a5b4c3d2e1f0}", 39) << QUuid();
    QTest::newRow("word") << QByteArray("hello") << QUuid();
    QTest::newRow("empty") << QByteArray() << QUuid();
}

void TestConverter::uids()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QUuid, uid);
    QCOMPARE(CConverter::uid(bytes), uid);
}

void TestConverter::goldenMaps_data()
{
    // A map is its entry count and then the entries. Each entry is the key's length in bytes, the
    // key in UTF-16 with the high byte first, the type id, a null flag of one byte and the value.
    // So "a" with 1 becomes 00000002 0061, 00000002, 00, 00000001.
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty map") << QVariantMap() << hex("00000000");
    // Qt orders keys by UTF-16 code unit; entries go out from the greatest key.
    QTest::newRow("two keys, greatest first") << QVariantMap { { "a", 1 }, { "b", QString("x") } }
                                              << hex("00000002"
                                                     "00000002 0062  0000000a 00  00000002 0078"
                                                     "00000002 0061  00000002 00  00000001");
    // "a" is 0061 and "B" is 0042, so "a" is the greater key and goes out first. An order that
    // ignored case would put "B" first.
    QTest::newRow("upper case sorts before lower case") << QVariantMap { { "a", true }, { "B", true } }
                                                        << hex("00000002"
                                                               "00000002 0061  00000001 00 01"
                                                               "00000002 0042  00000001 00 01");
    // Type 0 with the null flag set, and no value bytes after it.
    QTest::newRow("invalid variant") << QVariantMap { { "v", QVariant() } }
                                     << hex("00000001 00000002 0076 00000000 01");
    // Elements of a list have no keys: after the count of 2 come type, null flag and value of
    // each. "m" is written before "l", being the greater key.
    QTest::newRow("nested map and list")
        << QVariantMap { { "m", QVariantMap { { "k", 1 } } }, { "l", QVariantList { 1, QString("x") } } }
        << hex("00000002"
               "00000002 006d  00000008 00  00000001  00000002 006b  00000002 00 00000001"
               "00000002 006c  00000009 00  00000002  00000002 00 00000001  0000000a 00 00000002 0078");
    QTest::newRow("nested map keeps descending order")
        << QVariantMap { { "m", QVariantMap { { "a", 1 }, { "z", 2 } } } }
        << hex("00000001  00000002 006d  00000008 00  00000002"
               "00000002 007a  00000002 00 00000002"
               "00000002 0061  00000002 00 00000001");
    QTest::newRow("byte array") << QVariantMap { { "p", QByteArray("\x01\x02", 2) } }
                                << hex("00000001  00000002 0070  0000000c 00  00000002 0102");
}

void TestConverter::goldenMaps()
{
    QFETCH(QVariantMap, map);
    QFETCH(QByteArray, bytes);
    // Compared as spaced hex so that a failure shows readable bytes. Writing and reading are each
    // checked against the same golden bytes, so an error made alike in both cannot cancel out.
    QCOMPARE(CConverter::array(map).toHex(' '), bytes.toHex(' '));
    QCOMPARE(CConverter::parseParams(bytes), map);
}

void TestConverter::nullAndEmptyText()
{
    const QVariantMap map { { "n", QString() }, { "e", QString("") } };
    const QByteArray bytes = hex("00000002"
                                 "00000002 006e  0000000a 00  ffffffff"
                                 "00000002 0065  0000000a 00  00000000");
    QCOMPARE(CConverter::array(map).toHex(' '), bytes.toHex(' '));
    const QVariantMap read = CConverter::parseParams(bytes);
    // Qt treats a null and an empty QString as equal, so comparing whole maps would not notice if
    // one became the other. Length ffffffff stands for null, 00000000 for empty.
    QVERIFY(read.value("n").toString().isNull());
    QVERIFY(!read.value("e").toString().isNull());
    QVERIFY(read.value("e").toString().isEmpty());
}

void TestConverter::repeatedKeyKeepsLast()
{
    const QByteArray bytes = hex("00000002"
                                 "00000002 006b  00000002 00 00000001"
                                 "00000002 006b  00000002 00 00000002");
    const QVariantMap read = CConverter::parseParams(bytes);
    // Both values stay in the map under the one key. value() returns the one inserted last, so the
    // entries have to be inserted in the order of the bytes.
    QCOMPARE(read.count("k"), 2);
    QCOMPARE(read.value("k").toInt(), 2);
}

void TestConverter::roundTrip_data()
{
    QTest::addColumn<TParams>("list");
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58, 7), Qt::UTC);
    QTest::newRow("empty list") << TParams();
    QTest::newRow("filter") << TParams { { { ":id", 7 }, { ":parent", 0 } } };
    // The values reach past the simple cases: 2 to the power of 40 does not fit into 32 bits, the
    // text is not Latin, and the time has milliseconds.
    QTest::newRow("plain values") << TParams { { { "i", 42 }, { "l", qint64(1) << 40 }, { "d", 2.5 },
        { "b", false }, { "t", QStringLiteral("Иванов") }, { "a", QByteArray(300, 'z') }, { "w", when },
        { "date", when.date() }, { "u", QUuid::createUuid() },
        { "s", QStringList { "x", "", QString() } } } };
    QTest::newRow("two maps, nested")
        << TParams { { { "m", QVariantMap { { "k", QVariantList { QVariantMap { { "deep", 1 } } } } } } },
               { { "x", QVariant() } } };
}

void TestConverter::roundTrip()
{
    QFETCH(TParams, list);
    const QByteArray bytes = CConverter::array(list);
    QCOMPARE(CConverter::integer(bytes), list.size());
    // A list of maps is a count and the maps, each as the codec writes it alone.
    QByteArray expected = CConverter::array(list.size());
    for (const QVariantMap &map : list)
        expected += CConverter::array(map);
    QCOMPARE(bytes, expected);
    // Skips the count of four bytes. Each map is then read from its own start with the later maps
    // still behind it, so parseParams() has to stop at the end of the first map it meets.
    int offset = 4;
    for (const QVariantMap &map : list) {
        const QByteArray one = CConverter::array(map);
        QCOMPARE(CConverter::parseParams(bytes.mid(offset)), map);
        offset += one.size();
    }
    if (list.isEmpty()) {
        QVERIFY(CConverter::parseParams(bytes).isEmpty());
        QVERIFY(CConverter::data(bytes).isEmpty());
    }
}

void TestConverter::goldenTable()
{
    // A table is a row count, then for each row a value count and the values without keys. The
    // rows here have two values and one, so rows need not be equally long.
    const QByteArray bytes = hex("00000002"
                                 "00000002  00000002 00 00000001  0000000a 00 00000002 0061"
                                 "00000001  00000002 00 00000002"
                                 "dead"); // what follows the table is ignored
    const TRows rows = CConverter::data(bytes);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), (QVector<QVariant> { 1, QString("a") }));
    QCOMPARE(rows.at(1), (QVector<QVariant> { 2 }));
    QCOMPARE(CConverter::parseData(bytes), rows);
    // Five bytes less takes away the two ignored ones and three of the last integer's four. The
    // first row is still whole, but a table cut short gives no rows at all.
    QVERIFY(CConverter::data(bytes.left(bytes.size() - 5)).isEmpty());
}

void TestConverter::qtCoreTypesReadAsThemselves_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("point") << QVariant(QPoint(-3, 7));
    QTest::newRow("point, real") << QVariant(QPointF(1.5, -2.25));
    QTest::newRow("size") << QVariant(QSize(270, 100));
    QTest::newRow("size, real") << QVariant(QSizeF(0.5, 3));
    QTest::newRow("rectangle") << QVariant(QRect(1, 2, 3, 4));
    QTest::newRow("rectangle, real") << QVariant(QRectF(1.5, 2, 3, 4.5));
    QTest::newRow("line") << QVariant(QLine(1, 2, 3, 4));
    QTest::newRow("line, real") << QVariant(QLineF(1, 2.5, 3, 4));
    QTest::newRow("bits") << QVariant(QBitArray(13, true));
    QTest::newRow("no bits") << QVariant(QBitArray());
    QTest::newRow("locale") << QVariant(QLocale(QLocale::German, QLocale::Germany));
    QTest::newRow("pattern, old form") << QVariant(QRegExp("a+b", Qt::CaseInsensitive));
    QTest::newRow("pattern") << QVariant(QRegularExpression("^b+$", QRegularExpression::MultilineOption));
    QTest::newRow("json number") << QVariant(QJsonValue(3.5));
    QTest::newRow("json text") << QVariant(QJsonValue(QStringLiteral("Иванов")));
    QTest::newRow("json object value") << QVariant(QJsonValue(QJsonObject { { "a", 1 } }));
    QTest::newRow("json object") << QVariant(QJsonObject { { "a", QJsonArray { 1, "x" } } });
    QTest::newRow("json array") << QVariant(QJsonArray { 1, true, "x" });
    QTest::newRow("json document") << QVariant(QJsonDocument(QJsonObject { { "k", "v" } }));
    QTest::newRow("cbor value") << QVariant::fromValue(QCborValue(5));
    QTest::newRow("cbor array") << QVariant::fromValue(QCborArray { 1, "two" });
    QTest::newRow("cbor map") << QVariant::fromValue(QCborMap { { 1, "one" } });
    QTest::newRow("cbor simple type") << QVariant::fromValue(QCborSimpleType(20));
    QTest::newRow("null point") << QVariant(QVariant::Point);
}

void TestConverter::qtCoreTypesReadAsThemselves()
{
    QFETCH(QVariant, value);
    // "v" is the greater key and so is written before "n". If reading a value took too few or too
    // many bytes, the entry for "n" behind it would go wrong as well.
    const QVariantMap read = CConverter::parseParams(CConverter::array(QVariantMap { { "v", value }, { "n", 1 } }));
    QCOMPARE(read.size(), 2);
    // Checked apart from the value, because comparing variants may convert one type to the other
    // and call them equal.
    QCOMPARE(read.value("v").userType(), value.userType());
    QCOMPARE(read.value("v"), value);
    QCOMPARE(read.value("v").isNull(), value.isNull());
}

void TestConverter::easingCurvesReadWithoutTheirFunction()
{
    QEasingCurve curve(QEasingCurve::OutBack);
    // Not the default overshoot, so a parameter lost on the way would show in the comparisons
    // below.
    curve.setOvershoot(2.5);
    const QVariantMap read = CConverter::parseParams(CConverter::array(QVariantMap { { "e", curve } }));
    QCOMPARE(read.value("e").userType(), int(QMetaType::QEasingCurve));
    const QEasingCurve back = read.value("e").value<QEasingCurve>();
    QCOMPARE(back.type(), QEasingCurve::OutBack);
    QCOMPARE(back.overshoot(), 2.5);
    QCOMPARE(back.valueForProgress(0.3), curve.valueForProgress(0.3));
    QCOMPARE(read.value("e").value<QEasingCurve>(), QEasingCurve(curve));

    // The address of the curve's function is written as zero, for every
    // curve: the bytes of a value are the same in every run.
    QCOMPARE(CConverter::array(QVariantMap { { "e", QEasingCurve(QEasingCurve::OutQuad) } }),
        hex("00000001 00000002 0065 0000001d 00 02 0000000000000000 00"));
    QCOMPARE(CConverter::array(QVariantMap { { "e", QEasingCurve() } }),
        hex("00000001 00000002 0065 0000001d 00 00 0000000000000000 00"));
    QEasingCurve custom(QEasingCurve::Linear);
    custom.setCustomType([](qreal progress) { return progress * progress; });
    // The address starts at byte 16: entry count 4, key length 4, key 2, type id 4, null flag 1
    // and curve type 1. The three curves are one with parameters set, a built-in one and one with
    // a function of its own.
    for (const QEasingCurve &written : { curve, QEasingCurve(QEasingCurve::InElastic), custom })
        QCOMPARE(CConverter::array(QVariantMap { { "e", written } }).mid(16, 8), QByteArray(8, '\0'));

    // A curve naming a function of the writer's process is not read.
    const QByteArray customBytes = hex("00000001 00000002 0065 0000001d 00 2f 00007f0012345678 00");
    QVERIFY(CConverter::parseParams(customBytes).isEmpty());
    // The same address with a built-in curve type is accepted: the type alone decides the
    // function, and the address from the bytes is dropped.
    const QByteArray plain = hex("00000001 00000002 0065 0000001d 00 02 00007f0012345678 00");
    QCOMPARE(CConverter::parseParams(plain).value("e").value<QEasingCurve>().type(), QEasingCurve::OutQuad);
}

void TestConverter::hostileInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("table");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("count only") << hex("000000") << false;
    QTest::newRow("huge entry count") << hex("ffffffff 00000002 0061 00000002 00 00000001") << false;
    QTest::newRow("entry count beyond bytes") << hex("00100000 00000002 0061 00000002 00 00000001") << false;
    // The first entry is complete, so a reader that returned what it had read before the break
    // would fail here.
    QTest::newRow("break inside second entry")
        << hex("00000002 00000002 0062 00000002 00 00000001 00000002 00") << false;
    QTest::newRow("huge key length") << hex("00000001 7ffffffe 0061") << false;
    QTest::newRow("odd key length") << hex("00000001 00000003 006100 00000002 00 00000001") << false;
    QTest::newRow("huge byte array length") << hex("00000001 00000002 0061 0000000c 00 7fffffff 01") << false;
    QTest::newRow("huge nested list")
        << hex("00000001 00000002 0061 00000009 00 7fffffff 00000002 00 00000001") << false;
    QTest::newRow("huge nested map") << hex("00000001 00000002 0061 00000008 00 40000000") << false;
    QTest::newRow("huge string list") << hex("00000001 00000002 0061 0000000b 00 7fffffff") << false;
    QTest::newRow("unknown type id") << hex("00000001 00000002 0061 000003e7 00 00000001") << false;
    QTest::newRow("picture type") << hex("00000001 00000002 0061 00000046 00 00000000") << false;
    QTest::newRow("user type") << hex("00000001 00000002 0061 00000400 00 00000008 54506172616d7300")
                               << false;
    QTest::newRow("colour, a GUI type") << hex("00000001 00000002 0061 00000043 00 01ffff0000000000000000") << false;
    QTest::newRow("easing type beyond the known") << hex("00000001 00000002 0061 0000001d 00 40 0000000000000000 00")
                                                  << false;
    QTest::newRow("easing cut short") << hex("00000001 00000002 0061 0000001d 00 03 0000000000000000 01 3ff0")
                                      << false;
    QTest::newRow("huge bit count") << hex("00000001 00000002 0061 0000000d 00 ffffffff 01") << false;
    QTest::newRow("huge locale name") << hex("00000001 00000002 0061 00000012 00 7ffffffe 0061") << false;
    QTest::newRow("huge json text") << hex("00000001 00000002 0061 0000002e 00 7fffffff 7b") << false;
    QTest::newRow("table: huge row count") << hex("7fffffff 00000001") << true;
    QTest::newRow("table: huge value count") << hex("00000001 7fffffff 00000002 00 00000001") << true;
    QTest::newRow("table: second row cut")
        << hex("00000002 00000001 00000002 00 00000001 00000001 000000") << true;
    // The length is -2. Only ffffffff, which is -1, is a valid negative length, as it marks null
    // text.
    QTest::newRow("table: negative text length")
        << hex("00000001 00000001 0000000a 00 fffffffe 0041") << true;
}

void TestConverter::hostileInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, table);
    // The limit is 268,435,456 bytes, while the largest counts in the rows announce about two
    // thousand million elements. An empty result alone would not show whether memory was first
    // reserved for them, so the test insists that the guard is active.
    AllocationGuard guard(256 * 1024 * 1024);
    QVERIFY(guard.active);
    if (table)
        QVERIFY(CConverter::data(bytes).isEmpty());
    else
        QVERIFY(CConverter::parseParams(bytes).isEmpty());
}

void TestConverter::nestingIsBounded()
{
    auto nested = [](int depth) {
        QVariant value = 1;
        for (int i = 0; i < depth; ++i)
            value = QVariantList { value };
        return QVariantMap { { "n", value } };
    };
    // The two depths lie on either side of the limit, not right at it: two lists fewer than
    // maximumDepth must be read back unchanged, one more than it must be refused.
    const QVariantMap shallow = nested(CConverter::maximumDepth - 2);
    QCOMPARE(CConverter::parseParams(CConverter::array(shallow)), shallow);
    QVERIFY(CConverter::parseParams(CConverter::array(nested(CConverter::maximumDepth + 1))).isEmpty());
    // Hand-made deep nesting far beyond what a writer would make.
    QByteArray deep = hex("00000001 00000002 006e");
    // Each level adds nine bytes: type id 4, null flag 1 and count 4. That makes 900,000 bytes in
    // which every count is honest, so only a bound on the depth can stop the reader.
    for (int i = 0; i < 100000; ++i)
        deep += hex("00000009 00 00000001");
    deep += hex("00000002 00 00000001");
    QVERIFY(CConverter::parseParams(deep).isEmpty());
}

namespace {

QByteArray utf16(const QString &text)
{
    // The length counts bytes, not characters: "No" gives 00000004 004e 006f.
    QByteArray bytes = CConverter::array(text.size() * 2);
    // The second byte is wrapped in a QByteArray so that + joins the two; two plain chars would be
    // added as numbers.
    for (const QChar c : text)
        bytes += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xff));
    return bytes;
}

// A map {"w": date and time of the given zone name}, written by hand.
QByteArray zonedMap(const QString &zone)
{
    // After type id and null flag come the day in eight bytes, the time in four and the time
    // specification in one. Its value 3 is Qt::TimeZone, which is why a zone name follows.
    return hex("00000001 00000002 0077 00000010 00  00000000002589e0  00000000  03") + utf16(zone);
}

} // namespace

void TestConverter::zonedDateTimes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::newRow("zone of the database") << zonedMap("Europe/Moscow") << true;
    // Zone names can serve as paths below the system's zone folder, so a name that leads out of it
    // must be refused before any such file is opened.
    QTest::newRow("path out of the zone folder") << zonedMap("../../../../etc/passwd") << false;
    QTest::newRow("absolute path") << zonedMap("/dev/zero") << false;
    QTest::newRow("zone Qt cannot make") << zonedMap("No/Such_Zone") << false;
    // Found by fuzzing: a zone that Qt reads but cannot write again.
    QTest::newRow("unwritable zone") << QByteArray::fromBase64(
        "AAAAAgAAABAAAAAAEAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAEAAAACAAAAD7//////8HBQAAAAAIAAAAAA==")
                                     << false;
}

void TestConverter::zonedDateTimes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    const QVariantMap map = CConverter::parseParams(bytes);
    QCOMPARE(!map.isEmpty(), readable);
    if (!readable)
        return;
    const QDateTime when = map.value("w").toDateTime();
    // The name is fixed here, so a further readable row would need its expected zone as a column.
    // The row also relies on the machine's zone database knowing this zone.
    QCOMPARE(when.timeZone().id(), QByteArray("Europe/Moscow"));
    QCOMPARE(CConverter::parseParams(CConverter::array(map)), map);
}

// Stands in place of a main() of its own, so that a test program can call it along with others.
// The result is 0 when no test failed.
int runConverterTests(int argc, char **argv)
{
    TestConverter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_converter.moc"
