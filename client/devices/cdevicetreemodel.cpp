/*
 * Builds the tree of servers, devices and children from flat record lists. Each call of view
 * empties the tree and makes it anew: prepareChildren indexes the child rows, then addServer adds
 * a server's node and its devices, and addChildren hangs the children below each device. New nodes
 * go through insertNode, which tells the attached views about the row. Subclasses supply the child
 * list and may replace prepareChildren and addChildren, which must agree on the index they share.
 */
#include "cdevicetreemodel.h"

#include "cobjectlist.h"
#include "ctreeitem.h"
#include "deviceslog.h"
#include "devicetree.h"

namespace {

const QString qmlSuffix = QStringLiteral(".qml");

} // namespace

CDeviceTreeModel::CDeviceTreeModel(QObject *parent, CObjectList *devices, const QString &deviceSection,
    const QVariantMap &filter, bool singleServer, bool cached, bool reversed)
    : CObjectModel(parent, devices, 0, deviceSection, filter)
    , singleServerOption(singleServer)
    , cacheOption(cached)
    , reverseOption(reversed)
{ }

void CDeviceTreeModel::followChildren(CObjectList *children)
{
    if (!children)
        return;
    // All three changes lead to the same full rebuild, because nodes keep row numbers of their
    // lists and these shift when a record comes or goes.
    connect(children, &CObject::updated, this, &CDeviceTreeModel::view);
    connect(children, &CObject::insertedRecord, this, &CDeviceTreeModel::view);
    connect(children, &CObject::deletedRecord, this, &CDeviceTreeModel::view);
}

void CDeviceTreeModel::view()
{
    setRefreshing(true);
    resetTree();
    emit cleared();
    setRefreshing(false);
    CObjectList *devices = records();
    if (devices && devices->recordsCount() > 0) {
        // Must run before the first server is added, since addChildren looks the rows up in the
        // index made here.
        prepareChildren();
        for (int server : devices->servers())
            addServer(server);
    }
    // Sent for an empty device list as well, so listeners also learn that the tree has become
    // empty.
    emit updated();
}

void CDeviceTreeModel::addServer(int server)
{
    CTreeItem *node = DeviceTree::serverNode(rootItem(), this, server);
    // Without a node the server's devices are left out too.
    if (!node)
        return;
    serverShown(server);
    insertNode(rootItem(), node);
    // A text filter gives a flat list at depth 0; otherwise devices stand at depth 1 and their
    // children at depth 2.
    if (!textFilter().isEmpty())
        addFilteredDevices(node, server);
    else
        addDevices(node, 1);
}

void CDeviceTreeModel::addDevices(CTreeItem *server, int depth)
{
    CObjectList *devices = records();
    const int count = devices->rowCount();
    for (int row = 0; row < count; ++row) {
        // The list mixes the devices of all servers, so it is scanned in full for each server and
        // only matching rows are taken.
        if (devices->server(row) != server->itemServer)
            continue;
        CTreeItem *device = viewItem(server, devices, row, depth);
        addChildren(device, depth + 1);
    }
}

void CDeviceTreeModel::addFilteredDevices(CTreeItem *parent, int server)
{
    CObjectList *devices = records();
    const QString filter = textFilter().toLower();
    const int count = devices->rowCount();
    for (int row = 0; row < count; ++row) {
        if (devices->server(row) != server)
            continue;
        // Compares without regard to case, as both sides are lowered: the filter "AB" finds "Cab
        // 2". Records with id 0 are passed over.
        if (!devices->view(row, QStringLiteral("id")).toLower().contains(filter) || devices->id(row) == 0)
            continue;
        viewItem(parent, devices, row, 0);
    }
}

void CDeviceTreeModel::prepareChildren()
{
    channelsByDevice = indexByLink(childList, QStringLiteral("device"));
}

void CDeviceTreeModel::addChildren(CTreeItem *device, int depth)
{
    if (!childList)
        return;
    // A device without children yields an empty vector, and the loops below do nothing.
    const QVector<int> rows = channelsByDevice.value(linkKey(device->itemServer, device->itemId));
    if (videoFlags) {
        const QString online = QString::number(records()->link(device->row, QStringLiteral("online")));
        for (int row : rows) {
            // Flags "0110" on a channel of a device whose "online" is 1 become "011". The text may
            // be a local, because viewItem copies it into the node.
            const QString flags = childList->value(row, QStringLiteral("flags")).toString().left(2) + online;
            viewItem(device, childList, row, depth, &flags);
        }
        return;
    }
    qCDebug(lcDevices).noquote() << "------ " + device->itemName;
    for (int row : rows) {
        qCDebug(lcDevices).noquote() << "------ " + childList->view(row, QStringLiteral("name"));
        viewItem(device, childList, row, depth);
    }
}

CTreeItem *CDeviceTreeModel::viewItem(
    CTreeItem *parent, CObjectList *list, int row, int depth, const QString *flags, const QString *description)
{
    auto *node = new CTreeItem(parent, this, list, depth, depth);
    const QString section = list->section();
    // The node must be complete before insertNode, which shows it to the views and compares its id
    // and type with the current item.
    node->itemId = list->id(row);
    node->itemServer = list->server(row);
    // The delegate is named after the section, for example "ParkingChannels.qml".
    node->itemDelegate = section + qmlSuffix;
    node->itemType = section;
    node->itemName = list->view(row, QStringLiteral("name"));
    node->itemDescription = description ? *description : list->view(row, QStringLiteral("descriptor"));
    node->itemFlags = flags ? *flags : list->value(row, QStringLiteral("flags")).toString();
    node->row = row;
    node->itemValue = node->itemId;
    return insertNode(parent, node);
}

CTreeItem *CDeviceTreeModel::insertNode(CTreeItem *parent, CTreeItem *node)
{
    // The parent is always the last node made at its level.
    const bool underRoot = parent == rootItem();
    const QModelIndex parentIndex = underRoot ? QModelIndex() : createIndex(parent->position(), 0, parent);
    const int position = parent->children().size();
    // Qt requires the row to be announced before the child is appended and closed afterwards. The
    // position is the present child count, so a new node goes last.
    beginInsertRows(parentIndex, position, position);
    parent->appendChild(node);
    endInsertRows();
    // Below the root, the key comes from the same parentKey call that parentCollapsed and
    // parentExpanded use, so a rebuilt parent matches its remembered state. Depth 1 and row 3 give
    // 1 × 11000 + 3 = 11003.
    recordParent(underRoot ? -1 : parent->parentKey(parentIndex.row()), parentIndex);
    if (announceAppend)
        emit appendItem(parentIndex);
    // Rebuilding makes new nodes, so the current item is found again by id and type and reported
    // with its new index.
    if (node->itemId == currentId && node->itemType == currentType)
        emit viewedCurrentItem(createIndex(position, 0, node));
    return node;
}

void CDeviceTreeModel::parentCollapsed(const QModelIndex &index)
{
    addCollapsedKey(item(index)->parentKey(index.isValid() ? index.row() : -1));
}

void CDeviceTreeModel::parentExpanded(const QModelIndex &index)
{
    removeCollapsedKey(item(index)->parentKey(index.isValid() ? index.row() : -1));
}

int CDeviceTreeModel::rowInTree(const QModelIndex &index) const
{
    if (!index.isValid())
        return 0;
    return DeviceTree::rowInTree(rootItem(), item(index));
}

quint64 CDeviceTreeModel::linkKey(int server, int link)
{
    // Server in the upper half, link in the lower: server 2 and link 5 give 8589934597. The inner
    // casts keep a negative link from spreading its sign bits over the server half.
    return (quint64(quint32(server)) << 32) | quint32(link);
}

CDeviceTreeModel::LinkIndex CDeviceTreeModel::indexByLink(CObjectList *list, const QString &field)
{
    LinkIndex index;
    if (!list)
        return index;
    const int count = list->rowCount();
    // A single pass replaces a search of the list for each device. Rows are appended in ascending
    // order, which keeps the children in list order.
    for (int row = 0; row < count; ++row)
        index[linkKey(list->server(row), list->link(row, field))].append(row);
    return index;
}

CDeviceTreeModel::LinkIndex CDeviceTreeModel::indexByLink(
    CObjectList *list, const QString &field, const QString &below, int limit)
{
    LinkIndex index;
    if (!list)
        return index;
    const int count = list->rowCount();
    for (int row = 0; row < count; ++row) {
        // Keeps only rows whose second link lies under the limit: with limit 1, a row linked to 0
        // stays and one linked to 12 is dropped.
        if (list->link(row, below) < limit)
            index[linkKey(list->server(row), list->link(row, field))].append(row);
    }
    return index;
}
