/*
 * Holds what the column and row strips share: the lists of headers and handles, the link to the
 * grid's size changes, and the arithmetic of a dragged boundary. Subclasses build the items in
 * updateHeaders() and send drags to resizePair(), which changes the strip and the grid together.
 */
#include "cvideogridheaders.h"

#include "cvideogrid.h"
#include "cvideogridhandler.h"
#include "cvideogridheader.h"

#include <QtGlobal>

namespace {

// Neither neighbour of a dragged boundary gets narrower than a header strip.
const double smallestSize = 16;

} // namespace

CVideoGridHeaders::CVideoGridHeaders(CVideoGrid *grid)
    : QQuickItem(grid)
    , grid(grid)
{
    if (grid) {
        connect(grid, &QQuickItem::widthChanged, this, &CVideoGridHeaders::onParentWidthChanged);
        connect(grid, &QQuickItem::heightChanged, this, &CVideoGridHeaders::onParentHeightChanged);
    }
}

// The strip is rebuilt even for an unchanged count, so headers resized by a drag return to equal
// sizes.
void CVideoGridHeaders::setHeadersCount(int value)
{
    count = value;
    updateHeaders();
}

// deleteLater() keeps a handle alive until control returns to the event loop, even if its own
// signal led here. The lists are emptied at once, so new items can be added straight away.
void CVideoGridHeaders::clear()
{
    for (CVideoGridHandler *handler : qAsConst(handlers))
        handler->deleteLater();
    for (CVideoGridHeader *header : qAsConst(headers))
        header->deleteLater();
    handlers.clear();
    headers.clear();
}

void CVideoGridHeaders::resizePair(int index, double offset, bool horizontal)
{
    if (index < 0 || index >= headers.size() || !headers.at(index))
        return;
    const double length = horizontal ? width() : height();
    // In a strip of 400 with four headers the share is 100. Dragging the first boundary from 100
    // to 150 gives factors 1.5 and 0.5.
    const double share = length / headers.size();
    CVideoGridHeader *header = headers.at(index);
    const double start = horizontal ? header->x() : header->y();
    const double oldSize = horizontal ? header->width() : header->height();
    CVideoGridHeader *next = index + 1 < headers.size() ? headers.at(index + 1) : nullptr;
    const double nextSize = next ? (horizontal ? next->width() : next->height()) : 0;
    double newSize = offset - start;
    if (next) {
        // Two neighbours of 100 allow at most 184. A pair with less than 32 in total cannot give
        // both the minimum, so the drag is ignored.
        const double largest = oldSize + nextSize - smallestSize;
        if (largest < smallestSize)
            return;
        newSize = qBound(smallestSize, newSize, largest);
    } else {
        newSize = qMax(smallestSize, newSize);
    }
    auto apply = [&](int i, double size) {
        if (!grid)
            return;
        if (horizontal)
            grid->setColumnModificator(i, size / share);
        else
            grid->setRowModificator(i, size / share);
    };
    apply(index, newSize);
    if (horizontal)
        header->setWidth(newSize);
    else
        header->setHeight(newSize);
    if (next) {
        // The neighbour takes up exactly the difference, so the pair's total and all headers
        // beyond it stay as they are.
        const double rest = nextSize - (newSize - oldSize);
        if (horizontal) {
            next->setX(start + newSize);
            next->setWidth(rest);
        } else {
            next->setY(start + newSize);
            next->setHeight(rest);
        }
        apply(index + 1, rest);
    }
    // A drag stopped at the smallest size leaves its handle on the boundary.
    if (index < handlers.size()) {
        // Taking off 1.5 centres the 3-pixel handle on the boundary.
        const double edge = start + newSize - 1.5;
        if (horizontal)
            handlers.at(index)->setX(edge);
        else
            handlers.at(index)->setY(edge);
    }
}
