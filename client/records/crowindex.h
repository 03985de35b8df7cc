#pragma once
#include <QHash>
#include <QMap>
#include <QVector>

// The row index of one server: which row held which record id when it was
// last entered. A hint only: readers check the record at the row before they
// trust it. Kept both ways so that finding the rows of an id does not walk
// every entry.
class CRowIndex
{
public:
    bool isEmpty() const { return idOfRow.isEmpty(); }
    int size() const { return idOfRow.size(); }
    // The rows entered for the id, ascending.
    QVector<int> rows(int id) const { return rowsOfId.value(id); }
    QMap<int, int> entries() const { return idOfRow; }

    // Enters (row, id), replacing what that row held.
    void set(int row, int id);
    // Drops the entries of every row from the given one on.
    void dropFrom(int row);
    void clear();

private:
    QMap<int, int> idOfRow;
    QHash<int, QVector<int>> rowsOfId;
};
