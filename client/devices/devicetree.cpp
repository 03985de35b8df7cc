/*
 * Provides two tree helpers: one turns a node into its row number in a fully opened tree, the
 * other makes a server's node from the hub's record.
 */
#include "devicetree.h"

#include "cobjectlist.h"
#include "crpcserver.h"
#include "ctreeitem.h"
#include "recordshub.h"

namespace DeviceTree {

int rowInTree(const CTreeItem *root, const CTreeItem *node)
{
    if (!root || !node)
        return 0;
    // Each node is compared before it is counted. If the root holds A with children a and b,
    // followed by B, the positions are A 0, a 1, b 2 and B 3.
    int position = 0;
    for (const CTreeItem *first : root->children()) {
        if (first->itemType == node->itemType && first->itemValue == node->itemValue)
            return position;
        ++position;
        for (const CTreeItem *second : first->children()) {
            if (second->itemType == node->itemType && second->itemValue == node->itemValue)
                return position;
            ++position;
            for (const CTreeItem *third : second->children()) {
                if (third->itemType == node->itemType && third->itemValue == node->itemValue)
                    return position;
                ++position;
            }
        }
    }
    return 0;
}

CTreeItem *serverNode(CTreeItem *root, QObject *owner, int server)
{
    // Existence is asked first, so the record is requested only for a known server.
    CRpcServer *record = RecordsHub::serverExist(server) ? RecordsHub::server(server) : nullptr;
    if (!record)
        return nullptr;
    auto *node = new CTreeItem(root, owner, nullptr, 0, 0);
    node->itemId = server;
    node->itemServer = server;
    node->itemDelegate = QStringLiteral("Servers.qml");
    node->itemType = QStringLiteral("Servers");
    node->itemName = record->name();
    node->itemDescription = record->address() + QLatin1Char(':') + QString::number(record->port());
    // rowInTree finds nodes by type and value, so the value must be set.
    node->itemValue = server;
    return node;
}

} // namespace DeviceTree
