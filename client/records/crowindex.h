#pragma once
#include <QHash>
#include <QMap>
#include <QVarLengthArray>
#include <QVector>

// The row index of one server: which row held which record id when it was
// last entered. A hint only: readers check the record at the row before they
// trust it. Kept both ways so that finding the rows of an id does not walk
// every entry; rows are dense, so a row's id is a vector slot (0: none).
class CRowIndex
{
public:
    // Nearly always one row an id.
    typedef QVarLengthArray<int, 2> Rows;

    bool isEmpty() const { return count == 0; }
    int size() const { return count; }
    // The rows entered for the id, ascending.
    Rows rows(int id) const { return rowsOfId.value(id); }
    QMap<int, int> entries() const;

    // Enters (row, id) for an id other than 0, replacing what that row held.
    void set(int row, int id);
    // Drops the entries of every row from the given one on.
    void dropFrom(int row);
    // The row left the records: its entry goes and every later row moves up one.
    void removeRow(int row);
    void clear();

private:
    void forget(int row, int id);

    QVector<int> idOfRow;
    QHash<int, Rows> rowsOfId;
    int count = 0;
};
