/*
 * Edits an item model's tree while keeping each listed child's stored position equal to its index,
 * so that position() needs no search. Only the constructor sets the parent pointer, so a node
 * belongs under the parent it was constructed with. Deleting a node does not remove it from its
 * parent's list: call takeChild first.
 */
#include "ctreeitem.h"

#include "cobjectlist.h"

CTreeItem::CTreeItem(CTreeItem *parentItem, QObject *owner, CObjectList *list, int level, int depth)
    : QObject(owner)
    , level(level)
    , depth(depth)
    , parentNode(parentItem)
    , ownerObject(owner)
    , recordList(list)
{ }

CTreeItem::~CTreeItem()
{
    valid = false;
    removeChildren();
}

void CTreeItem::removeChildren()
{
    // Taken out first: a child's destruction never sees a half-emptied list.
    const QVector<CTreeItem *> taken = std::move(childItems);
    childItems.clear();
    for (CTreeItem *child : taken)
        delete child;
}

void CTreeItem::appendChild(CTreeItem *item)
{
    item->positionInParent = childItems.size();
    childItems.append(item);
}

void CTreeItem::insertChild(int at, CTreeItem *item)
{
    // With 3 children, 9 becomes 3 (an append) and -1 becomes 0.
    at = qBound(0, at, int(childItems.size()));
    childItems.insert(at, item);
    for (int i = at; i < childItems.size(); ++i)
        childItems.at(i)->positionInParent = i;
}

void CTreeItem::takeChild(CTreeItem *item)
{
    // The stored position gives the index at once if it still points at this item; otherwise the
    // list is searched.
    const int at = item->parentNode == this && item->positionInParent < childItems.size()
            && childItems.at(item->positionInParent) == item
        ? item->positionInParent
        : int(childItems.indexOf(item));
    if (at < 0)
        return;
    childItems.remove(at);
    for (int i = at; i < childItems.size(); ++i)
        childItems.at(i)->positionInParent = i;
}

CTreeItem *CTreeItem::child(int server, int id, const QString &type) const
{
    for (CTreeItem *node : childItems) {
        if (node->itemServer != server)
            continue;
        if (node->itemId == id && node->itemType == type)
            return node;
        if (CTreeItem *found = node->child(server, id, type))
            return found;
    }
    return nullptr;
}
