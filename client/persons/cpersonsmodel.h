#pragma once
#include "cobjectlist.h"
#include "cobjectmodel.h"

#include <QHash>
#include <QModelIndex>
#include <QPointer>
#include <QVector>

class CTreeItem;

// The tree servers > districts > persons of the record lists: its own
// "Persons" list from the filter and the hub's shared "Districts" list. With
// persons from one server (and the first flag) the districts stand at the
// top with their persons under them; otherwise a row per server holds its
// districts, or with a text filter that server's matching persons. The
// second flag shows the five most recently used persons instead; the third
// changes nothing. Every change rebuilds the whole tree.
class CPersonsModel : public CObjectModel
{
    Q_OBJECT
public:
    CPersonsModel(QObject *parent = nullptr, const QVariantMap &filter = QVariantMap(), bool hideServerOnce = false,
        bool cached = false, bool reversed = false);
    ~CPersonsModel() override;

    Q_INVOKABLE QModelIndex currentIndex() const { return current; }
    // The item's position in the tree flattened over its first three levels; 0 when not found.
    Q_INVOKABLE int rowInTree(const QModelIndex &index) const;
    Q_INVOKABLE CObjectList *districts() const { return districtList.data(); }
    // The persons of the district and of every district below it.
    Q_INVOKABLE int personsInDistrict(int district) const { return personsPerDistrict.value(district, 0); }

public slots:
    void parentCollapsed(const QModelIndex &index) override;
    void parentExpanded(const QModelIndex &index) override;
    void view() override;

private:
    enum class ItemKind { Server, District, Person, FlatPerson };

    // The district rows by the parent they name, each in row order.
    void indexDistricts();
    void viewServers();
    void viewDistricts(CTreeItem *item, int parentId, int level);
    void viewPersons();
    void viewFiltered(CTreeItem *item, int server);
    void viewCache();
    CTreeItem *viewItem(CTreeItem *parent, ItemKind kind, CObjectList *list, int row, int server, int level);
    void appendPersonInDistrict(int district);
    bool matchesFilter(CObjectList *list, int row) const;

    QHash<int, QHash<int, CTreeItem *>> districtItems;
    QPointer<CObjectList> districtList;
    bool hideServerOnce;
    bool cached;
    QModelIndex current;
    QHash<int, int> personsPerDistrict;
    QHash<int, int> districtParents;
    QHash<int, QVector<int>> districtChildren;
};
