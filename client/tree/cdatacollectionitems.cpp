/*
 * Holds one server's items in two views, a full list and a child list per parent. Adding and
 * removing touch both, while a move changes only the child lists. The child lists merely refer to
 * items, so deleting such a list leaves its items alive.
 */
#include "cdatacollectionitems.h"

#include "cdatacollectionitem.h"
#include "treelog.h"

CDataCollectionItems::CDataCollectionItems(int server)
    : serverId(server)
{ }

CDataCollectionItems::~CDataCollectionItems()
{
    clear();
}

void CDataCollectionItems::append(CDataCollectionItem *item)
{
    if (!item)
        return;
    allItems.append(item);
    // The reference points into the hash, so a list created below is stored there at once.
    CDataCollectionHash *&children = hierarchy[item->parent()];
    if (!children)
        children = new CDataCollectionHash;
    children->append(item);
}

void CDataCollectionItems::remove(int id)
{
    qCDebug(lcTree).noquote() << "CDataCollectionItems::remove " + QString::number(id);
    // The child list leaves the hierarchy before the recursion, so the nested calls have no
    // sibling list to edit, and the loop runs over a copy. Children go even when the id itself has
    // no item.
    if (CDataCollectionHash *children = hierarchy.take(id)) {
        const QVector<CDataCollectionItem *> below = children->all();
        delete children;
        for (const CDataCollectionItem *child : below)
            remove(child->id());
    }
    CDataCollectionItem *item = allItems.value(id);
    if (!item)
        return;
    // The item's parent is read here, so it is deleted only after both lists have dropped it.
    if (CDataCollectionHash *siblings = hierarchy.value(item->parent()))
        siblings->remove(id);
    allItems.remove(id);
    delete item;
}

void CDataCollectionItems::move(CDataCollectionItem *item, int parent)
{
    if (!item || item->parent() == parent)
        return;
    const auto old = hierarchy.find(item->parent());
    if (old != hierarchy.end()) {
        old.value()->remove(item->id());
        if (old.value()->isEmpty()) {
            delete old.value();
            hierarchy.erase(old);
        }
    }
    // The old parent id was needed to find the old list, so it changes only now.
    item->setParent(parent);
    CDataCollectionHash *&children = hierarchy[parent];
    if (!children)
        children = new CDataCollectionHash;
    children->append(item);
}

void CDataCollectionItems::clear()
{
    allItems.deleteAll();
    qDeleteAll(hierarchy);
    hierarchy.clear();
}
