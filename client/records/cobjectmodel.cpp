/*
 * Presents a record list to Qt views as a tree of nodes, where each model index carries a raw
 * pointer to its node. A change in the list arrives through `onListUpdated`, which calls the
 * derived `view` to rebuild the tree unless the revision shown is still current. Filter setters
 * store their values and call the same `view`. Columns are exposed to QML as roles, while the
 * `item...` accessors go from an index to its node and from there, for record data, to the node's
 * list and row. The list may vanish first, so methods that read it test the guarded pointer before
 * using it.
 */
#include "cobjectmodel.h"

#include "cobjectlist.h"
#include "ctreeitem.h"
#include "recordshub.h"

namespace {

const QString serverType = QStringLiteral("Servers");
const QString serverKey = QStringLiteral(":server");
const QString defaultDelegate = QStringLiteral("Universal.qml");
// A role less this number is the column, so `roleNames` and `data` must both count from it.
// `Qt::UserRole` is 256, which makes column 0 role 257 and column 2 role 259.
const int firstRole = Qt::UserRole + 1;

} // namespace

CObjectModel::CObjectModel(
    QObject *parent, CObjectList *given, int server, const QString &section, const QVariantMap &filter)
    : QAbstractItemModel(parent)
    , root(new CTreeItem(nullptr, this, nullptr, 0, 0))
{
    // A given list keeps its own filter and owner: `section` and `filter` are not read here, and
    // the model does not pass its server signals on to it.
    if (given) {
        list = given;
        modelServer = server;
        connect(given, &CObjectList::dataCleared, this, &CObjectModel::dataCleared);
        connect(given, &CObjectList::dataLoaded, this, &CObjectModel::dataLoaded);
        connect(given, &CObject::updated, this, &CObjectModel::onListUpdated);
        connect(given, &CObject::insertedRecord, this, &CObjectModel::onInsertedRecord);
        connect(given, &CObject::deletedRecord, this, &CObjectModel::onDeletedRecord);
    } else {
        // The server travels inside the filter under its own key and is taken out before the list
        // sees the rest. A filter of `:server` = 3 and `:id` = 8 gives server 3 and a list filter
        // holding only `:id`. Without the key the server stays 0, which means every server with an
        // active session.
        QVariantMap listFilter;
        for (auto it = filter.begin(); it != filter.end(); ++it) {
            if (it.key() == serverKey)
                modelServer = it.value().toInt();
            else
                listFilter.insert(it.key(), it.value());
        }
        // With a single server the root stands for it. An invalid index resolves to the root in
        // `item`, so `itemId` and `itemServer` then answer with this server's number.
        if (modelServer > 0) {
            root->itemId = modelServer;
            root->itemServer = modelServer;
            root->itemType = serverType;
            root->itemName = serverType;
            root->itemValue = modelServer;
        }
        // The list is a child of the model, so Qt deletes it with the model.
        auto *own = new CObjectList(this, section, listFilter, modelServer);
        list = own;
        connect(own, &CObject::updated, this, &CObjectModel::onListUpdated);
        connect(own, &CObject::insertedRecords, own, &CObject::needUpdate);
        connect(own, &CObject::deletedRecords, own, &CObject::needUpdate);
        connect(own, &CObject::insertedRecord, this, &CObjectModel::onInsertedRecord);
        connect(own, &CObject::deletedRecord, this, &CObjectModel::onDeletedRecord);
        connect(own, &CObjectList::dataCleared, this, &CObjectModel::dataCleared);
        connect(own, &CObjectList::dataLoaded, this, &CObjectModel::dataLoaded);
        connect(this, &CObjectModel::serverConnected, own, &CObjectList::serverConnected);
        connect(this, &CObjectModel::serverDisconnected, own, &CObjectList::serverDisconnected);
    }
    connect(list.data(), &QObject::destroyed, this, &CObjectModel::onListDestroyed);
}

CObjectModel::~CObjectModel()
{
    // Cut the connections before the tree goes, so that no signal of the list can reach a model
    // without its nodes. An own list is still alive here, since children are deleted later, in the
    // QObject destructor.
    if (list)
        list->disconnect(this);
    delete root;
    root = nullptr;
}

void CObjectModel::onListDestroyed()
{
    // The guarded pointer is already empty: the tree goes without reading the list.
    beginResetModel();
    parents.clear();
    root->removeChildren();
    endResetModel();
    emit cleared();
    emit updated();
}

void CObjectModel::markInSync()
{
    inSync = list;
    syncedRevision = list ? list->revision() : 0;
}

void CObjectModel::onListUpdated()
{
    // If the tree was marked at revision 7, an `updated` that still finds 7 is skipped, and so is
    // each repeat. One that finds 8 drops the mark and rebuilds.
    if (inSync && list && list->revision() == syncedRevision)
        return;
    inSync = false;
    view();
}

CObjectList *CObjectModel::recordListOf(const CTreeItem *node) const
{
    if (!node || node->row < 0 || !list)
        return nullptr;
    return node->list();
}

void CObjectModel::resetTree()
{
    // The stored indexes hold raw node pointers, so they must go before the nodes are deleted.
    parents.clear();
    beginResetModel();
    root->removeChildren();
    endResetModel();
}

void CObjectModel::recordParent(int key, const QModelIndex &index)
{
    // `QMap::insert` would replace an index already stored, so this test lets the first one win.
    // The indexes are not persistent ones and hold only until the tree is next rebuilt.
    if (!parents.contains(key))
        parents.insert(key, index);
}

bool CObjectModel::addCollapsedKey(int key)
{
    // Keeping each key once lets `removeCollapsedKey` clear it with a single `removeOne`. The keys
    // are not touched by `resetTree`, so collapsed parents are remembered across rebuilds.
    if (collapsedKeys.contains(key))
        return false;
    collapsedKeys.append(key);
    return true;
}

bool CObjectModel::removeCollapsedKey(int key)
{
    return collapsedKeys.removeOne(key);
}

QModelIndex CObjectModel::index(int row, int column, const QModelIndex &parent) const
{
    // `hasIndex` asks `rowCount` and `columnCount`. Once the list is gone the column count is 0,
    // unless the model is viewed as a list, and no index is made.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    CTreeItem *parentItem = parent.isValid() ? static_cast<CTreeItem *>(parent.internalPointer()) : root;
    if (!parentItem || row >= parentItem->children().size())
        return QModelIndex();
    return createIndex(row, column, parentItem->children().at(row));
}

QModelIndex CObjectModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    auto *node = static_cast<CTreeItem *>(index.internalPointer());
    if (!node || node == root)
        return QModelIndex();
    CTreeItem *parentItem = node->parentItem();
    // The root has no index of its own, so its children report an invalid parent, which is how Qt
    // marks top-level rows.
    if (!parentItem || parentItem == root)
        return QModelIndex();
    return createIndex(parentItem->position(), 0, parentItem);
}

int CObjectModel::rowCount(const QModelIndex &parent) const
{
    // Children hang below the first column only, as views and proxies expect.
    if (parent.column() > 0)
        return 0;
    const CTreeItem *node = parent.isValid() ? static_cast<CTreeItem *>(parent.internalPointer()) : root;
    return node ? node->children().size() : 0;
}

int CObjectModel::columnCount(const QModelIndex &) const
{
    if (listFlag)
        return 1;
    return list ? list->headers().size() : 0;
}

QVariant CObjectModel::data(const QModelIndex &index, int role) const
{
    // The role picks the column, not `index.column()`. Standard roles such as `Qt::DisplayRole`
    // lie below `firstRole` and yield an empty value.
    if (!index.isValid() || role < firstRole || !list)
        return QVariant();
    const QMap<int, SHeader> headers = list->headers();
    const int column = role - firstRole;
    if (column >= headers.size())
        return QVariant();
    const auto header = headers.constFind(column);
    if (header != headers.constEnd() && !header.value().isPlain())
        return list->view(index.row(), column);
    return list->value(index.row(), column);
}

QVariant CObjectModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return list ? list->header(section).caption : QString();
}

Qt::ItemFlags CObjectModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QHash<int, QByteArray> CObjectModel::roleNames() const
{
    QHash<int, QByteArray> roles;
    if (!list)
        return roles;
    const QMap<int, SHeader> headers = list->headers();
    // Counts in the key order of the headers, while `data` looks a header up with that count as
    // its key. The two agree as long as the keys run 0, 1, 2 without gaps.
    int column = 0;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it, ++column)
        roles.insert(firstRole + column, it.value().name.toLocal8Bit());
    return roles;
}

CTreeItem *CObjectModel::item(const QModelIndex &index) const
{
    if (index.isValid() && index.model()
        && hasIndex(index.row(), index.column(), index.model()->parent(index)))
        return static_cast<CTreeItem *>(index.internalPointer());
    // Falling back to the root means this overload never returns null, and the accessors below
    // rely on that. The overload taking a row and column does return null for a position that does
    // not exist.
    return root;
}

CTreeItem *CObjectModel::item(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return nullptr;
    const CTreeItem *parentItem = parent.isValid() ? static_cast<CTreeItem *>(parent.internalPointer()) : root;
    return parentItem->children().value(row);
}

QModelIndex CObjectModel::itemIndex(int server, int id, const QString &type) const
{
    // Depth first, descending only into the nodes of that server.
    QVector<CTreeItem *> stack;
    const QVector<CTreeItem *> &top = root->children();
    // Pushed in reverse because the stack is read from its end: children A, B go in as B, A, and A
    // is visited first. The match found is therefore the first in display order.
    for (int i = top.size() - 1; i >= 0; --i)
        stack.append(top.at(i));
    while (!stack.isEmpty()) {
        CTreeItem *node = stack.takeLast();
        if (node->itemServer != server)
            continue;
        if (node->itemId == id && node->itemType == type)
            return createIndex(node->position(), 0, node);
        const QVector<CTreeItem *> &children = node->children();
        for (int i = children.size() - 1; i >= 0; --i)
            stack.append(children.at(i));
    }
    return QModelIndex();
}

CObjectList *CObjectModel::object() const
{
    return list.data();
}

int CObjectModel::itemId(const QModelIndex &index) const
{
    return item(index)->itemId;
}

int CObjectModel::itemServer(const QModelIndex &index) const
{
    // The node's own server comes first, then the first server of the list, and last the first
    // active one. A 0 at either of the first two steps means no particular server and moves on to
    // the next.
    const int own = item(index)->itemServer;
    if (own != 0)
        return own;
    if (list) {
        const QList<int> servers = list->servers();
        if (!servers.isEmpty() && servers.first() != 0)
            return servers.first();
    }
    return RecordsHub::firstActiveServer();
}

QString CObjectModel::itemDelegate(const QModelIndex &index) const
{
    const QString delegate = item(index)->itemDelegate;
    return delegate.isEmpty() ? defaultDelegate : delegate;
}

QString CObjectModel::itemType(const QModelIndex &index) const
{
    return item(index)->itemType;
}

QString CObjectModel::itemName(const QModelIndex &index) const
{
    return item(index)->itemName;
}

QString CObjectModel::itemDescription(const QModelIndex &index) const
{
    return item(index)->itemDescription;
}

QString CObjectModel::itemFlags(const QModelIndex &index) const
{
    return item(index)->itemFlags;
}

QVariant CObjectModel::itemData(const QModelIndex &index, const QString &columnName) const
{
    // Yields nothing while the tree is being refreshed or the list is changing, when a node's row
    // may not match the list's records. `itemColumnData` and the view accessors do not make this
    // check.
    if (refreshing || !list || list->isChanging())
        return QVariant();
    const CTreeItem *node = item(index);
    CObjectList *records = recordListOf(node);
    return records ? records->value(node->row, columnName) : QVariant();
}

QVariant CObjectModel::itemColumnData(const QModelIndex &index, int column) const
{
    const CTreeItem *node = item(index);
    CObjectList *records = recordListOf(node);
    return records ? records->value(node->row, column) : QVariant();
}

QVariant CObjectModel::itemColumnView(const QModelIndex &index, int column) const
{
    const CTreeItem *node = item(index);
    CObjectList *records = recordListOf(node);
    return records ? records->view(node->row, column) : QString();
}

QVariant CObjectModel::itemView(const QModelIndex &index, const QString &columnName) const
{
    const CTreeItem *node = item(index);
    CObjectList *records = recordListOf(node);
    return records ? records->view(node->row, columnName) : QString();
}

int CObjectModel::itemRow(const QModelIndex &index) const
{
    const CTreeItem *node = item(index);
    // A node of another type, such as a grouping node, has no row in this list and gives -1.
    return list && node->itemType == list->section() ? node->row : -1;
}

QString CObjectModel::recordName(int row, int column, const QModelIndex &parent) const
{
    const CTreeItem *node = item(row, column, parent);
    return node ? node->itemName : QString();
}

bool CObjectModel::checkIndex(const QModelIndex &index) const
{
    return index.isValid() && index.row() >= 0 && index.column() >= 0 && index.model();
}

void CObjectModel::setFilter(const QString &filter)
{
    if (filter == filterText)
        return;
    filterText = filter;
    view();
}

void CObjectModel::setFilter(bool global, const QString &filter)
{
    if (filter == filterText && global == globalFilter)
        return;
    filterText = filter;
    globalFilter = global;
    view();
}

void CObjectModel::setFieldsFilter(const QVariantMap &filter)
{
    // Unlike the text filters, this rebuilds even when the new map equals the old one.
    filterFields = filter;
    view();
}

void CObjectModel::clearFilter()
{
    if (filterText.isEmpty() && filterFields.isEmpty())
        return;
    // The global flag keeps its value; only the text and the field filters are emptied.
    filterText.clear();
    filterFields.clear();
    view();
}

void CObjectModel::setCurrentData(int id, const QString &type)
{
    currentId = id;
    currentType = type;
}

void CObjectModel::insertedItem(int id, const QString &type)
{
    // Set before the rebuild, so that `view` already finds the new record as the current one.
    setCurrentData(id, type);
    view();
}

void CObjectModel::viewAsList(bool flag)
{
    if (flag == listFlag)
        return;
    // The column count changes: views read the model anew.
    beginResetModel();
    listFlag = flag;
    endResetModel();
}

int CObjectModel::parentNode(int value) const
{
    // `value` is a position in key order, not a key. With the keys 4, 9 and 15, position 1 gives
    // 9, which `parentIndex` and `parentIsCollapsed` then take.
    if (value < 0 || value >= parents.size())
        return -1;
    auto it = parents.cbegin();
    std::advance(it, value);
    return it.key();
}

void CObjectModel::onInsertedRecord()
{
    if (!list)
        return;
    // Without refreshing, the list is not read again: its `updated` is emitted directly, for every
    // listener of the list. The method then returns, so the model's `insertedRecord` is not
    // emitted.
    if (noRefresh) {
        emit list->updated();
        return;
    }
    // The events of a burst share one re-read.
    list->requestUpdate();
    emit insertedRecord();
}

void CObjectModel::onDeletedRecord()
{
    if (!list)
        return;
    // Takes the same choice as an insert, but `deletedRecord` is emitted in both cases.
    if (noRefresh)
        emit list->updated();
    else
        list->requestUpdate();
    emit deletedRecord();
}
