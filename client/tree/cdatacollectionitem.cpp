/*
 * Writes one flag by index; setting flag 2 on an empty list gives 0, 0, value, and a negative
 * index changes nothing.
 */
#include "cdatacollectionitem.h"

void CDataCollectionItem::setFlag(int index, quint8 value)
{
    if (index < 0)
        return;
    while (itemFlags.size() <= index)
        itemFlags.append(0);
    itemFlags[index] = value;
}
