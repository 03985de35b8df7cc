#pragma once
#include <QHash>
#include <QString>
#include <QVector>

class CDataCollectionItem;

// An ordered list of items with a cursor and an index by id. It refers to
// items and owns none of them, except through deleteAll.
class CDataCollectionHash
{
public:
    // Cursor before the first item; next moves on while there is one.
    void begin() { cursor = -1; }
    bool next();
    CDataCollectionItem *value() const;
    int key() const;

    CDataCollectionItem *value(int id) const;
    bool isEmpty() const { return list.isEmpty(); }
    int count() const { return list.size(); }
    const QVector<CDataCollectionItem *> &all() const { return list; }

    // A later item with the same id takes over the id in the index.
    void append(CDataCollectionItem *item);
    // Takes the item out of the list (not deleting it) and rebuilds the index.
    void remove(int id);
    // Drops empty entries and indexes the others by their position.
    void update();
    // The items whose upper-cased name or description contains the text.
    QVector<CDataCollectionItem *> items(const QString &text) const;
    void clear();
    void deleteAll();

private:
    int cursor = -1;
    QVector<CDataCollectionItem *> list;
    QHash<int, int> index;
};
