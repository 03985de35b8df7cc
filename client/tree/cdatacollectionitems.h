#pragma once
#include "cdatacollectionhash.h"

#include <QHash>
#include <QString>
#include <QVector>

class CDataCollectionItem;

// The items of one server: every item in arrival order (owned), and for every
// parent id that has children the list of them in arrival order.
class CDataCollectionItems
{
public:
    explicit CDataCollectionItems(int server = 0);
    ~CDataCollectionItems();
    CDataCollectionItems(const CDataCollectionItems &) = delete;
    CDataCollectionItems &operator=(const CDataCollectionItems &) = delete;

    int server() const { return serverId; }
    bool isLoading() const { return loading; }
    void setLoading(bool value) { loading = value; }

    CDataCollectionItem *item(int id) const { return allItems.value(id); }
    const CDataCollectionHash *items() const { return &allItems; }
    const CDataCollectionHash *items(int parent) const { return hierarchy.value(parent); }
    QVector<CDataCollectionItem *> items(const QString &text) const { return allItems.items(text); }
    bool isEmpty() const { return allItems.isEmpty(); }

    // Takes the item over and files it under its parent.
    void append(CDataCollectionItem *item);
    // Removes the item with every item below it.
    void remove(int id);
    // Moves the item to another parent's children; its place among all the
    // items stays. An old parent left without children loses its list.
    void move(CDataCollectionItem *item, int parent);
    void clear();

private:
    int serverId;
    CDataCollectionHash allItems;
    QHash<int, CDataCollectionHash *> hierarchy;
    bool loading = false;
};
