/*
 * Stacks seven day rows under each other, each with an optional button at its right end, and
 * stores the week as one JSON object. The layout is redone whenever the width or the height
 * changes. An interval selected in one row is passed on to all rows. Days are counted from 0 for
 * Monday in the code, but from 1 in the JSON keys.
 */
#include "celementweekschedule.h"

#include <QJsonArray>

#include "celementdayscheduleinterval.h"
#include "videosettingslog.h"

CElementWeekSchedule::CElementWeekSchedule(QQuickItem *parent)
    : CWeekScheduleBase(parent)
{
    const QString captions[7] = { tr("Mon"), tr("Tue"), tr("Wed"), tr("Thu"), tr("Fri"), tr("Sat"), tr("Sun") };
    for (int day = 0; day < 7; ++day) {
        rows[day] = new CElementDaySchedule(captions[day], this);
        setDayRow(day, rows[day]);
        connect(rows[day], &CElementDaySchedule::intervalSelected, this, &CElementWeekSchedule::onIntervalSelected);
    }
    // Connected only after the loop, because the slot uses all seven rows. Both signals share it,
    // as it lays out positions and sizes together.
    connect(this, &QQuickItem::widthChanged, this, &CElementWeekSchedule::onWidthChanged);
    connect(this, &QQuickItem::heightChanged, this, &CElementWeekSchedule::onWidthChanged);
    onWidthChanged();
}

CElementWeekSchedule::~CElementWeekSchedule() = default;

void CElementWeekSchedule::setCellSpacing(int value)
{
    if (value == spacing)
        return;
    spacing = value;
    emit cellSpacingChanged();
}

void CElementWeekSchedule::setContextButton(int day, QQuickItem *item)
{
    // A null item is ignored and does not remove the button already kept for the day.
    if (!item || dayButton(day) == item)
        return;
    item->setParent(this);
    keepDayButton(day, item);
    // The button is placed at once, since the next full layout comes only with a size change.
    item->setPosition(QPointF(width() - rowHeight(), rows[day]->y()));
    item->setSize(QSizeF(rowHeight(), rowHeight()));
    using Signal = void (CElementWeekSchedule::*)();
    static const Signal changed[] = { &CElementWeekSchedule::mondayContextButtonChanged,
        &CElementWeekSchedule::tuesdayContextButtonChanged, &CElementWeekSchedule::wednesdayContextButtonChanged,
        &CElementWeekSchedule::thursdayContextButtonChanged, &CElementWeekSchedule::fridayContextButtonChanged,
        &CElementWeekSchedule::saturdayContextButtonChanged, &CElementWeekSchedule::sundayContextButtonChanged };
    // The table follows the row order, so day must lie between 0 and 6 here and in the row access
    // above.
    const Signal signal = changed[day];
    (this->*signal)();
}

void CElementWeekSchedule::onWidthChanged()
{
    qreal y = 0;
    for (int day = 0; day < 7; ++day) {
        rows[day]->setPosition(QPointF(0, y));
        // With width 300, row height 20 and spacing 4 the row is 276 wide, the button starts at
        // 280 and the next row at y 24. A narrow item gives a row width of 0, never a negative
        // one.
        rows[day]->setSize(QSizeF(qMax<qreal>(0, width() - (spacing + rowHeight())), rowHeight()));
        if (QQuickItem *button = dayButton(day)) {
            button->setPosition(QPointF(width() - rowHeight(), y));
            button->setSize(QSizeF(rowHeight(), rowHeight()));
            qCDebug(lcVideoSettings).noquote() << "CElementWeekSchedule::onWidthChanged()" << button->x()
                                               << button->y() << button->width() << button->height()
                                               << button->isVisible();
        }
        y += rowHeight() + spacing;
    }
}

void CElementWeekSchedule::onIntervalSelected(CElementDayScheduleInterval *ptr)
{
    // The row that sent the selection receives it too, so every row gets the same pointer to
    // compare with its own intervals.
    for (CElementDaySchedule *day : rows)
        emit day->selectEvent(ptr);
}

void CElementWeekSchedule::fromJson(const QJsonObject &json)
{
    // Monday is read from key "1" and Sunday from "7". A missing key passes an empty array to its
    // row.
    for (int day = 0; day < 7; ++day)
        rows[day]->fromJson(json.value(QString::number(day + 1)).toArray());
}

QJsonObject CElementWeekSchedule::toJson() const
{
    QJsonObject week;
    for (int day = 0; day < 7; ++day)
        week.insert(QString::number(day + 1), rows[day]->toJson());
    return week;
}
