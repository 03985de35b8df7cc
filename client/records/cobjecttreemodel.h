#pragma once
#include "cobjectmodel.h"
#include "sgroup.h"

#include <QHash>
#include <QList>
#include <QSet>

// The generic section model: the records of one list as a tree of server
// nodes, then nodes built level by level from the tree levels (records, or
// one node per value of a linking field, nested by a parent field where the
// level says so), or as one of three flat views: the filtered records, a
// global text search over every column, and the cached view of the records
// with the highest "cache" values filled up to five. Rebuilt from the list on
// every `updated` and after every change of a filter; a pushed record that
// leaves the grouping as it is goes to the rows it touches instead.
class CObjectTreeModel : public CObjectModel
{
    Q_OBJECT
public:
    explicit CObjectTreeModel(QObject *parent = nullptr);
    CObjectTreeModel(QObject *parent, CObjectList *list, int server, const QString &section,
        const QVariantMap &filter, const QList<SGroup> &groups = QList<SGroup>(), bool hideServerOnce = false,
        bool cached = false, bool reversed = false);

    Q_INVOKABLE void appendGroup(const QString &name, const QString &type, bool hierarhical);
    Q_INVOKABLE int rowInTree(const QModelIndex &index) const;
    Q_INVOKABLE QModelIndex currentIndex() const { return current; }
    void parentCollapsed(const QModelIndex &index) override;
    void parentExpanded(const QModelIndex &index) override;

    QList<SGroup> groups() const { return levels; }

public slots:
    void view() override;

private slots:
    // A pushed record applied to the rows it touches; the tree is rebuilt
    // only when the grouping itself changes.
    void onRowInserted(int row);
    void onRowChanged(int row);
    void onRowRemoved(int row);

private:
    struct NodeFields
    {
        QVariant value;
        int id = 0;
        int server = 0;
        int row = -1;
        QString type;
        QString name;
        QString description;
        QString flags;
        QString delegate;
        int level = 0;
        int depth = 0;
    };
    // The rows of one linking field, bucketed by the value they hold.
    typedef QHash<QString, QVector<int>> RowBuckets;

    void buildServers();
    void buildLevels(CTreeItem *node, int position, QString field, const QVariant &value, int depth);
    void buildRecords(CTreeItem *node, const QString &field, const QVariant &value, int depth);
    void buildFlat(CTreeItem *node, int server);
    void buildGlobal();
    void buildCached();
    CTreeItem *makeNode(CTreeItem *parentItem, const NodeFields &fields);
    CTreeItem *insertNode(CTreeItem *parentItem, int position, const NodeFields &fields);

    // Where a row's record node belongs in the tree as built.
    enum class Place { Hidden, Parent, Regroup };
    bool canPlace() const;
    Place placeOf(int row, CTreeItem **parent) const;
    CTreeItem *topOf(int server) const;
    QVector<CTreeItem *> recordParents() const;
    CTreeItem *recordNodeAt(int row) const;
    bool isGroupRow(int row) const;
    NodeFields recordNodeFields(int row, const CTreeItem *parent) const;
    void refreshGroupNodes(int row);
    void shiftRows(int removed);
    void restoreCurrent();
    bool removeRecordNode(CTreeItem *node);
    void rebuildInSync();
    NodeFields recordFields(int row, const QString &name, const QString &type, int level, int depth) const;

    // The rows that pass the row filter (field, value), in walk order.
    QVector<int> candidateRows(const QString &field, const QVariant &value);
    QVariant fieldValue(int row, const QString &name) const;
    QVariant filterValue(int row, const QString &field) const;
    int walkRow(int step) const;
    bool isExcludedBy(int id, int excluded) const;

    QList<SGroup> levels;
    bool hideServerOnce = false;
    bool cached = false;
    bool reversed = false;
    QModelIndex current;

    // The shape of the last rebuild, for the records applied in place.
    bool placeable = false;
    bool placedUnderRoot = false;
    QList<int> builtServers;

    // Valid while a rebuild runs.
    QHash<QString, RowBuckets> buckets;
    QHash<const CTreeItem *, QSet<QString>> groupValues;
};
