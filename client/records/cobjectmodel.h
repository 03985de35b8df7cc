#pragma once
#include <QAbstractItemModel>
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

class CObjectList;
class CTreeItem;

// The item model through which the QML tree and table views show the
// records of one record list. It keeps a tree of nodes under a root, answers
// the item model's questions from that tree and from the list, keeps the
// client-side filters, the collapsed parents and the current record, and
// relays the list's loading signals. Derived models build the tree in `view`.
//
// The list is held through a guarded pointer: when it is destroyed before the
// model, the model drops its tree and never reads the list again.
class CObjectModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    CObjectModel(QObject *parent, CObjectList *list, int server, const QString &section, const QVariantMap &filter);
    ~CObjectModel() override;

    Q_INVOKABLE QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex parent(const QModelIndex &index) const override;
    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Q_INVOKABLE Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE CTreeItem *item(const QModelIndex &index) const;
    Q_INVOKABLE CTreeItem *item(int row, int column, const QModelIndex &parent = QModelIndex()) const;
    Q_INVOKABLE QModelIndex itemIndex(int server, int id, const QString &type) const;
    Q_INVOKABLE CObjectList *object() const;
    Q_INVOKABLE int itemId(const QModelIndex &index) const;
    Q_INVOKABLE int itemServer(const QModelIndex &index) const;
    Q_INVOKABLE QString itemDelegate(const QModelIndex &index) const;
    Q_INVOKABLE QString itemType(const QModelIndex &index) const;
    Q_INVOKABLE QString itemName(const QModelIndex &index) const;
    Q_INVOKABLE QString itemDescription(const QModelIndex &index) const;
    Q_INVOKABLE QString itemFlags(const QModelIndex &index) const;
    Q_INVOKABLE QVariant itemData(const QModelIndex &index, const QString &columnName = QString()) const;
    Q_INVOKABLE QVariant itemColumnData(const QModelIndex &index, int column = 0) const;
    Q_INVOKABLE QVariant itemColumnView(const QModelIndex &index, int column = 0) const;
    Q_INVOKABLE QVariant itemView(const QModelIndex &index, const QString &columnName = QString()) const;
    Q_INVOKABLE int itemRow(const QModelIndex &index) const;
    Q_INVOKABLE QString recordName(int row, int column, const QModelIndex &parent = QModelIndex()) const;
    Q_INVOKABLE bool checkIndex(const QModelIndex &index) const;
    Q_INVOKABLE int server() const { return modelServer; }

    Q_INVOKABLE void setFilter(const QString &filter);
    Q_INVOKABLE void setFilter(bool global, const QString &filter);
    Q_INVOKABLE void setFieldsFilter(const QVariantMap &filter);
    Q_INVOKABLE void clearFilter();
    Q_INVOKABLE void setCurrentData(int id, const QString &type);
    Q_INVOKABLE void viewAsList(bool flag);
    Q_INVOKABLE bool isRefrashing() const { return refreshing; }
    Q_INVOKABLE void noneRefrash() { noRefresh = true; }
    Q_INVOKABLE void deleteThis() { deleteLater(); }

    Q_INVOKABLE int parentsCount() const { return parents.size(); }
    Q_INVOKABLE int parentNode(int value) const;
    Q_INVOKABLE QModelIndex parentIndex(int node) const { return parents.value(node); }
    Q_INVOKABLE bool parentIsCollapsed(int node) const { return collapsedKeys.contains(node); }
    Q_INVOKABLE virtual void parentCollapsed(const QModelIndex &index) = 0;
    Q_INVOKABLE virtual void parentExpanded(const QModelIndex &index) = 0;

    QString textFilter() const { return filterText; }
    bool isGlobalFilter() const { return globalFilter; }
    QVariantMap fieldsFilter() const { return filterFields; }
    CTreeItem *rootItem() const { return root; }

public slots:
    void insertedItem(int id, const QString &type);
    virtual void view() = 0;

signals:
    void updateBegin();
    void cleared();
    void updated();
    void appendItem(const QModelIndex &index);
    void viewedCurrentItem(const QModelIndex &index);
    void serverConnected(int server);
    void serverDisconnected(int server);
    void deletedRecord();
    void insertedRecord();
    void dataLoaded();
    void dataCleared();

protected slots:
    void onInsertedRecord();
    void onDeletedRecord();

protected:
    // The list, or null once it is gone.
    CObjectList *records() const { return list.data(); }
    // The record list of a node that holds a record; null for any other node
    // and for every node once the model's list is gone.
    CObjectList *recordListOf(const CTreeItem *node) const;
    void setRefreshing(bool value) { refreshing = value; }
    // The tree shows the list as it stands now: the list's next `updated`
    // rebuilds nothing unless the records change before it.
    void markInSync();
    // Empties the parents map and deletes the root's children inside a reset.
    void resetTree();
    // Stores the parent index under the key unless the key is taken.
    void recordParent(int key, const QModelIndex &index);
    bool addCollapsedKey(int key);
    bool removeCollapsedKey(int key);
    // The list's `updated`: rebuilds the tree unless it already shows the list.
    void onListUpdated();

    int currentId = 0;
    QString currentType;

private:
    void onListDestroyed();

    CTreeItem *root;
    QPointer<CObjectList> list;
    int modelServer = 0;
    QString filterText;
    bool globalFilter = false;
    QVariantMap filterFields;
    bool listFlag = false;
    bool refreshing = false;
    bool noRefresh = false;
    bool inSync = false;
    quint64 syncedRevision = 0;
    QMap<int, QModelIndex> parents;
    QVector<int> collapsedKeys;
};
