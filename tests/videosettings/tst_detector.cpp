/*
 * Checks the weekly schedule element and its day rows in two ways. The data tests feed JSON or
 * text to elements that have no window and compare what they write back. The mouse tests put a
 * week into a DetectorWindow, where one pixel is one minute, wait until it is exposed, then press,
 * drag and release at points computed from a day and a minute. Both ways end at the same
 * intervals, read directly as times or through toJson(). A last test looks at the colours of the
 * drawn window. The tests share no elements, so their order does not matter.
 */
#include "celementdayschedule.h"
#include "celementdayscheduleinterval.h"
#include "celementsreferencepoint.h"
#include "celementweekschedule.h"
#include "schedulegrab.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

// Text that does not parse as a JSON array gives an empty array here without any error, so the
// literals must be well formed or a test would compare with an empty day.
QJsonArray array(const char *json)
{
    return QJsonDocument::fromJson(json).array();
}

// Seconds are part of the text, so a drag that left a time between two whole minutes would fail
// the comparison.
QString text(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

// A week whose time areas are 1440 px wide (one pixel a minute), 40 px from
// the window's left edge.
struct DetectorWindow
{
    DetectorWindow()
    {
        // Wide enough for a point past midnight: minute 1500 lies at x = 40 + 30 + 1500 = 1570.
        window.resize(1600, 260);
        week = new CElementWeekSchedule(window.contentItem());
        week->setPosition(QPointF(left, 10));
        // A row loses 30 px on the right to a 24 px button column and 6 px of spacing, and its
        // caption takes another 30 px: 1500 - 30 - 30 = 1440. Seven rows of 24 + 6 px need 210 px.
        week->setSize(QSizeF(1500, 210));
        window.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    // The window point of minute m in the row of `day`, inside the intervals' band.
    QPoint at(int day, qreal minute) const
    {
        // The caption's 30 px come before minute 0, and rows repeat every 30 px below the week's
        // top at 10. Minute 600 of day 0 is (670, 30). Negative minutes reach into the caption,
        // and minutes from 1440 on lie past the end of the day.
        return QPoint(left + 30 + int(minute), 10 + 30 * day + 20);
    }
    static const int left = 40;
    QQuickWindow window;
    CElementWeekSchedule *week = nullptr;
};

} // namespace

class TestDetector : public QObject
{
    Q_OBJECT
private slots:
    void dayIsWritten_data();
    void dayIsWritten();
    void weekReadsEveryDay();
    void settingsText();
    void captionsAndArrangement();
    void pressDrawsFiveMinutes();
    void handlesStopAtTheOtherEnd();
    void selectionIsOneAcrossTheWeek();
    void weekIsDrawn();
};

// Entries are placed in the order given, not by time, and the earlier entry wins. A later one that
// overlaps is cut where the two meet: 11:00 to 14:00 after 08:00 to 12:00 becomes 12:00 to 14:00.
// One that lies wholly inside an earlier entry is dropped, while one that surrounds it or shares
// its begin is kept uncut, so a written day can still contain overlaps.
void TestDetector::dayIsWritten_data()
{
    QTest::addColumn<QJsonArray>("read");
    QTest::addColumn<QJsonArray>("written");
    QTest::newRow("23:59 is 24:00")
        << array(R"([{"begin":"00:00","end":"24:00"}])") << array(R"([{"begin":"00:00","end":"24:00"}])");
    QTest::newRow("overlapping the end: starts at it")
        << array(R"([{"begin":"08:00","end":"12:00"},{"begin":"11:00","end":"14:00"}])")
        << array(R"([{"begin":"08:00","end":"12:00"},{"begin":"12:00","end":"14:00"}])");
    QTest::newRow("overlapping the start: cut at it")
        << array(R"([{"begin":"10:00","end":"12:00"},{"begin":"08:00","end":"11:00"}])")
        << array(R"([{"begin":"10:00","end":"12:00"},{"begin":"08:00","end":"10:00"}])");
    QTest::newRow("inside an earlier: dropped")
        << array(R"([{"begin":"08:00","end":"12:00"},{"begin":"09:00","end":"10:00"}])")
        << array(R"([{"begin":"08:00","end":"12:00"}])");
    QTest::newRow("around an earlier: both")
        << array(R"([{"begin":"09:00","end":"10:00"},{"begin":"08:00","end":"12:00"}])")
        << array(R"([{"begin":"09:00","end":"10:00"},{"begin":"08:00","end":"12:00"}])");
    QTest::newRow("inside one to the end of the day: dropped")
        << array(R"([{"begin":"18:00","end":"24:00"},{"begin":"20:00","end":"21:00"}])")
        << array(R"([{"begin":"18:00","end":"24:00"}])");
    QTest::newRow("same begin: both")
        << array(R"([{"begin":"08:00","end":"09:00"},{"begin":"08:00","end":"10:00"}])")
        << array(R"([{"begin":"08:00","end":"09:00"},{"begin":"08:00","end":"10:00"}])");
    QTest::newRow("empty") << QJsonArray() << QJsonArray();
    // Entries the row cannot place are skipped; the rest of the day reads.
    QTest::newRow("bad entries skipped")
        << array(R"([{"begin":"8:00","end":"09:00"},{"begin":"08:00","end":"25:00"},{"begin":"10:00"},)"
                 R"({"begin":"11:00","end":"10:00"},"text",{"begin":"12:00","end":"13:00"}])")
        << array(R"([{"begin":"12:00","end":"13:00"}])");
}

void TestDetector::dayIsWritten()
{
    QFETCH(QJsonArray, read);
    QFETCH(QJsonArray, written);
    CElementWeekSchedule week;
    // Rows count from 0 but the week's JSON keys count from "1", so row 1 is the day under key
    // "2".
    week.row(1)->fromJson(read);
    QCOMPARE(week.row(1)->toJson(), written);
    QCOMPARE(week.toJson().value("2").toArray(), written);
}

void TestDetector::weekReadsEveryDay()
{
    CElementWeekSchedule week;
    QJsonObject all;
    for (int day = 1; day <= 7; ++day)
        all.insert(QString::number(day), array(R"([{"begin":"08:00","end":"12:00"}])"));
    week.fromJson(all);
    QCOMPARE(week.toJson(), all);
    // The second reading must replace the first, not add to it: a day whose key is absent and a
    // day whose value is no array both end up empty, and both are still written, as empty arrays.
    all.remove("3");
    all.insert("5", QStringLiteral("no array"));
    week.fromJson(all);
    const QJsonObject written = week.toJson();
    QCOMPARE(written.size(), 7);
    QCOMPARE(written.value("3").toArray(), QJsonArray());
    QCOMPARE(written.value("5").toArray(), QJsonArray());
    QCOMPARE(written.value("4").toArray(), array(R"([{"begin":"08:00","end":"12:00"}])"));
    QCOMPARE(week.row(2)->intervals().size(), 0);
    const QJsonObject empty = CElementWeekSchedule().toJson();
    QCOMPARE(empty.size(), 7);
    for (const QJsonValue &day : empty)
        QCOMPARE(day.toArray(), QJsonArray());
}

void TestDetector::settingsText()
{
    CElementDaySchedule day;
    QSignalSpy changed(&day, &CElementDaySchedule::settingsChanged);
    day.setSettings(QStringLiteral(R"([{"begin":"08:00","end":"24:00"}])"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(day.intervals().size(), 1);
    // The end of the day is held as 23:59, since a QTime cannot express 24:00, and turns back into
    // 24:00 when written.
    QCOMPARE(text(day.intervals().first()->to()), QStringLiteral("23:59:00"));
    // The text is indented JSON with its keys in alphabetical order, so "end" comes last in its
    // object and no comma follows it.
    QVERIFY(day.settings().contains(QStringLiteral("\n        \"end\": \"24:00\"\n")));
    // Text that is not a JSON array leaves the intervals alone and emits nothing, unlike "[]"
    // below, which is a valid empty day and clears the row.
    for (const char *ignored : { "x", "{}", "" }) {
        day.setSettings(QString::fromLatin1(ignored));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(day.intervals().size(), 1);
    }
    day.setSettings(QStringLiteral("[]"));
    QCOMPARE(changed.count(), 2);
    QVERIFY(day.intervals().isEmpty());
    QCOMPARE(QJsonDocument::fromJson(day.settings().toUtf8()).array(), QJsonArray());
}

void TestDetector::captionsAndArrangement()
{
    CElementWeekSchedule week;
    const QStringList captions = { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
    for (int day = 0; day < 7; ++day)
        QCOMPARE(week.row(day)->caption(), captions.at(day));
    // Rows are 24 px high with a default spacing of 6: row 4 starts at 4 * 30 = 120 and is 600 -
    // 24 - 6 = 570 wide. With spacing 10 and width 700 these become 4 * 34 = 136 and 700 - 24 - 10
    // = 666.
    week.setSize(QSizeF(600, 210));
    QCOMPARE(week.row(4)->position(), QPointF(0, 120));
    QCOMPARE(week.row(4)->size(), QSizeF(570, 24));
    QSignalSpy spacing(&week, &CElementWeekSchedule::cellSpacingChanged);
    week.setCellSpacing(10);
    week.setCellSpacing(10);
    QCOMPARE(spacing.count(), 1);
    QQuickItem button;
    QSignalSpy buttonChanged(&week, &CElementWeekSchedule::fridayContextButtonChanged);
    week.setFridayContextButton(&button);
    // Neither the same button again nor a null one counts as a change; after the null the first
    // button is still set.
    week.setFridayContextButton(&button);
    week.setFridayContextButton(nullptr);
    QCOMPARE(buttonChanged.count(), 1);
    QCOMPARE(week.fridayContextButton(), &button);
    QCOMPARE(button.position(), QPointF(576, 120));
    week.setWidth(700);
    QCOMPARE(week.row(4)->position(), QPointF(0, 136));
    QCOMPARE(week.row(4)->width(), 666.0);
    QCOMPARE(button.position(), QPointF(676, 136));
    QCOMPARE(button.size(), QSizeF(24, 24));
    // The button is a local variable, so it leaves both its QObject parent and its visual parent
    // before the scope ends, and no other object can own it by then.
    button.setParent(nullptr);
    button.setParentItem(nullptr);
}

void TestDetector::pressDrawsFiveMinutes()
{
    DetectorWindow view;
    QVERIFY(view.exposed());
    CElementDaySchedule *monday = view.week->row(0);
    QCOMPARE(monday->width(), 1470.0);
    QSignalSpy changed(monday, &CElementDaySchedule::settingsChanged);
    // A press on free time at 10:00 already creates a five minute interval and reports it, before
    // any movement or release.
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(0, 600));
    QCOMPARE(changed.count(), 1);
    CElementDayScheduleInterval *drawn = monday->intervals().first();
    QCOMPARE(text(drawn->to()), QStringLiteral("10:05:00"));
    QVERIFY(!drawn->startHandle()->isVisible());
    // Dragging to 06:40, left of the begin, does not turn the interval round: its end stays five
    // minutes after the begin.
    QTest::mouseMove(&view.window, view.at(0, 400));
    QCOMPARE(text(drawn->to()), QStringLiteral("10:05:00"));
    QTest::mouseMove(&view.window, view.at(0, 1500));
    QCOMPARE(text(drawn->to()), QStringLiteral("23:59:00"));
    // One signal for the press and two more by the end of the two moves.
    QCOMPARE(changed.count(), 3);
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(0, 1500));
    QCOMPARE(monday->toJson(), array(R"([{"begin":"10:00","end":"24:00"}])"));
    // Five minutes from 23:57 would pass midnight, so the new interval is cut to the end of the
    // day.
    QTest::mouseClick(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(2, 23 * 60 + 57));
    QCOMPARE(view.week->row(2)->toJson(), array(R"([{"begin":"23:57","end":"24:00"}])"));
    // The caption area counts as 00:00.
    QTest::mouseClick(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(3, -20));
    QCOMPARE(view.week->row(3)->toJson(), array(R"([{"begin":"00:00","end":"00:05"}])"));
}

void TestDetector::handlesStopAtTheOtherEnd()
{
    DetectorWindow view;
    QVERIFY(view.exposed());
    CElementDaySchedule *friday = view.week->row(4);
    friday->fromJson(array(R"([{"begin":"10:00","end":"11:00"}])"));
    CElementDayScheduleInterval *interval = friday->intervals().first();
    // The handles appear only once the interval is selected, so this click has to come before the
    // presses on them.
    QTest::mouseClick(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(4, 630));
    QVERIFY(interval->startHandle()->isVisible());
    const QPoint start = view.at(4, 600);
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, start);
    QVERIFY(interval->startHandle()->isPressed());
    QTest::mouseMove(&view.window, start + QPoint(30, 0));
    QCOMPARE(text(interval->from()), QStringLiteral("10:30:00"));
    // The pointer is now at 15:00, past the end at 11:00, and the begin is held five minutes
    // before that end.
    QTest::mouseMove(&view.window, start + QPoint(300, 0));
    QCOMPARE(text(interval->from()), QStringLiteral("10:55:00"));
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, start + QPoint(300, 0));
    const QPoint end = view.at(4, 660);
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, end);
    QVERIFY(interval->endHandle()->isPressed());
    QTest::mouseMove(&view.window, end + QPoint(300, 0));
    QCOMPARE(text(interval->to()), QStringLiteral("16:00:00"));
    // The same limit from the other side: the pointer is at 04:20, and the end stops five minutes
    // after the begin at 10:55.
    QTest::mouseMove(&view.window, end - QPoint(400, 0));
    QCOMPARE(text(interval->to()), QStringLiteral("11:00:00"));
    QCOMPARE(interval->endHandle()->x(), interval->width() - 2.5);
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, end - QPoint(400, 0));
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, end);
    QVERIFY(interval->endHandle()->isPressed());
    // Minute 660 + 900 = 1560 is beyond the day, so the end is held at its last minute.
    QTest::mouseMove(&view.window, end + QPoint(900, 0));
    QCOMPARE(text(interval->to()), QStringLiteral("23:59:00"));
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, end + QPoint(900, 0));
    QCOMPARE(friday->toJson(), array(R"([{"begin":"10:55","end":"24:00"}])"));
    // The start handle dragged left of the time area is held at 00:00 on the block's edge.
    QTest::mousePress(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(4, 655));
    QTest::mouseMove(&view.window, view.at(4, -35));
    QCOMPARE(text(interval->from()), QStringLiteral("00:00:00"));
    QCOMPARE(interval->startHandle()->x(), -2.5);
    QTest::mouseRelease(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(4, -35));
}

void TestDetector::selectionIsOneAcrossTheWeek()
{
    DetectorWindow view;
    QVERIFY(view.exposed());
    view.week->row(0)->fromJson(array(R"([{"begin":"10:00","end":"12:00"}])"));
    view.week->row(4)->fromJson(array(R"([{"begin":"10:00","end":"12:00"}])"));
    CElementDayScheduleInterval *monday = view.week->row(0)->intervals().first();
    CElementDayScheduleInterval *friday = view.week->row(4)->intervals().first();
    // Minute 660 is 11:00, the middle of both intervals and clear of their handles. The click on
    // Monday must also take the selection from Friday, which is in another row.
    QTest::mouseClick(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(4, 660));
    QVERIFY(friday->endHandle()->isVisible());
    QTest::mouseClick(&view.window, Qt::LeftButton, Qt::NoModifier, view.at(0, 660));
    QVERIFY(monday->endHandle()->isVisible());
    QVERIFY(!friday->startHandle()->isVisible());
    QVERIFY(!friday->endHandle()->isVisible());
}

void TestDetector::weekIsDrawn()
{
    DetectorWindow view;
    view.window.setColor(Qt::white);
    QVERIFY(view.exposed());
    view.week->row(1)->fromJson(array(R"([{"begin":"06:00","end":"12:00"}])"));
    const QImage shot = grabbed(&view.window, "detector-week");
    // A null image means that nothing of the window's width was grabbed after repeated tries,
    // which says nothing about the drawing.
    if (shot.isNull())
        QSKIP("this platform grabs no window; the run under Xvfb checks the picture");
    // 09:00 lies inside the interval and must be clearly green; 15:00 lies outside it and must be
    // close to grey.
    const QRgb inside = shot.pixel(view.at(1, 540));
    const QRgb outside = shot.pixel(view.at(1, 900));
    QVERIFY(qGreen(inside) > qRed(inside) + 40);
    QVERIFY(qAbs(qGreen(outside) - qRed(outside)) < 10);
    // The 30 × 24 px left of row 1's time area, where some pixels near the text's grey must be
    // found.
    const QImage caption = shot.copy(DetectorWindow::left, 10 + 30, 30, 24);
    QVERIFY(TestSupport::colourShare(caption, QColor("#808080"), 60) > 0.01);
}

// Needs the application object to exist already, because the tests open windows.
int runDetectorTests(int argc, char **argv)
{
    TestDetector test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_detector.moc"
