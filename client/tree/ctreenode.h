#pragma once
#include <QString>
#include <QVector>

class CDataCollection;
class CDataCollectionItem;

// One row of a tree model over a section collection. Owned by its parent
// node; the root by the model. Refers to its item by id (or, in the filter
// view, directly) and copies no item data.
class CTreeNode
{
public:
    CTreeNode(CTreeNode *parent, CDataCollection *source, int id);
    CTreeNode(CTreeNode *parent, CDataCollection *source, CDataCollectionItem *item);
    ~CTreeNode();
    CTreeNode(const CTreeNode &) = delete;
    CTreeNode &operator=(const CTreeNode &) = delete;

    // The source's section; empty without a source.
    QString type() const;
    CDataCollection *source() const { return sourceCollection; }
    // The kept item, else the source's item of that server and id.
    CDataCollectionItem *item(int server) const;
    int id() const { return nodeId; }
    int level() const { return nodeLevel; }
    bool isParent() const { return !childNodes.isEmpty(); }
    bool isExpanded() const { return expanded; }
    bool isCollapsed() const { return !expanded; }
    void setExpanded(bool value) { expanded = value; }
    bool isSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }
    bool countIsVisible() const { return countVisible; }
    void setCountIsVisible(bool value) { countVisible = value; }
    int position() const { return nodePosition; }
    void setPosition(int value) { nodePosition = value; }
    CTreeNode *parent() const { return parentNode; }
    int itemsCount() const { return count; }
    // Adds one to this node's count and to every ancestor's.
    void appendItemsCount();
    // Adds one to this node's count alone.
    void appendOwnItemsCount() { ++count; }
    void appendChild(CTreeNode *node) { childNodes.append(node); }
    const QVector<CTreeNode *> &children() const { return childNodes; }
    // The first node below this one, depth first, of that type and id.
    CTreeNode *child(const QString &type, int id) const;
    void unselectChildren();
    void removeChildren();
    void removeChild(CTreeNode *node);

private:
    void attach();

    CTreeNode *parentNode;
    QVector<CTreeNode *> childNodes;
    CDataCollection *sourceCollection;
    CDataCollectionItem *keptItem = nullptr;
    int nodeId;
    int nodeLevel = -1;
    int nodePosition = -1;
    bool expanded = true;
    bool selected = false;
    bool countVisible = false;
    int count = 0;
};
