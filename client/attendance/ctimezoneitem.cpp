/*
 * Tree node that deletes its children at once and can be resized to a new number of columns.
 */
#include "ctimezoneitem.h"

CTimeZoneItem::CTimeZoneItem(const QVariantList &values, CTimeZoneItem *parentItem)
    : itemValues(values)
    , parentValue(parentItem)
{
}

CTimeZoneItem::~CTimeZoneItem()
{
    deleteChildren();
}

int CTimeZoneItem::row() const
{
    return parentValue ? parentValue->childItems.indexOf(const_cast<CTimeZoneItem *>(this)) : 0;
}

void CTimeZoneItem::deleteChildren()
{
    // The member list is emptied before the deletions, so code run by them cannot reach a dying
    // child through this item.
    const QList<CTimeZoneItem *> children = childItems;
    childItems.clear();
    qDeleteAll(children);
}

void CTimeZoneItem::changedColumnCount(int count)
{
    count = qMax(0, count);
    while (itemValues.size() > count)
        itemValues.removeLast();
    while (itemValues.size() < count)
        itemValues.append(QVariant());
}
