/*
 * Builds, searches and tears down a tree of rows. A node made with a parent hooks itself into that
 * parent's list, and deleting a node deletes everything below it, so deleting the root frees the
 * whole tree. A node given its item directly returns that one for any server; otherwise the item
 * is looked up by id on each call.
 */
#include "ctreenode.h"

#include "cdatacollection.h"
#include "cdatacollectionitem.h"

CTreeNode::CTreeNode(CTreeNode *parent, CDataCollection *source, int id)
    : parentNode(parent)
    , sourceCollection(source)
    , nodeId(id)
{
    attach();
}

CTreeNode::CTreeNode(CTreeNode *parent, CDataCollection *source, CDataCollectionItem *item)
    : parentNode(parent)
    , sourceCollection(source)
    , keptItem(item)
    , nodeId(item ? item->id() : 0)
{
    attach();
}

CTreeNode::~CTreeNode()
{
    removeChildren();
}

void CTreeNode::attach()
{
    if (!parentNode)
        return;
    // A node without a parent keeps level -1, so the root's children are at level 0.
    nodeLevel = parentNode->nodeLevel + 1;
    parentNode->appendChild(this);
}

QString CTreeNode::type() const
{
    return sourceCollection ? sourceCollection->type() : QString();
}

CDataCollectionItem *CTreeNode::item(int server) const
{
    if (keptItem)
        return keptItem;
    return sourceCollection ? sourceCollection->item(server, nodeId) : nullptr;
}

void CTreeNode::appendItemsCount()
{
    for (CTreeNode *node = this; node; node = node->parentNode)
        ++node->count;
}

CTreeNode *CTreeNode::child(const QString &type, int id) const
{
    for (CTreeNode *node : childNodes) {
        if (node->nodeId == id && node->type() == type)
            return node;
        if (CTreeNode *found = node->child(type, id))
            return found;
    }
    return nullptr;
}

void CTreeNode::unselectChildren()
{
    for (CTreeNode *node : childNodes) {
        node->selected = false;
        node->unselectChildren();
    }
}

void CTreeNode::removeChildren()
{
    const QVector<CTreeNode *> taken = std::move(childNodes);
    childNodes.clear();
    for (CTreeNode *node : taken)
        delete node;
}

void CTreeNode::removeChild(CTreeNode *node)
{
    const int position = childNodes.indexOf(node);
    if (position < 0)
        return;
    // The destructor does not unhook a node from its parent, so deleting a child without taking it
    // out here would leave a dangling pointer in the list.
    childNodes.remove(position);
    delete node;
}
