/*
 * Builds the seven day rows, stacks them at a fixed step and passes signals, modes and JSON
 * between them and the page. A selection in one row is sent on to all of them, and an edit request
 * is translated into the week's coordinates before it leaves. Days are numbered from 0 in the code
 * but from 1 in the JSON keys.
 */
#include "cvideoschedule.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "cvideodayschedule.h"
#include "cvideodayscheduleinterval.h"

namespace {

const int firstRowY = 10;
// Row tops lie at 10 + 59 * day: Monday at 10, Tuesday at 69, Sunday at 364. The week's height is
// 10 + 7 * 59 = 423.
const int rowStep = 59;
const int buttonSize = 25;

QString dayKey(int day)
{
    // Day 0, Monday, is stored as "day1" and day 6 as "day7"; fromJson and toJson must share this
    // key.
    return QStringLiteral("day%1").arg(day + 1);
}

} // namespace

CVideoSchedule::CVideoSchedule(QQuickItem *parent)
    : CWeekScheduleBase(parent)
{
    for (int day = 0; day < 7; ++day) {
        auto *dayRow = new CVideoDaySchedule(this);
        dayRow->setDayOfWeek(day);
        dayRow->setPosition(QPointF(0, firstRowY + rowStep * day));
        connect(dayRow, &CVideoDaySchedule::intervalSelected, this, &CVideoSchedule::onIntervalSelected);
        connect(dayRow, &CVideoDaySchedule::needEdit, this, &CVideoSchedule::onNeedEdit);
        rows.insert(day, dayRow);
        setDayRow(day, dayRow);
    }
    setHeight(firstRowY + 7 * rowStep);
    connect(this, &QQuickItem::widthChanged, this, &CVideoSchedule::onWidthChanged);
}

void CVideoSchedule::setButton(int day, QQuickItem *item)
{
    if (dayButton(day) == item)
        return;
    keepDayButton(day, item);
    placeButton(day);
    using Signal = void (CVideoSchedule::*)();
    // Indexed by day, so the order must stay Monday to Sunday. A null item also gets this far when
    // it replaces a button, and its change is announced.
    static const Signal changed[] = { &CVideoSchedule::mondayButtonChanged, &CVideoSchedule::tuesdayButtonChanged,
        &CVideoSchedule::wednesdayButtonChanged, &CVideoSchedule::thursdayButtonChanged,
        &CVideoSchedule::fridayButtonChanged, &CVideoSchedule::saturdayButtonChanged,
        &CVideoSchedule::sundayButtonChanged };
    const Signal signal = changed[day];
    (this->*signal)();
}

void CVideoSchedule::placeButton(int day)
{
    QQuickItem *button = dayButton(day);
    if (!button)
        return;
    // Buttons sit against the right edge: a week 500 wide puts them at x = 475. This is why a
    // width change has to place them again.
    button->setPosition(QPointF(width() - buttonSize, firstRowY + rowStep * day));
    button->setSize(QSizeF(buttonSize, buttonSize));
}

void CVideoSchedule::onWidthChanged()
{
    for (int day = 0; day < 7; ++day)
        placeButton(day);
}

void CVideoSchedule::onIntervalSelected(CVideoDayScheduleInterval *ptr)
{
    // The row that sent the signal receives the event as well, so every row learns the same
    // selected interval.
    for (CVideoDaySchedule *dayRow : qAsConst(rows))
        emit dayRow->selectEvent(ptr);
}

void CVideoSchedule::onNeedEdit(double dx, double dy, CVideoDayScheduleInterval *ptr)
{
    // The point is taken as relative to the interval's parent item. Without an interval or a
    // parent it is passed on unchanged.
    QQuickItem *from = ptr && ptr->parentItem() ? ptr->parentItem() : nullptr;
    const QPointF point = from ? from->mapToItem(this, QPointF(dx, dy)) : QPointF(dx, dy);
    emit needEdit(point.x(), point.y(), ptr);
}

void CVideoSchedule::setMode(int value)
{
    for (CVideoDaySchedule *dayRow : qAsConst(rows))
        dayRow->setMode(value);
}

void CVideoSchedule::fromJson(const QString &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    // Text that does not parse to an object leaves all rows as they were.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    const QJsonObject week = document.object();
    for (int day = 0; day < 7; ++day) {
        // A day missing from the object keeps its intervals, whereas a value that is not an array
        // reaches the row as an empty array.
        if (!week.contains(dayKey(day)))
            continue;
        const QJsonArray array = week.value(dayKey(day)).toArray();
        rows.value(day)->fromJson(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
    }
}

QString CVideoSchedule::toJson() const
{
    QJsonObject week;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        week.insert(dayKey(it.key()), it.value()->records());
    return QString::fromUtf8(QJsonDocument(week).toJson(QJsonDocument::Indented));
}
