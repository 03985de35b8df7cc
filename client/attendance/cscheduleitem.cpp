/*
 * Tears grid items down in a deferred way: a destroyed item schedules its children, whose
 * destructors later schedule theirs.
 */
#include "cscheduleitem.h"

CScheduleItem::CScheduleItem(const QVariantList &values, CScheduleItem *parentItem)
    : itemValues(values)
    , parentValue(parentItem)
{
}

CScheduleItem::~CScheduleItem()
{
    dropChildren();
}

void CScheduleItem::dropChildren()
{
    for (CScheduleItem *item : qAsConst(childItems))
        item->deleteLater();
    childItems.clear();
}
