/*
 * Checks how stream keys compare, when they count as valid and how a picture width becomes a
 * dimention. The two helpers build keys for live and archive streams, and the _data slots turn
 * them into rows that the slots of the same name fetch. The expected order is server, then
 * channel, then dimention, with speed and interval counting for archive keys and not for live
 * ones. Equality, the less-than operator and lookup in a QMap are checked together on the same
 * pair, because a map finds its keys through less-than alone.
 */
#include "tst_videopointer.h"

#include "cvideopointer.h"

#include <QMap>
#include <QtTest>

namespace {

// Three ascending moments of one day; the leftLess values of the archive rows depend on nine < ten
// < eleven.
const QDateTime nine(QDate(2026, 12, 1), QTime(9, 0));
const QDateTime ten(QDate(2026, 12, 1), QTime(10, 0));
const QDateTime eleven(QDate(2026, 12, 1), QTime(11, 0));

CVideoPointer live(int server, int channel, Video::Dimention dimention = Video::VGA)
{
    CVideoPointer key(server, channel);
    key.setDimention(dimention);
    return key;
}

// Server and channel are fixed at 1 and 5, so two of these keys can differ in nothing but speed,
// from and to.
CVideoPointer archive(Video::Speed speed, const QDateTime &from, const QDateTime &to)
{
    CVideoPointer key(1, 5);
    key.setMode(Video::Archive);
    key.setSpeed(speed);
    key.setFrom(from);
    key.setTo(to);
    return key;
}

} // namespace

// Both ids must be above zero: 0 and negative numbers fail on either side, whatever the other id
// is.
void TestVideoPointer::validity_data()
{
    QTest::addColumn<CVideoPointer>("key");
    QTest::addColumn<bool>("valid");
    QTest::newRow("default") << CVideoPointer() << false;
    QTest::newRow("server 0") << CVideoPointer(0, 3) << false;
    QTest::newRow("channel 0") << CVideoPointer(2, 0) << false;
    QTest::newRow("negative server") << CVideoPointer(-1, 3) << false;
    QTest::newRow("negative channel") << CVideoPointer(2, -4) << false;
    QTest::newRow("server and channel") << CVideoPointer(2, 3) << true;
    // An archive key without from and to still counts as valid.
    CVideoPointer other(1, 1);
    other.setDimention(Video::Auto);
    other.setMode(Video::Archive);
    QTest::newRow("other fields take no part") << other << true;
}

void TestVideoPointer::validity()
{
    QFETCH(CVideoPointer, key);
    QFETCH(bool, valid);
    QCOMPARE(key.isValid(), valid);
}

// Most rows change one field, and the rows about precedence set a later field the opposite way. In
// "server decides first" the left key has the higher channel and dimention, yet server 1 puts it
// before server 2.
void TestVideoPointer::orderingAndEquality_data()
{
    QTest::addColumn<CVideoPointer>("left");
    QTest::addColumn<CVideoPointer>("right");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("leftLess"); // when unequal, whether left is the lesser

    // A live picture has no speed or interval of its own, so keys that differ there must share one
    // stream.
    CVideoPointer fast = live(1, 5);
    fast.setSpeed(Video::X16);
    QTest::newRow("live, speed differs") << live(1, 5) << fast << true << false;
    CVideoPointer interval = live(1, 5);
    interval.setFrom(ten);
    interval.setTo(eleven);
    QTest::newRow("live, interval differs") << live(1, 5) << interval << true << false;
    QTest::newRow("archive, speed differs") << archive(Video::X1, ten, eleven) << archive(Video::X2, ten, eleven)
                                           << false << true;
    QTest::newRow("archive, lower speed below zero")
        << archive(Video::X1_4, ten, eleven) << archive(Video::X1_2, ten, eleven) << false << true;
    QTest::newRow("archive, from differs") << archive(Video::X1, nine, eleven) << archive(Video::X1, ten, eleven)
                                          << false << true;
    QTest::newRow("archive, to differs") << archive(Video::X1, nine, ten) << archive(Video::X1, nine, eleven)
                                        << false << true;
    QTest::newRow("archive, speed decides before from")
        << archive(Video::X1, ten, eleven) << archive(Video::X2, nine, ten) << false << true;
    QTest::newRow("archive, all equal") << archive(Video::X4, ten, eleven) << archive(Video::X4, ten, eleven) << true
                                       << false;
    CVideoPointer archived = live(1, 5);
    archived.setMode(Video::Archive);
    QTest::newRow("live before archive") << live(1, 5) << archived << false << true;
    QTest::newRow("dimention differs") << live(1, 5, Video::CIF) << live(1, 5, Video::HD) << false << true;
    QTest::newRow("server decides first") << live(1, 9, Video::D8K) << live(2, 1, Video::Auto) << false << true;
    QTest::newRow("channel before dimention") << live(1, 4, Video::D8K) << live(1, 5, Video::Auto) << false << true;
    QTest::newRow("signed server") << live(-3, 5) << live(1, 5) << false << true;
    // The expected value is taken from QDateTime itself: a null from has to sort as Qt sorts a
    // null date, and the equal to values keep the decision on from.
    QTest::newRow("null from against a date") << archive(Video::X1, QDateTime(), ten) << archive(Video::X1, ten, ten)
                                             << false << (QDateTime() < ten);
}

void TestVideoPointer::orderingAndEquality()
{
    QFETCH(CVideoPointer, left);
    QFETCH(CVideoPointer, right);
    QFETCH(bool, equal);
    QFETCH(bool, leftLess);
    QCOMPARE(left == right, equal);
    QCOMPARE(right == left, equal);
    QCOMPARE(left != right, !equal);
    QCOMPARE(left < right, !equal && leftLess);
    // For unequal keys exactly one direction may hold; for equal ones neither may, which makes
    // leftLess meaningless in those rows.
    QCOMPARE(right < left, !equal && !leftLess);
    QVERIFY(!(left < left));

    // One lookup rule: the map of streams finds a key exactly when it is equal.
    QMap<CVideoPointer, int> streams;
    streams.insert(left, 1);
    // For equal keys the second insert overwrites the first value, leaving one entry with 2;
    // otherwise left keeps its 1.
    streams.insert(right, 2);
    QCOMPARE(streams.size(), equal ? 1 : 2);
    QCOMPARE(streams.value(left), equal ? 2 : 1);
}

void TestVideoPointer::dimentionFromWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("dimention");
    // Pairs of width and expected dimention on both sides of every limit: 400 still gives 1 and
    // 401 gives 2. Widths of zero or less and those above 8000 give 0.
    const QList<QPair<int, int>> rows { { 0, 0 }, { -5, 0 }, { 1, 1 }, { 400, 1 }, { 401, 2 }, { 850, 2 },
        { 851, 3 }, { 1300, 3 }, { 1301, 4 }, { 2000, 4 }, { 2001, 5 }, { 4000, 5 }, { 4001, 6 }, { 8000, 6 },
        { 8001, 0 } };
    for (const auto &row : rows)
        QTest::addRow("%d", row.first) << row.first << row.second;
}

// The free function, the setter and both factories must agree on each width, so a limit changed in
// one path alone shows up here.
void TestVideoPointer::dimentionFromWidth()
{
    QFETCH(int, width);
    QFETCH(int, dimention);
    QCOMPARE(int(Video::dimention(width)), dimention);
    CVideoPointer key(1, 1);
    key.setDimentionFromWidth(width);
    QCOMPARE(key.dimention(), dimention);
    QCOMPARE(CVideoPointer::createRealtime(1, 1, width).dimention(), dimention);
    QCOMPARE(CVideoPointer::createArchive(1, 1, ten, eleven, width).dimention(), dimention);
}

void TestVideoPointer::factoriesLeaveTheOtherFields()
{
    const CVideoPointer fresh;
    QCOMPARE(fresh.server(), 0);
    QCOMPARE(fresh.channel(), 0);
    QCOMPARE(fresh.dimention(), int(Video::VGA));
    QCOMPARE(fresh.mode(), int(Video::Realtime));
    QCOMPARE(fresh.speed(), int(Video::X1));

    const CVideoPointer realtime = CVideoPointer::createRealtime(3, 8, 1920);
    QCOMPARE(realtime.server(), 3);
    QCOMPARE(realtime.channel(), 8);
    QCOMPARE(realtime.mode(), int(Video::Realtime));
    QCOMPARE(realtime.speed(), int(Video::X1));
    QVERIFY(realtime.from().isNull());
    QVERIFY(realtime.to().isNull());

    // A width of 640 lies between 401 and 850, the range that gives VGA.
    const CVideoPointer archived = CVideoPointer::createArchive(3, 8, ten, eleven, 640);
    QCOMPARE(archived.mode(), int(Video::Archive));
    QCOMPARE(archived.speed(), int(Video::X1));
    QCOMPARE(archived.from(), ten);
    QCOMPARE(archived.to(), eleven);
    QCOMPARE(archived.dimention(), int(Video::VGA));

    // Setters store what they are given.
    CVideoPointer key(1, 1);
    // Values outside the enumerations come back unchanged, so callers get no range check from the
    // setters.
    key.setSpeed(Video::Speed(9));
    key.setMode(Video::Mode(7));
    QCOMPARE(key.speed(), 9);
    QCOMPARE(key.mode(), 7);
}
