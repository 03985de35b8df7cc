/*
 * Computes where pop-ups stand, counting upwards from the newest.
 */
#include "messagestack.h"

namespace MessageStack {

int capacity(int availableHeight)
{
    return availableHeight > 0 ? availableHeight / pitch : 0;
}

QPoint position(const QRect &available, int index, int count)
{
    const int x = available.x() + available.width() - popupSize.width();
    const int newest = available.y() + available.height() - popupSize.height();
    // With count 3, index 0 lies 2 * 90 = 180 pixels above the newest.
    return QPoint(x, newest - (count - 1 - index) * pitch);
}

} // namespace MessageStack
