#pragma once
#include "cdatacollection.h"
#include "cdatacollectionitem.h"
#include "cpeercollections.h"
#include "ctreemodel.h"
#include "ctreenode.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// Items of one server of a section collection, fed as a selection reply in
// the test peer's encoding.
using TreeRow = CPeerCollections::Record;

inline QByteArray selectionReply(const QVector<TreeRow> &rows)
{
    return CPeerCollections::body(rows);
}

// `count` items "Item n" with ids 1..count on server 1, flat.
inline QVector<TreeRow> flatRows(int count)
{
    QVector<TreeRow> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i)
        rows.append({ i, QString("Item %1").arg(i), QString(), 0, { 0, 0, 0, 0 } });
    return rows;
}

// A collection of one server filled with rows.
inline CDataCollection *filledCollection(const QString &selection, const QVector<TreeRow> &rows, QObject *parent)
{
    auto *collection = new CDataCollection(selection, parent);
    collection->onServerConnected(1);
    collection->applySelect(1, selectionReply(rows));
    return collection;
}

// A model that builds the items' real hierarchy by their parent ids, as the
// persons and districts trees do.
class HierarchyModel : public CTreeModel
{
public:
    HierarchyModel(CDataCollection *collection, QObject *parent)
        : CTreeModel(collection, parent)
    {
        // The base constructor built the flat list; build the tree now.
        updateModel();
    }
    void createNodes() override
    {
        CDataCollection *items = collection();
        const int server = items->server();
        QHash<int, CTreeNode *> made;
        QVector<CDataCollectionItem *> pending;
        for (CDataCollectionItem *item : items->items(server, QString()))
            pending.append(item);
        // Parents come first in the fixtures' order.
        for (CDataCollectionItem *item : pending) {
            CTreeNode *parent = made.value(item->parent(), root());
            made.insert(item->id(), new CTreeNode(parent, items, item->id()));
        }
        int y = 0;
        updateNodes(root(), y);
        setContentHeight(y);
    }
};
