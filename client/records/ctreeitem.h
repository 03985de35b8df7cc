#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

class CObjectList;
struct SGroup;

// One node of an item model's tree: a record of a list, a server or a group
// of records. Its Qt parent is the model that owns it; in the tree it owns
// its children and deletes them with itself.
class CTreeItem : public QObject
{
    Q_OBJECT
public:
    CTreeItem(CTreeItem *parentItem, QObject *owner, CObjectList *list, int level, int depth);
    ~CTreeItem() override;

    Q_INVOKABLE int id() const { return itemId; }
    Q_INVOKABLE int server() const { return itemServer; }
    Q_INVOKABLE QString delegate() const { return itemDelegate; }
    Q_INVOKABLE QString type() const { return itemType; }
    Q_INVOKABLE QString name() const { return itemName; }
    Q_INVOKABLE QString description() const { return itemDescription; }
    Q_INVOKABLE QString flags() const { return itemFlags; }
    Q_INVOKABLE QVariant value() const { return itemValue; }
    // The first node below this one, depth first, of that server, id and
    // type; the search descends only into nodes of that server.
    Q_INVOKABLE CTreeItem *child(int server, int id, const QString &type) const;

    CTreeItem *parentItem() const { return parentNode; }
    QObject *owner() const { return ownerObject; }
    // Null for a node without record, and once the list is gone.
    CObjectList *list() const { return recordList.data(); }
    const QVector<CTreeItem *> &children() const { return childItems; }
    // Children are appended at the end; taking one out moves the later ones up.
    void appendChild(CTreeItem *item);
    // Puts a child at the position, the later ones moving down a place.
    void insertChild(int at, CTreeItem *item);
    // Takes one child out, the later ones moving up a place; the caller owns it.
    void takeChild(CTreeItem *item);
    // Deletes every child with its subtree.
    void removeChildren();
    // The node's position among its parent's children; 0 without a parent.
    int position() const { return parentNode ? positionInParent : 0; }
    // depth × 10000 + level × 1000 + the given row under the parent.
    int parentKey(int rowUnderParent) const { return depth * 10000 + level * 1000 + rowUnderParent; }
    bool isValid() const { return valid; }

    int itemId = 0;
    int itemServer = 0;
    QString itemDelegate;
    QString itemType;
    QString itemName;
    QString itemDescription;
    QString itemFlags;
    QVariant itemValue;
    int row = -1;
    int level = 0;
    int depth = 0;
    const SGroup *group = nullptr;

private:
    CTreeItem *parentNode;
    QObject *ownerObject;
    QPointer<CObjectList> recordList;
    QVector<CTreeItem *> childItems;
    int positionInParent = 0;
    bool valid = true;
};
