/*
 * Builds and places the row headers, numbered from 1, with a handle on each inner boundary. A new
 * count recreates the items, while a change of the grid's height only moves the existing ones.
 * Drags arrive in onResize().
 */
#include "cvideogridverticalheaders.h"

#include "cvideogrid.h"
#include "cvideogridverticalhandler.h"
#include "cvideogridverticalheader.h"

CVideoGridVerticalHeaders::CVideoGridVerticalHeaders(CVideoGrid *grid)
    : CVideoGridHeaders(grid)
{
    setWidth(16);
    setHeight(16);
}

void CVideoGridVerticalHeaders::updateHeaders()
{
    clear();
    if (count < 1)
        return;
    const double h = height() / count;
    double y = 0;
    for (int i = 1; i <= count; ++i) {
        auto *header = new CVideoGridVerticalHeader(this);
        header->setText(QString::number(i));
        header->setHeight(h);
        header->setY(y);
        y += h;
        headers.append(header);
    }
    // A single row has no inner boundary and so gets no handle.
    if (count < 2)
        return;
    for (int j = 0; j <= count - 2; ++j) {
        auto *handler = new CVideoGridVerticalHandler(j, this);
        // With a height of 300 and three rows, the two handles sit at 98.5 and 198.5.
        handler->setPosition(QPointF(0, (j + 1) * h - 1.5));
        handlers.append(handler);
        connect(handler, &CVideoGridVerticalHandler::rowHeightChanged, this, &CVideoGridVerticalHeaders::onResize);
    }
}

void CVideoGridVerticalHeaders::onParentHeightChanged()
{
    if (!grid)
        return;
    // The 16 pixels taken off equal the height of the column strip.
    setHeight(grid->height() - 16);
    setWidth(16);
    if (headers.isEmpty())
        return;
    // Rows become equally high again, whatever was dragged before.
    const double h = height() / headers.size();
    for (int k = 0; k < headers.size(); ++k) {
        headers.at(k)->setY(k * h);
        headers.at(k)->setHeight(h);
    }
    for (int j = 0; j < handlers.size(); ++j)
        handlers.at(j)->setY((j + 1) * h - 1.5);
}

void CVideoGridVerticalHeaders::onResize(int index, double offset)
{
    resizePair(index, offset, false);
}
