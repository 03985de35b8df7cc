/*
 * Links value rows into a tree in which a node deletes its own children.
 */
#include "cworktimeitem.h"

CWorkTimeItem::CWorkTimeItem(const QVariantList &values, CWorkTimeItem *parentItem)
    : QObject(parentItem)
    , itemValues(values)
    , parentValue(parentItem)
{
}

CWorkTimeItem::~CWorkTimeItem()
{
    clearChildren();
}

int CWorkTimeItem::row() const
{
    if (!parentValue)
        return 0;
    return parentValue->childItems.indexOf(const_cast<CWorkTimeItem *>(this));
}

void CWorkTimeItem::clearChildren()
{
    // The list is emptied before the deletion, so it never holds pointers to deleted children.
    const QVector<CWorkTimeItem *> children = std::exchange(childItems, {});
    qDeleteAll(children);
}
