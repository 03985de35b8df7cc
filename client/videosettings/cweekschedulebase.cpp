/*
 * Stores a day's button and reparents it, making its position relative to the week.
 */
#include "cweekschedulebase.h"

CWeekScheduleBase::CWeekScheduleBase(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void CWeekScheduleBase::keepDayButton(int day, QQuickItem *item)
{
    buttons[day] = item;
    if (item)
        item->setParentItem(this);
}
