/*
 * Builds a tree of nodes from a collection's items for one server and keeps a map from vertical
 * position to node, which nodes() searches for the rows in view. A new collection, filter, archive
 * setting or collection update rebuilds both through updateModel. Expanding and collapsing keep
 * the nodes and redo the map alone, through layOut. Collapsed states are stored by type and id, so
 * they outlast the nodes of one build. The updated signal tells listeners to read the model again.
 */
#include "ctreemodel.h"

#include "cdatacollection.h"
#include "cdatacollectionhash.h"
#include "cdatacollectionitem.h"
#include "ctreenode.h"
#include "treelog.h"

#include <QElapsedTimer>

#include <cmath>

CTreeModel::CTreeModel(CDataCollection *collection, QObject *parent)
    : QObject(parent)
    , source(collection)
    , rootNode(new CTreeNode(nullptr, nullptr, 0))
{
    if (collection) {
        updateModel();
        connectCollection();
    }
}

CTreeModel::~CTreeModel()
{
    delete rootNode;
}

void CTreeModel::connectCollection()
{
    // Unique connections let setCollection be called again with the same collection without
    // doubling the rebuilds.
    connect(source.data(), &CDataCollection::updated, this, &CTreeModel::onCollectionUpdated, Qt::UniqueConnection);
    connect(source.data(), &CDataCollection::updatedBegin, this, &CTreeModel::onCollectionUpdatedBegin,
        Qt::UniqueConnection);
    // A collection that goes first leaves an empty model behind.
    connect(source.data(), &QObject::destroyed, this, &CTreeModel::updateModel, Qt::UniqueConnection);
}

void CTreeModel::setCollection(CDataCollection *collection)
{
    if (!collection)
        return;
    if (source && source != collection)
        source->disconnect(this);
    source = collection;
    updateModel();
    connectCollection();
}

QString CTreeModel::type() const
{
    return source ? source->type() : QString();
}

bool CTreeModel::isLoading() const
{
    return source && source->isLoading(shownServer);
}

bool CTreeModel::isEmpty() const
{
    return !source || source->isEmpty(shownServer);
}

bool CTreeModel::isDisconnected() const
{
    return source && source->isDisconnected(server());
}

void CTreeModel::onCollectionUpdated()
{
    qCDebug(lcTree).noquote() << "CTreeModel::onCollectionUpdated";
    updateModel();
}

void CTreeModel::updateModel()
{
    QElapsedTimer timer;
    timer.start();
    rootNode->removeChildren();
    // Read before the map is cleared, so that without a server a model already empty does not emit
    // updated.
    const bool hadRows = !positions.isEmpty();
    positions.clear();
    qCDebug(lcTree).noquote() << "Model cleared, length = " + QString::number(timer.elapsed()) + " msec";
    shownServer = 0;
    if (source && source->server() != 0) {
        shownServer = source->server();
        if (!filterText.isEmpty())
            createNodesByFilter();
        else
            createNodes();
        emit updated();
        qCDebug(lcTree).noquote() << "Model updated, length = " + QString::number(timer.elapsed()) + " msec";
        return;
    }
    setContentHeight(0);
    if (hadRows)
        emit updated();
}

void CTreeModel::refrashModel()
{
    // Empties the tree at once; the rows return when the collection next signals an update.
    rootNode->removeChildren();
    positions.clear();
    if (source)
        source->refrash();
    emit updated();
}

// Makes the items direct children of the root, one row each. With keepItems a node is given the
// item itself, otherwise its id. A skipped archived item leaves no gap, as y grows with created
// rows.
template<typename Items> void CTreeModel::createFlat(const Items &items, bool keepItems)
{
    int y = 0;
    for (CDataCollectionItem *item : items) {
        if (item->isArchived() && !archiveShown)
            continue;
        CTreeNode *node = keepItems ? new CTreeNode(rootNode, source.data(), item)
                                    : new CTreeNode(rootNode, source.data(), item->id());
        node->setPosition(y);
        positions.insert(y, node);
        if (isStoredCollapsed(node))
            node->setExpanded(false);
        y += rowHeight;
    }
    setContentHeight(y);
}

void CTreeModel::createNodes()
{
    // No items for the server gives an empty list, which sets the height to 0.
    const CDataCollectionHash *items = source ? source->items(shownServer) : nullptr;
    createFlat(items ? items->all() : QVector<CDataCollectionItem *>(), false);
}

void CTreeModel::createNodesByFilter()
{
    createFlat(source ? source->items(shownServer, filterText) : QVector<CDataCollectionItem *>(), true);
}

// Walks depth first with one shared y: for rows of 30, an expanded node at 0 with two leaf
// children puts them at 30 and 60 and its next sibling at 90. Children of a collapsed node stay
// out of the map and keep their old position.
void CTreeModel::updateNodes(CTreeNode *node, int &y)
{
    for (CTreeNode *child : node->children()) {
        child->setPosition(y);
        positions.insert(y, child);
        y += rowHeight;
        if (child->isParent() && child->isExpanded())
            updateNodes(child, y);
    }
}

QMap<int, CTreeNode *> CTreeModel::nodes(double top, double bottom) const
{
    QMap<int, CTreeNode *> shown;
    // Rounds down to a row start: for rows of 30, 75 to 130 yields the rows at 60, 90 and 120. A
    // negative top yields none.
    int y = int(std::floor(top / rowHeight)) * rowHeight;
    if (y < 0 || y > height)
        return shown;
    const int last = int(bottom);
    for (; y <= last; y += rowHeight) {
        const auto found = positions.constFind(y);
        if (found != positions.constEnd())
            shown.insert(y, found.value());
    }
    return shown;
}

bool CTreeModel::setFilter(const QString &value)
{
    // Compared in upper case, so a change of case alone rebuilds nothing.
    const QString upper = value.toUpper();
    if (upper == filterText)
        return false;
    filterText = upper;
    if (source)
        updateModel();
    return true;
}

void CTreeModel::setContentHeight(int value)
{
    if (value == height)
        return;
    height = value;
    emit contentHeightChanged(value);
}

void CTreeModel::layOut()
{
    positions.clear();
    int y = 0;
    // The map is complete before either signal goes out, since listeners may read it from their
    // handlers.
    updateNodes(rootNode, y);
    setContentHeight(y);
    emit updated();
}

QString CTreeModel::stateKey(const CTreeNode *node)
{
    return node->type() + QString::number(node->id());
}

bool CTreeModel::isStoredCollapsed(const CTreeNode *node) const
{
    // A node with no stored state counts as expanded.
    return collapsedState.value(stateKey(node), false);
}

void CTreeModel::expandNode(CTreeNode *node)
{
    node->setExpanded(true);
    collapsedState.insert(stateKey(node), false);
}

void CTreeModel::collapseNode(CTreeNode *node)
{
    node->setExpanded(false);
    collapsedState.insert(stateKey(node), true);
}

void CTreeModel::expandRecursive(CTreeNode *node)
{
    for (CTreeNode *child : node->children()) {
        if (!child->isParent())
            continue;
        expandNode(child);
        expandRecursive(child);
    }
}

// Marks nested parents too, so opening one branch later shows its sub-branches still closed.
void CTreeModel::collapseRecursive(CTreeNode *node)
{
    for (CTreeNode *child : node->children()) {
        if (!child->isParent())
            continue;
        collapseNode(child);
        collapseRecursive(child);
    }
}

void CTreeModel::expand(CTreeNode *node)
{
    if (!node)
        return;
    expandNode(node);
    layOut();
}

void CTreeModel::collapse(CTreeNode *node)
{
    if (!node)
        return;
    collapseNode(node);
    layOut();
}

void CTreeModel::expandAll()
{
    expandRecursive(rootNode);
    layOut();
}

void CTreeModel::collapseAll()
{
    collapseRecursive(rootNode);
    layOut();
}

void CTreeModel::execute(int server, const QString &operation, const QVariantMap &params)
{
    if (source)
        source->execute(server, operation, params);
}

CTreeNode *CTreeModel::node(const QString &type, int id) const
{
    return rootNode->child(type, id);
}

CTreeNode *CTreeModel::nextNode(const QString &type, int id) const
{
    CTreeNode *found = node(type, id);
    if (!found || !found->parent())
        return nullptr;
    const QVector<CTreeNode *> &siblings = found->parent()->children();
    const int position = siblings.indexOf(found);
    // The last sibling has no successor and gives null, like an unknown id.
    return position >= 0 && position + 1 < siblings.size() ? siblings.at(position + 1) : nullptr;
}

int CTreeModel::nodePosition(CTreeNode *node) const
{
    if (!node)
        return -1;
    // The node keeps the y it was last laid out at; the positions confirm it.
    const auto found = positions.constFind(node->position());
    // A node inside a collapsed branch keeps a y that is now free or another row's, hence the
    // comparison; it gives -1.
    return found != positions.constEnd() && found.value() == node ? found.key() : -1;
}

void CTreeModel::setSelected(int id, bool value)
{
    CTreeNode *found = node(type(), id);
    if (!found)
        return;
    // Leaves other selected nodes as they are.
    found->setSelected(value);
    emit updated();
}

void CTreeModel::appendSelected(int id)
{
    setSelected(id, true);
}

void CTreeModel::removeSelected(int id)
{
    setSelected(id, false);
}

void CTreeModel::clearSelection()
{
    rootNode->unselectChildren();
    emit updated();
}

void CTreeModel::viewArchive(bool value)
{
    if (value == archiveShown)
        return;
    archiveShown = value;
    // Archived items are left out when nodes are created, so showing or hiding them needs a
    // rebuild.
    updateModel();
}
