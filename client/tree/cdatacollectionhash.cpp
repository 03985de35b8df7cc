/*
 * Keeps items in the order they were appended and finds them by id through a hash of list
 * positions, so that hash is rebuilt when a removal shifts the positions. A separate cursor walks
 * the list: begin first, then next before each value or key.
 */
#include "cdatacollectionhash.h"

#include "cdatacollectionitem.h"

bool CDataCollectionHash::next()
{
    // The cursor stops on the last item, so a failed next leaves value() there rather than past
    // the end.
    if (list.isEmpty() || cursor >= list.size() - 1)
        return false;
    ++cursor;
    return true;
}

CDataCollectionItem *CDataCollectionHash::value() const
{
    return cursor >= 0 && cursor < list.size() ? list.at(cursor) : nullptr;
}

int CDataCollectionHash::key() const
{
    const CDataCollectionItem *item = value();
    return item ? item->id() : 0;
}

CDataCollectionItem *CDataCollectionHash::value(int id) const
{
    const auto found = index.constFind(id);
    if (found == index.constEnd() || found.value() < 0 || found.value() >= list.size())
        return nullptr;
    return list.at(found.value());
}

void CDataCollectionHash::append(CDataCollectionItem *item)
{
    if (!item)
        return;
    // The size before the append is the new item's position.
    index.insert(item->id(), list.size());
    list.append(item);
}

void CDataCollectionHash::remove(int id)
{
    const auto found = index.constFind(id);
    if (found == index.constEnd() || found.value() < 0 || found.value() >= list.size())
        return;
    // Later items move down one: taking 7 out of 5, 7, 9 puts 9 at position 1 while the index
    // still says 2.
    list.remove(found.value());
    update();
}

void CDataCollectionHash::update()
{
    index.clear();
    list.removeAll(nullptr);
    for (int position = 0; position < list.size(); ++position)
        index.insert(list.at(position)->id(), position);
}

// The text must already be upper-case, since only the item's side is converted.
QVector<CDataCollectionItem *> CDataCollectionHash::items(const QString &text) const
{
    QVector<CDataCollectionItem *> found;
    for (CDataCollectionItem *item : list) {
        if (item->name().toUpper().contains(text) || item->description().toUpper().contains(text))
            found.append(item);
    }
    return found;
}

void CDataCollectionHash::clear()
{
    list.clear();
    index.clear();
    cursor = -1;
}

void CDataCollectionHash::deleteAll()
{
    qDeleteAll(list);
    clear();
}
