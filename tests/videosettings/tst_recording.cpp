/*
 * Tests a week of recording intervals through its JSON text and through mouse events on a shown
 * window. Text goes in by CVideoSchedule::fromJson, becomes interval items in seven day rows, and
 * comes out by toJson with the free time filled in as mode 0 entries. An interval's end is the
 * last minute it covers, so one ending at 17:59 is followed by a gap from 18:00. JSON days count
 * from 1 and rows from 0, so day3 is row(2). WeekWindow makes one pixel one minute, so the mouse
 * tests can read times straight from x.
 */
#include "celementsreferencepoint.h"
#include "cvideodayreferencedescriptor.h"
#include "cvideodayschedule.h"
#include "cvideodayscheduleinterval.h"
#include "cvideoschedule.h"
#include "schedulegrab.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

// Text that does not parse, or is no array, gives an empty array and no error, so a typing slip in
// a literal shows up only as a failed comparison.
QJsonArray array(const char *json)
{
    return QJsonDocument::fromJson(json).array();
}

// Goes through the public text, so what is compared is what a reader of the JSON would get. The
// day is the JSON number, 1 to 7.
QJsonArray dayOf(const CVideoSchedule &week, int day)
{
    return QJsonDocument::fromJson(week.toJson().toUtf8()).object().value(QStringLiteral("day%1").arg(day)).toArray();
}

// Holds one day only; fromJson leaves the days that are not named as they were.
QString weekWith(int day, const QJsonArray &entries)
{
    QJsonObject object;
    object.insert(QStringLiteral("day%1").arg(day), entries);
    return QString::fromUtf8(QJsonDocument(object).toJson());
}

// Seconds are included because an interval's end stands at second 59 of its last minute.
QString text(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

// What a day without intervals is written as: one mode 0 entry over the whole day.
const char allDayGap[] = R"([{"begin":"00:00","end":"23:59","mode":0}])";

// A window whose week rows are 1440 px wide, one pixel a minute, with room
// on both sides of them.
struct WeekWindow
{
    WeekWindow()
    {
        window.resize(1600, 460);
        week = new CVideoSchedule(window.contentItem());
        week->setPosition(QPointF(left, 20));
        // The week keeps 30 px at the right of its rows for the copy buttons, so 1470 leaves rows
        // of 1440 px.
        week->setWidth(1470);
        window.show();
    }
    // Has to succeed before any mouse event is sent; the constructor asks for the window but does
    // not wait for it.
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    // The window point of minute m in the row of `day`, halfway down the row.
    QPoint at(int day, qreal minute) const
    {
        // The terms for y are the week's top, the first row's offset in it, 59 px from row to row,
        // and 12 px to the middle. For day 3 and minute 600 this is x 650, y 219. Here day is the
        // row index from 0, and a fraction of a minute is cut off.
        return QPoint(left + int(minute), 20 + 10 + 59 * day + 12);
    }
    static const int left = 50;
    QQuickWindow window;
    CVideoSchedule *week = nullptr;
};

} // namespace

class TestRecording : public QObject
{
    Q_OBJECT
private slots:
    void dayIsWritten_data();
    void dayIsWritten();
    void emptyWeekWritesSevenGaps();
    void weekTextIsIndentedInDayOrder();
    void dayMemberReplacesOnlyThatDay();
    void badWeekLeavesTheRows_data();
    void badWeekLeavesTheRows();
    void overlapRule_data();
    void overlapRule();
    void hhmmIntegers();
    void dayNames();
    void pressDrawsFiveMinutes();
    void drawingKeepsFiveMinutesAndTheDay();
    void handlesStopAtTheOtherEnd();
    void handlesHeldToTheDay();
    void selectionIsOneAcrossTheWeek();
    void deleteThisRemovesTheInterval();
    void copyButtonsFollowTheWidth();
    void weekIsDrawn();
};

void TestRecording::dayIsWritten_data()
{
    QTest::addColumn<QJsonArray>("read");
    QTest::addColumn<QJsonArray>("written");
    // The gap before an interval ends on the minute the interval begins, 08:00, while the gap
    // after it begins one minute past its end, 18:00. A gap's end is therefore not an inclusive
    // minute, unlike the end of an interval.
    QTest::newRow("one interval between gaps")
        << array(R"([{"begin":"08:00","end":"17:59","mode":1}])")
        << array(R"([{"begin":"00:00","end":"08:00","mode":0},{"begin":"08:00","end":"17:59","mode":1},)"
                 R"({"begin":"18:00","end":"23:59","mode":0}])");
    QTest::newRow("whole day, no gap")
        << array(R"([{"begin":"00:00","end":"23:59","mode":2}])")
        << array(R"([{"begin":"00:00","end":"23:59","mode":2}])");
    // 11:59 and 12:00 are neighbouring minutes, so nothing is free between the two.
    QTest::newRow("adjacent intervals, no gap")
        << array(R"([{"begin":"08:00","end":"11:59","mode":1},{"begin":"12:00","end":"13:59","mode":3}])")
        << array(R"([{"begin":"00:00","end":"08:00","mode":0},{"begin":"08:00","end":"11:59","mode":1},)"
                 R"({"begin":"12:00","end":"13:59","mode":3},{"begin":"14:00","end":"23:59","mode":0}])");
    // 11:58 is still covered and 12:00 is taken again, so the gap is the single minute 11:59,
    // written with its end at 12:00.
    QTest::newRow("one free minute is a gap")
        << array(R"([{"begin":"08:00","end":"11:58","mode":1},{"begin":"12:00","end":"13:59","mode":1}])")
        << array(R"([{"begin":"00:00","end":"08:00","mode":0},{"begin":"08:00","end":"11:58","mode":1},)"
                 R"({"begin":"11:59","end":"12:00","mode":0},{"begin":"12:00","end":"13:59","mode":1},)"
                 R"({"begin":"14:00","end":"23:59","mode":0}])");
    // 24:00 is accepted as an end although it is no valid clock time, and it comes back as the
    // last minute of the day.
    QTest::newRow("24:00 is written 23:59, no closing gap")
        << array(R"([{"begin":"20:00","end":"24:00","mode":4}])")
        << array(R"([{"begin":"00:00","end":"20:00","mode":0},{"begin":"20:00","end":"23:59","mode":4}])");
    QTest::newRow("mode 7 kept")
        << array(R"([{"begin":"00:00","end":"23:59","mode":7}])")
        << array(R"([{"begin":"00:00","end":"23:59","mode":7}])");
    QTest::newRow("read unsorted, written by start")
        << array(R"([{"begin":"12:00","end":"23:59","mode":2},{"begin":"00:00","end":"11:59","mode":1}])")
        << array(R"([{"begin":"00:00","end":"11:59","mode":1},{"begin":"12:00","end":"23:59","mode":2}])");
    QTest::newRow("same start: the later one")
        << array(R"([{"begin":"00:00","end":"23:59","mode":1},{"begin":"00:00","end":"23:59","mode":3}])")
        << array(R"([{"begin":"00:00","end":"23:59","mode":3}])");
    // Entries with mode 0 do not become intervals. That is why written text can be read again
    // without its gaps piling up as items.
    QTest::newRow("only gaps read back empty")
        << array(R"([{"begin":"00:00","end":"08:00","mode":0},{"begin":"08:00","end":"23:59","mode":0}])")
        << array(allDayGap);
    // Entries the row cannot place are skipped; the rest of the day reads.
    QTest::newRow("mode as text skipped")
        << array(R"([{"begin":"00:00","end":"11:59","mode":"1"},{"begin":"12:00","end":"23:59","mode":1}])")
        << array(R"([{"begin":"00:00","end":"12:00","mode":0},{"begin":"12:00","end":"23:59","mode":1}])");
    // Hours need two digits, so "8:00" is refused as well as "xx" and a missing begin.
    QTest::newRow("begin no time skipped")
        << array(R"([{"begin":"8:00","end":"11:59","mode":1},{"begin":"xx","end":"11:59","mode":1},)"
                 R"({"end":"11:59","mode":1},{"begin":"12:00","end":"23:59","mode":1}])")
        << array(R"([{"begin":"00:00","end":"12:00","mode":0},{"begin":"12:00","end":"23:59","mode":1}])");
    QTest::newRow("end no time skipped")
        << array(R"([{"begin":"00:00","end":"25:00","mode":1},{"begin":"00:00","end":"10:60","mode":1},)"
                 R"({"begin":"12:00","end":"23:59","mode":1}])")
        << array(R"([{"begin":"00:00","end":"12:00","mode":0},{"begin":"12:00","end":"23:59","mode":1}])");
    // An entry that is no object is passed over in the same way, and the valid entry after it is
    // still read.
    QTest::newRow("begin after end skipped")
        << array(R"([{"begin":"11:00","end":"10:00","mode":1},"no object",{"begin":"12:00","end":"23:59","mode":1}])")
        << array(R"([{"begin":"00:00","end":"12:00","mode":0},{"begin":"12:00","end":"23:59","mode":1}])");
}

void TestRecording::dayIsWritten()
{
    QFETCH(QJsonArray, read);
    QFETCH(QJsonArray, written);
    CVideoSchedule week;
    // Day 2 is used, not day 1, so that a mix-up between day numbers and row indexes would show.
    week.fromJson(weekWith(2, read));
    QCOMPARE(dayOf(week, 2), written);
    // Written again from what it read, the day stays as it is.
    week.fromJson(weekWith(2, written));
    // The written text now contains the gaps, so this fails if a gap is read as an interval or if
    // the times drift by a minute on each pass.
    QCOMPARE(dayOf(week, 2), written);
    QCOMPARE(dayOf(week, 1), array(allDayGap));
}

void TestRecording::emptyWeekWritesSevenGaps()
{
    CVideoSchedule week;
    const QJsonObject object = QJsonDocument::fromJson(week.toJson().toUtf8()).object();
    QCOMPARE(object.size(), 7);
    for (int day = 1; day <= 7; ++day)
        QCOMPARE(object.value(QStringLiteral("day%1").arg(day)).toArray(), array(allDayGap));
}

void TestRecording::weekTextIsIndentedInDayOrder()
{
    CVideoSchedule week;
    const QString json = week.toJson();
    // Only the start of the text is compared, which fixes the four-space indent and the begin
    // member as the first of an entry.
    QVERIFY(json.startsWith(QStringLiteral("{\n    \"day1\": [\n        {\n            \"begin\": \"00:00\",\n")));
    QVERIFY(json.endsWith(QStringLiteral("}\n")));
    // indexOf gives -1 for a missing key, and -1 is not greater than last, so an absent day fails
    // the test as well as one out of order.
    int last = -1;
    for (int day = 1; day <= 7; ++day) {
        const int at = json.indexOf(QStringLiteral("\"day%1\"").arg(day));
        QVERIFY(at > last);
        last = at;
    }
    QVERIFY(json.indexOf(QStringLiteral("\"begin\"")) < json.indexOf(QStringLiteral("\"end\"")));
    QVERIFY(json.indexOf(QStringLiteral("\"end\"")) < json.indexOf(QStringLiteral("\"mode\"")));
}

void TestRecording::dayMemberReplacesOnlyThatDay()
{
    CVideoSchedule week;
    const QJsonArray busy = array(R"([{"begin":"00:00","end":"23:59","mode":1}])");
    QJsonObject all;
    for (int day = 1; day <= 7; ++day)
        all.insert(QStringLiteral("day%1").arg(day), busy);
    week.fromJson(QString::fromUtf8(QJsonDocument(all).toJson()));
    // An empty array clears day3, an unknown member is ignored, and the six days that are not
    // named keep their intervals.
    week.fromJson(QStringLiteral(R"({"day3": [], "other": 1})"));
    for (int day = 1; day <= 7; ++day)
        QCOMPARE(dayOf(week, day), day == 3 ? array(allDayGap) : busy);
    // A day that is no array empties that day.
    week.fromJson(QStringLiteral(R"({"day5": {"begin": "00:00"}})"));
    QCOMPARE(dayOf(week, 5), array(allDayGap));
    QCOMPARE(dayOf(week, 4), busy);
}

void TestRecording::badWeekLeavesTheRows_data()
{
    QTest::addColumn<QString>("json");
    QTest::newRow("no JSON") << QStringLiteral("{\"day1\": [");
    QTest::newRow("an array") << QStringLiteral("[{\"day1\": []}]");
    QTest::newRow("a number") << QStringLiteral("12");
    QTest::newRow("empty") << QString();
}

void TestRecording::badWeekLeavesTheRows()
{
    QFETCH(QString, json);
    CVideoSchedule week;
    const QJsonArray busy = array(R"([{"begin":"00:00","end":"23:59","mode":1}])");
    // Fills the day first, so that bad text which emptied it would be noticed.
    week.fromJson(weekWith(1, busy));
    week.fromJson(json);
    QCOMPARE(dayOf(week, 1), busy);
    // A day row itself ignores text that is no array.
    week.row(0)->fromJson(QStringLiteral("{}"));
    // An array that breaks off in the middle must not clear the row or leave part of it read.
    week.row(0)->fromJson(QStringLiteral("[{\"begin\""));
    QCOMPARE(dayOf(week, 1), busy);
}

void TestRecording::overlapRule_data()
{
    QTest::addColumn<QJsonArray>("other");
    QTest::addColumn<QJsonArray>("written");
    // e is 10:00..11:59 in mode 1, edited after the others were read.
    QTest::newRow("inside: deleted")
        << array(R"([{"begin":"10:30","end":"11:00","mode":3}])")
        << array(R"([{"begin":"00:00","end":"10:00","mode":0},{"begin":"10:00","end":"11:59","mode":1},)"
                 R"({"begin":"12:00","end":"23:59","mode":0}])");
    // The older interval loses 11:00 to 11:59 and begins at 12:00, the minute after the edited one
    // ends.
    QTest::newRow("over the end: starts after")
        << array(R"([{"begin":"11:00","end":"13:59","mode":3}])")
        << array(R"([{"begin":"00:00","end":"10:00","mode":0},{"begin":"10:00","end":"11:59","mode":1},)"
                 R"({"begin":"12:00","end":"13:59","mode":3},{"begin":"14:00","end":"23:59","mode":0}])");
    // The older end moves from 10:29 to 09:59, the minute before the edited one begins.
    QTest::newRow("over the start: ends before")
        << array(R"([{"begin":"08:00","end":"10:29","mode":3}])")
        << array(R"([{"begin":"00:00","end":"08:00","mode":0},{"begin":"08:00","end":"09:59","mode":3},)"
                 R"({"begin":"10:00","end":"11:59","mode":1},{"begin":"12:00","end":"23:59","mode":0}])");
    // Nothing of the older one is left outside the edited one, so it goes, just as when it lies
    // inside.
    QTest::newRow("same times: deleted")
        << array(R"([{"begin":"10:00","end":"11:59","mode":3}])")
        << array(R"([{"begin":"00:00","end":"10:00","mode":0},{"begin":"10:00","end":"11:59","mode":1},)"
                 R"({"begin":"12:00","end":"23:59","mode":0}])");
    // With equal starts the older one is not covered to its end; what sticks out, 12:00 to 12:59,
    // stays.
    QTest::newRow("same start, ends later")
        << array(R"([{"begin":"10:00","end":"12:59","mode":3}])")
        << array(R"([{"begin":"00:00","end":"10:00","mode":0},{"begin":"10:00","end":"11:59","mode":1},)"
                 R"({"begin":"12:00","end":"12:59","mode":3},{"begin":"13:00","end":"23:59","mode":0}])");
    QTest::newRow("same end, starts earlier")
        << array(R"([{"begin":"09:00","end":"11:59","mode":3}])")
        << array(R"([{"begin":"00:00","end":"09:00","mode":0},{"begin":"09:00","end":"09:59","mode":3},)"
                 R"({"begin":"10:00","end":"11:59","mode":1},{"begin":"12:00","end":"23:59","mode":0}])");
    // It begins on the minute after 11:59, which is touching and not overlapping, so its start
    // must not move.
    QTest::newRow("apart: untouched")
        << array(R"([{"begin":"12:00","end":"12:59","mode":3}])")
        << array(R"([{"begin":"00:00","end":"10:00","mode":0},{"begin":"10:00","end":"11:59","mode":1},)"
                 R"({"begin":"12:00","end":"12:59","mode":3},{"begin":"13:00","end":"23:59","mode":0}])");
    // The edited interval cuts a hole: the older one keeps 09:00 to 09:59, and 12:00 to 12:59
    // becomes a second interval of the same mode.
    QTest::newRow("around: split")
        << array(R"([{"begin":"09:00","end":"12:59","mode":3}])")
        << array(R"([{"begin":"00:00","end":"09:00","mode":0},{"begin":"09:00","end":"09:59","mode":3},)"
                 R"({"begin":"10:00","end":"11:59","mode":1},{"begin":"12:00","end":"12:59","mode":3},)"
                 R"({"begin":"13:00","end":"23:59","mode":0}])");
}

void TestRecording::overlapRule()
{
    QFETCH(QJsonArray, other);
    QFETCH(QJsonArray, written);
    CVideoSchedule week;
    // The interval to be edited is appended last, so it can be fetched with last() below.
    QJsonArray both = other;
    both.append(QJsonDocument::fromJson(R"({"begin":"10:00","end":"11:59","mode":1})").object());
    week.fromJson(weekWith(1, both));
    CVideoDaySchedule *row = week.row(0);
    // Reading does not settle overlaps: both intervals exist, even in the test row where they have
    // the same times.
    QCOMPARE(row->intervals().size(), 2);
    CVideoDayScheduleInterval *edited = row->intervals().last();
    // Emits the signal that otherwise comes when a handle is released, so the row applies its
    // overlap rule without a window or a mouse.
    emit edited->edited(edited);
    QCOMPARE(dayOf(week, 1), written);
    // The edited interval wins in these cases: it is still the same object, and its own times are
    // not cut.
    QVERIFY(row->intervals().contains(edited));
    QCOMPARE(text(edited->from()), QStringLiteral("10:00:00"));
    QCOMPARE(text(edited->to()), QStringLiteral("11:59:59"));
}

void TestRecording::hhmmIntegers()
{
    CVideoSchedule week;
    week.fromJson(weekWith(1, array(R"([{"begin":"08:05","end":"18:30","mode":1}])")));
    CVideoDayScheduleInterval *interval = week.row(0)->intervals().first();
    // The number is hour * 100 + minute, so 08:05 is 805 and not a count of minutes.
    QCOMPARE(interval->fromInt(), 805);
    QCOMPARE(interval->toInt(), 1830);
    // Leading zeros vanish in the number: 5 is 00:05.
    interval->setFromInt(5);
    QCOMPARE(text(interval->from()), QStringLiteral("00:05:00"));
    QCOMPARE(interval->fromInt(), 5);
    interval->setFromInt(1830);
    QCOMPARE(text(interval->from()), QStringLiteral("18:30:00"));
    // The end takes second 59 of its minute, where a start takes second 0. The setters do not
    // compare the two ends, so an end before the start of 18:30 is accepted here.
    interval->setToInt(0);
    QCOMPARE(text(interval->to()), QStringLiteral("00:00:59"));
    // Values that are no time of day leave the times as they are.
    interval->setFromInt(2460);
    // 2460 has hour 24 and minute 60, and 1275 has minute 75; both setters drop such a value
    // without touching the old time.
    interval->setToInt(1275);
    QCOMPARE(text(interval->from()), QStringLiteral("18:30:00"));
    QCOMPARE(text(interval->to()), QStringLiteral("00:00:59"));
    interval->setModeNumber(4);
    QCOMPARE(interval->modeNumber(), 4);
}

void TestRecording::dayNames()
{
    CVideoSchedule week;
    const QStringList names = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };
    for (int day = 0; day < 7; ++day)
        QCOMPARE(week.row(day)->caption(), names.at(day));
    // A day number outside the week gives an empty caption, not the name from before.
    week.row(0)->setDayOfWeek(9);
    QCOMPARE(week.row(0)->caption(), QString());
}

void TestRecording::pressDrawsFiveMinutes()
{
    WeekWindow view;
    QVERIFY(view.exposed());
    CVideoDaySchedule *row = view.week->row(0);
    // The other mouse tests rest on this width: 1440 px for 1440 minutes.
    QCOMPARE(row->width(), 1440.0);
    QSignalSpy selected(row, &CVideoDaySchedule::intervalSelected);
    // Minute 1437 is 23:57, and five minutes more would pass midnight, so the end is held at
    // 23:59:59. Press and release are separate here to look at the state between them.
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(0, 23 * 60 + 57));
    QCOMPARE(row->intervals().size(), 1);
    CVideoDayScheduleInterval *late = row->intervals().first();
    // The interval is made and selected by the press, before any move or release.
    QCOMPARE(selected.count(), 1);
    // The time labels show while the button is down; after the release they hide and the handles
    // take over.
    QVERIFY(late->startLabel()->isVisible());
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(0, 23 * 60 + 57));
    QCOMPARE(text(late->from()), QStringLiteral("23:57:00"));
    QCOMPARE(text(late->to()), QStringLiteral("23:59:59"));
    QVERIFY(!late->startLabel()->isVisible());
    QVERIFY(late->startHandle()->isVisible());
    // A plain click at minute 600 gives 10:00 to 10:05, so the covered end is five minutes after
    // the start.
    QTest::mouseClick(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(0, 600));
    QCOMPARE(row->intervals().size(), 2);
    QCOMPARE(text(row->intervals().last()->from()), QStringLiteral("10:00:00"));
    QCOMPARE(text(row->intervals().last()->to()), QStringLiteral("10:05:59"));
    // A new week draws in mode 1 until setMode is called.
    QCOMPARE(row->intervals().last()->mode(), 1);
    // The right edge of the row starts at 23:59.
    view.week->setMode(4);
    // at() cuts 1439.6 to pixel 1439, the last one of the row. The new interval takes the mode set
    // on the week, although it is drawn in another row.
    QTest::mouseClick(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(3, 1439.6));
    CVideoDayScheduleInterval *edge = view.week->row(3)->intervals().first();
    QCOMPARE(text(edge->from()), QStringLiteral("23:59:00"));
    QCOMPARE(text(edge->to()), QStringLiteral("23:59:59"));
    QCOMPARE(edge->mode(), 4);
}

void TestRecording::drawingKeepsFiveMinutesAndTheDay()
{
    WeekWindow view;
    QVERIFY(view.exposed());
    CVideoDaySchedule *row = view.week->row(1);
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(1, 600));
    CVideoDayScheduleInterval *drawn = row->intervals().first();
    // Minute 700 is 11:40, and the end covers that minute to second 59.
    QTest::mouseMove(&view.window, view.at(1, 700));
    QCOMPARE(text(drawn->to()), QStringLiteral("11:40:59"));
    // Moving left of the start does not turn the interval round; the start stays at 10:00 and the
    // end falls back to the shortest length.
    QTest::mouseMove(&view.window, view.at(1, 300));
    QCOMPARE(text(drawn->to()), QStringLiteral("10:05:59"));
    // Three minutes after the start is still too short, so the end stays at 10:05.
    QTest::mouseMove(&view.window, view.at(1, 603));
    QCOMPARE(text(drawn->to()), QStringLiteral("10:05:59"));
    // x 1500 lies past the row but inside the window; the drag goes on and the end stops at the
    // last minute of the day.
    QTest::mouseMove(&view.window, view.at(1, 1500));
    QCOMPARE(text(drawn->to()), QStringLiteral("23:59:59"));
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(1, 1500));
    QCOMPARE(text(drawn->from()), QStringLiteral("10:00:00"));
    QCOMPARE(row->intervals().size(), 1);
    // Drawn over part of an older interval, the older one gives way on release.
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(4, 600));
    QTest::mouseMove(&view.window, view.at(4, 780));
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(4, 780));
    // Starts at 08:20 in free time and runs to 11:40, over the first part of the interval from
    // 10:00 to 13:00 drawn above.
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(4, 500));
    QTest::mouseMove(&view.window, view.at(4, 700));
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(4, 700));
    // The older interval now begins at 11:41, the minute after the new end. Row 4 is day5 in the
    // text.
    QCOMPARE(dayOf(*view.week, 5),
        array(R"([{"begin":"00:00","end":"08:20","mode":0},{"begin":"08:20","end":"11:40","mode":1},)"
              R"({"begin":"11:41","end":"13:00","mode":1},{"begin":"13:01","end":"23:59","mode":0}])"));
}

void TestRecording::handlesStopAtTheOtherEnd()
{
    WeekWindow view;
    QVERIFY(view.exposed());
    view.week->fromJson(weekWith(3, array(R"([{"begin":"10:00","end":"10:59","mode":2}])")));
    CVideoDayScheduleInterval *interval = view.week->row(2)->intervals().first();
    // The handles are hidden until the interval is selected, so a click inside it has to come
    // before any handle can be pressed.
    QTest::mouseClick(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(2, 630));
    QVERIFY(interval->startHandle()->isVisible());
    QSignalSpy edited(interval, &CVideoDayScheduleInterval::edited);
    // The start handle dragged far past the end stops five minutes before it.
    const QPoint start = view.at(2, 600);
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, start);
    QVERIFY(interval->startHandle()->isPressed());
    QVERIFY(interval->startLabel()->isVisible());
    // One pixel is one minute, so 20 px moves the start from 10:00 to 10:20.
    QTest::mouseMove(&view.window, start + QPoint(20, 0));
    QCOMPARE(text(interval->from()), QStringLiteral("10:20:00"));
    // 200 px would be 13:20. The start is held at 10:54, five minutes before the end minute 10:59.
    QTest::mouseMove(&view.window, start + QPoint(200, 0));
    QCOMPARE(text(interval->from()), QStringLiteral("10:54:00"));
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, start + QPoint(200, 0));
    // Moves change the time but do not signal; the one edited comes with the release, and that is
    // when the overlap rule applies.
    QCOMPARE(edited.count(), 1);
    QVERIFY(!interval->startLabel()->isVisible());
    // The handle's x is relative to the interval and sits 5 px to the left of the edge it marks,
    // so it has to follow the start after the drag.
    QCOMPARE(interval->startHandle()->x() + 5, 0.0);
    // The end handle dragged far before the start stops five minutes after it.
    const QPoint end = view.at(2, 660);
    // The right edge is at minute 660, or 11:00, because the interval covers the whole of 10:59.
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, end);
    QVERIFY(interval->endHandle()->isPressed());
    // 300 px to the left is far before the start. The shortest end is 10:54 plus five minutes,
    // which is 10:59 again, so the end does not move.
    QTest::mouseMove(&view.window, end - QPoint(300, 0));
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, end - QPoint(300, 0));
    QCOMPARE(text(interval->from()), QStringLiteral("10:54:00"));
    QCOMPARE(text(interval->to()), QStringLiteral("10:59:59"));
    QVERIFY(interval->width() > 0);
    // Entry 0 is the gap before the interval, so the interval itself is entry 1.
    QCOMPARE(dayOf(*view.week, 3).at(1).toObject().value("begin").toString(), QStringLiteral("10:54"));
}

void TestRecording::handlesHeldToTheDay()
{
    WeekWindow view;
    QVERIFY(view.exposed());
    view.week->fromJson(weekWith(1, array(R"([{"begin":"00:30","end":"23:20","mode":1}])")));
    CVideoDayScheduleInterval *interval = view.week->row(0)->intervals().first();
    // Selects the interval, so that its handles can be pressed.
    QTest::mouseClick(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(0, 600));
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(0, 30));
    QTest::mouseMove(&view.window, view.at(0, 10));
    QCOMPARE(text(interval->from()), QStringLiteral("00:10:00"));
    // This is minute -50, left of the row but still inside the window because of the 50 px margin;
    // the start is held at 00:00.
    QTest::mouseMove(&view.window, view.at(0, 10) - QPoint(60, 0));
    QCOMPARE(text(interval->from()), QStringLiteral("00:00:00"));
    QCOMPARE(interval->startHandle()->x(), -5.0);
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(0, -50));
    // The end 23:20 covers its whole minute, so the edge and its handle are at 23:21, minute 1401.
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(0, 23 * 60 + 21));
    QVERIFY(interval->endHandle()->isPressed());
    QTest::mouseMove(&view.window, view.at(0, 1530));
    QCOMPARE(text(interval->to()), QStringLiteral("23:59:59"));
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(0, 1530));
    // The end handle is placed from the interval's width, so this fails if the width changes and
    // the handle is left behind.
    QCOMPARE(interval->endHandle()->x() + 5, interval->width());
}

void TestRecording::selectionIsOneAcrossTheWeek()
{
    WeekWindow view;
    QVERIFY(view.exposed());
    QJsonObject week;
    week.insert("day1", array(R"([{"begin":"10:00","end":"11:59","mode":1}])"));
    week.insert("day2", array(R"([{"begin":"10:00","end":"11:59","mode":3}])"));
    view.week->fromJson(QString::fromUtf8(QJsonDocument(week).toJson()));
    CVideoDayScheduleInterval *monday = view.week->row(0)->intervals().first();
    CVideoDayScheduleInterval *tuesday = view.week->row(1)->intervals().first();
    // Minute 660 is 11:00, inside the interval from 10:00 to 11:59.
    QTest::mouseClick(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(0, 660));
    QVERIFY(monday->startHandle()->isVisible());
    // A selected interval is raised above the others and goes back to 0 when it loses the
    // selection.
    QCOMPARE(monday->z(), 999.0);
    QVERIFY(!tuesday->endHandle()->isVisible());
    // The click lands in another row, so dropping Monday's selection takes the week; one row alone
    // could not do it.
    QTest::mouseClick(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(1, 660));
    QVERIFY(tuesday->endHandle()->isVisible());
    QVERIFY(!monday->startHandle()->isVisible());
    QVERIFY(!monday->endHandle()->isVisible());
    QCOMPARE(monday->z(), 0.0);
    // A double click asks for the edit popup at the point in the week's coordinates.
    QSignalSpy needEdit(view.week, &CVideoSchedule::needEdit);
    QTest::mouseDClick(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(1, 700));
    QCOMPARE(needEdit.count(), 1);
    // The rows begin at x 0 of the week, so x is the minute itself. The y value is the first row's
    // offset, one row step and half a row.
    QCOMPARE(needEdit.at(0).at(0).toDouble(), 700.0);
    QCOMPARE(needEdit.at(0).at(1).toDouble(), 10.0 + 59 + 12);
    QCOMPARE(needEdit.at(0).at(2).value<CVideoDayScheduleInterval *>(), tuesday);
}

void TestRecording::deleteThisRemovesTheInterval()
{
    CVideoSchedule week;
    week.fromJson(weekWith(6, array(R"([{"begin":"10:00","end":"11:59","mode":1},{"begin":"13:00","end":"13:59","mode":2}])")));
    CVideoDaySchedule *row = week.row(5);
    // A QPointer turns null when its object is destroyed, so it can be asked about an interval
    // that may be gone.
    QPointer<CVideoDayScheduleInterval> first = row->intervals().first();
    first->deleteThis();
    QCOMPARE(row->intervals().size(), 1);
    // The row forgets the interval at once, but the object may live until events are processed;
    // QTRY_VERIFY keeps the event loop running while it waits.
    QTRY_VERIFY(first.isNull());
    // The freed hours join the gap before them: one entry from 00:00 to 13:00, not two.
    QCOMPARE(dayOf(week, 6),
        array(R"([{"begin":"00:00","end":"13:00","mode":0},{"begin":"13:00","end":"13:59","mode":2},)"
              R"({"begin":"14:00","end":"23:59","mode":0}])"));
    row->clear();
    QVERIFY(row->intervals().isEmpty());
    // An interval made on its own, without a row, stays inert.
    CVideoDayScheduleInterval alone;
    alone.setFromInt(830);
    alone.setToInt(900);
    // There is no row to turn minutes into pixels, so setting the times gives the item no width.
    QCOMPARE(alone.width(), 0.0);
    alone.deleteThis();
}

void TestRecording::copyButtonsFollowTheWidth()
{
    CVideoSchedule week;
    QCOMPARE(week.height(), 423.0);
    week.setWidth(500);
    QQuickItem button;
    QSignalSpy changed(&week, &CVideoSchedule::wednesdayButtonChanged);
    week.setWednesdayButton(&button);
    // The same button a second time is no change and must not signal.
    week.setWednesdayButton(&button);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(button.parentItem(), &week);
    // x is 500 - 25, flush with the right edge, and y is 10 + 2 * 59 = 128, the top of the third
    // row.
    QCOMPARE(button.position(), QPointF(475, 128));
    QCOMPARE(button.size(), QSizeF(25, 25));
    // A later resize moves the button and widens the rows together: 775 for the button and 800 -
    // 30 = 770 for the row.
    week.setWidth(800);
    QCOMPARE(button.x(), 775.0);
    QCOMPARE(week.row(2)->width(), 770.0);
    QCOMPARE(week.row(2)->y(), 128.0);
    // The week has become the button's visual parent; this takes the button out again before both
    // locals are destroyed.
    button.setParentItem(nullptr);
}

void TestRecording::weekIsDrawn()
{
    WeekWindow view;
    view.window.setColor(Qt::white);
    QVERIFY(view.exposed());
    QJsonObject week;
    week.insert("day1", array(R"([{"begin":"02:00","end":"05:59","mode":1},{"begin":"08:00","end":"11:59","mode":4}])"));
    week.insert("day4", array(R"([{"begin":"12:00","end":"17:59","mode":3}])"));
    view.week->fromJson(QString::fromUtf8(QJsonDocument(week).toJson()));
    const QImage shot = grabbed(&view.window, "recording-week");
    if (shot.isNull())
        QSKIP("this platform grabs no window; the run under Xvfb checks the picture");
    // Minutes are picked well inside an area, away from its edges: 240 is 04:00 in the mode 1
    // interval, 600 is 10:00 in mode 4, 420 is 07:00 in the gap, and 900 is 15:00 in mode 3. Row 6
    // has no interval and shows the gap colour.
    QVERIFY(TestSupport::closeTo(shot.pixel(view.at(0, 240)), QColor("#298044"), 4));
    QVERIFY(TestSupport::closeTo(shot.pixel(view.at(0, 600)), QColor("#E31F25"), 4));
    QVERIFY(TestSupport::closeTo(shot.pixel(view.at(0, 420)), QColor("#E0E0E0"), 4));
    QVERIFY(TestSupport::closeTo(shot.pixel(view.at(3, 900)), QColor("#FE773F"), 4));
    QVERIFY(TestSupport::closeTo(shot.pixel(view.at(6, 900)), QColor("#E0E0E0"), 4));
    // The day names stand above the rows, the hour labels below them.
    const QImage caption = shot.copy(WeekWindow::left, 20 + 10 - 16, 80, 16);
    // Text covers few pixels and its edges are blended, so a small share of roughly the right grey
    // is enough.
    QVERIFY(TestSupport::colourShare(caption, QColor("#808080"), 60) > 0.01);
    // The strip starts 6 px under the 25 px high first row and spans its full width.
    const QImage hours = shot.copy(WeekWindow::left, 20 + 10 + 25 + 6, 1440, 10);
    QVERIFY(TestSupport::colourShare(hours, QColor("#999999"), 60) > 0.005);
}

int runRecordingTests(int argc, char **argv)
{
    TestRecording test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recording.moc"
