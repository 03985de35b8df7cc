#include "crowindex.h"

#include <algorithm>

void CRowIndex::set(int row, int id)
{
    auto entry = idOfRow.find(row);
    if (entry != idOfRow.end()) {
        if (entry.value() == id)
            return;
        auto old = rowsOfId.find(entry.value());
        if (old != rowsOfId.end()) {
            old->removeOne(row);
            if (old->isEmpty())
                rowsOfId.erase(old);
        }
        entry.value() = id;
    } else {
        idOfRow.insert(row, id);
    }
    QVector<int> &rows = rowsOfId[id];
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
    for (auto it = idOfRow.lowerBound(row); it != idOfRow.end();) {
        auto rows = rowsOfId.find(it.value());
        if (rows != rowsOfId.end()) {
            rows->removeOne(it.key());
            if (rows->isEmpty())
                rowsOfId.erase(rows);
        }
        it = idOfRow.erase(it);
    }
}

void CRowIndex::clear()
{
    idOfRow.clear();
    rowsOfId.clear();
}
