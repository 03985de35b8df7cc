/*
 * Maps rows to ids and ids back to rows, where one id may stand in several rows. An id of 0 marks
 * a row without one and is kept out of the reverse map. Every change has to keep idOfRow, rowsOfId
 * and count, the number of rows with an id, in agreement, with each id's rows ascending.
 */
#include "crowindex.h"

#include <algorithm>

QMap<int, int> CRowIndex::entries() const
{
    QMap<int, int> result;
    for (int row = 0; row < idOfRow.size(); ++row) {
        if (idOfRow.at(row) != 0)
            result.insert(row, idOfRow.at(row));
    }
    return result;
}

void CRowIndex::forget(int row, int id)
{
    auto entry = rowsOfId.find(id);
    if (entry == rowsOfId.end())
        return;
    Rows &rows = entry.value();
    const auto found = std::find(rows.begin(), rows.end(), row);
    if (found != rows.end())
        rows.remove(int(found - rows.begin()));
    if (rows.isEmpty())
        rowsOfId.erase(entry);
}

void CRowIndex::set(int row, int id)
{
    if (row < 0 || id == 0)
        return;
    if (row >= idOfRow.size())
        idOfRow.resize(row + 1);
    const int old = idOfRow.at(row);
    if (old == id)
        return;
    // A row that swaps one id for another is already counted; only a row that held 0 adds one.
    if (old != 0)
        forget(row, old);
    else
        ++count;
    idOfRow[row] = id;
    Rows &rows = rowsOfId[id];
    // With rows 2 and 7 held, 9 is appended and 5 goes in between them.
    if (rows.isEmpty() || rows.last() < row)
        rows.append(row);
    else
        rows.insert(std::lower_bound(rows.begin(), rows.end(), row), row);
}

void CRowIndex::dropFrom(int row)
{
    if (row <= 0) {
        clear();
        return;
    }
    for (int at = row; at < idOfRow.size(); ++at) {
        if (idOfRow.at(at) != 0) {
            forget(at, idOfRow.at(at));
            --count;
        }
    }
    if (row < idOfRow.size())
        idOfRow.resize(row);
}

void CRowIndex::removeRow(int row)
{
    if (row < 0 || row >= idOfRow.size())
        return;
    if (const int id = idOfRow.at(row)) {
        forget(row, id);
        --count;
    }
    idOfRow.remove(row);
    // Shifting keeps each id's rows ascending.
    for (auto it = rowsOfId.begin(); it != rowsOfId.end(); ++it) {
        for (int &held : it.value()) {
            if (held > row)
                --held;
        }
    }
}

void CRowIndex::clear()
{
    idOfRow.clear();
    rowsOfId.clear();
    count = 0;
}
