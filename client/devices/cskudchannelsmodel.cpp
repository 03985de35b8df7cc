/*
 * Builds the channel tree anew in view: it drops the old nodes, then adds channels under the root
 * for one server or under server nodes for several. Without a text filter a single pass over the
 * records finds each parent in serverNodes; with one, the records are searched once per server.
 * Both ways end in addNode, which announces the row and picks out the current record.
 */
#include "cskudchannelsmodel.h"

#include "cobjectlist.h"
#include "ctreeitem.h"
#include "devicetree.h"
#include "hubobjects.h"

namespace {

const QString channelsSection = QStringLiteral("SkudChannels");

} // namespace

CSkudChannelsModel::CSkudChannelsModel(QObject *parent, int server, bool viewEnableOnly)
    : CObjectModel(parent, HubObjects::object(channelsSection), server, channelsSection, QVariantMap())
    , enabledOnly(viewEnableOnly)
{
    noneRefrash();
    // Shows at once whatever records the shared list already holds.
    view();
}

void CSkudChannelsModel::view()
{
    // An index carries a bare node pointer, so it is dropped before the tree is reset.
    current = QModelIndex();
    setRefreshing(true);
    resetTree();
    emit cleared();
    setRefreshing(false);
    serverNodes.clear();
    CObjectList *list = records();
    if (list && list->recordsCount() > 0) {
        const QList<int> servers = list->servers();
        if (servers.size() == 1) {
            // The root stands in for the server's node, which lets addChannels look up parents the
            // same way in both layouts.
            serverNodes.insert(servers.first(), rootItem());
            if (!textFilter().isEmpty())
                addFilteredChannels(rootItem(), servers.first());
            else
                addChannels();
        } else {
            addServers();
        }
    }
    emit updated();
}

void CSkudChannelsModel::addServers()
{
    for (int server : records()->servers()) {
        CTreeItem *node = DeviceTree::serverNode(rootItem(), this, server);
        // A server the hub does not know gets no node, and addChannels then skips its records for
        // want of a parent.
        if (!node)
            continue;
        addNode(rootItem(), node);
        serverNodes.insert(server, node);
        if (!textFilter().isEmpty())
            addFilteredChannels(node, server);
    }
    if (textFilter().isEmpty())
        addChannels();
}

bool CSkudChannelsModel::hidden(int row) const
{
    // Decided by the "enable" value of the list's record, not by the live channel state.
    return enabledOnly && !records()->value(row, QStringLiteral("enable")).toBool();
}

void CSkudChannelsModel::addChannels()
{
    CObjectList *list = records();
    const int count = list->rowCount();
    for (int row = 0; row < count; ++row) {
        if (hidden(row))
            continue;
        CTreeItem *parent = serverNodes.value(list->server(row), nullptr);
        if (!parent)
            continue;
        addChannel(parent, row);
    }
}

void CSkudChannelsModel::addFilteredChannels(CTreeItem *parent, int server)
{
    CObjectList *list = records();
    const QString filter = textFilter().toLower();
    const int count = list->rowCount();
    for (int row = 0; row < count; ++row) {
        // The filter is matched anywhere in the displayed "id" text, ignoring case. Records of id
        // 0 are left out here, while the unfiltered pass keeps them.
        if (list->server(row) != server || !list->view(row, QStringLiteral("id")).toLower().contains(filter)
            || list->id(row) == 0 || hidden(row))
            continue;
        addChannel(parent, row);
    }
}

void CSkudChannelsModel::addChannel(CTreeItem *parent, int row)
{
    CObjectList *list = records();
    auto *node = new CTreeItem(parent, this, list, 1, 1);
    node->itemId = list->id(row);
    node->itemServer = list->server(row);
    node->itemDelegate = QStringLiteral("SkudChannels.qml");
    node->itemType = channelsSection;
    node->itemName = list->value(row, QStringLiteral("name")).toString();
    node->itemDescription = list->value(row, QStringLiteral("descriptor")).toString();
    node->itemFlags = list->value(row, QStringLiteral("flags")).toString();
    // The list row is right only until records are inserted or deleted, which is one reason for
    // rebuilding the whole tree.
    node->row = row;
    node->itemValue = node->itemId;
    addNode(parent, node);
}

void CSkudChannelsModel::addNode(CTreeItem *parent, CTreeItem *node)
{
    // Item models denote the root by an invalid index; any other parent needs an index with its
    // own position.
    const QModelIndex parentIndex
        = parent == rootItem() ? QModelIndex() : createIndex(parent->position(), 0, parent);
    // Taken before the append: with three children the new node is announced as row 3.
    const int position = parent->children().size();
    beginInsertRows(parentIndex, position, position);
    parent->appendChild(node);
    endInsertRows();
    // Runs after endInsertRows, when the view already knows the row that the signal points to.
    if (node->itemId == currentId && node->itemType == currentType) {
        current = createIndex(position, 0, node);
        emit viewedCurrentItem(current);
    }
}

void CSkudChannelsModel::parentCollapsed(const QModelIndex &index)
{
    addCollapsedKey(item(index)->itemId);
}

void CSkudChannelsModel::parentExpanded(const QModelIndex &index)
{
    removeCollapsedKey(item(index)->itemId);
}

int CSkudChannelsModel::rowInTree(const QModelIndex &index) const
{
    if (!index.isValid())
        return 0;
    return DeviceTree::rowInTree(rootItem(), item(index));
}
