#pragma once

class CTreeItem;
class QObject;

// What the device trees and the channel picker share.
namespace DeviceTree {

// The position of the first node of the node's type and value in the tree
// read from the top with every node open, over the root's children, their
// children and those children's children, counting from 0; 0 when none matches.
int rowInTree(const CTreeItem *root, const CTreeItem *node);

// A new node of a server the hub knows, for a place under the root; null
// for any other server.
CTreeItem *serverNode(CTreeItem *root, QObject *owner, int server);

} // namespace DeviceTree
