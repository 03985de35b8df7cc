/*
 * Builds and places the column headers, numbered from 1, with a handle on each inner boundary. A
 * new count recreates the items, while a change of the grid's width only moves the existing ones.
 * Drags arrive in onResize().
 */
#include "cvideogridhorizontalheaders.h"

#include "cvideogrid.h"
#include "cvideogridhorizontalhandler.h"
#include "cvideogridhorizontalheader.h"

CVideoGridHorizontalHeaders::CVideoGridHorizontalHeaders(CVideoGrid *grid)
    : CVideoGridHeaders(grid)
{
    setHeight(16);
}

void CVideoGridHorizontalHeaders::updateHeaders()
{
    clear();
    if (count < 1)
        return;
    const double w = width() / count;
    double x = 0;
    for (int i = 1; i <= count; ++i) {
        auto *header = new CVideoGridHorizontalHeader(this);
        header->setText(QString::number(i));
        header->setWidth(w);
        header->setX(x);
        x += w;
        headers.append(header);
    }
    if (count < 2)
        return;
    for (int j = 0; j <= count - 2; ++j) {
        auto *handler = new CVideoGridHorizontalHandler(j, this);
        // With a width of 400 and four columns, the three handles sit at 98.5, 198.5 and 298.5,
        // centred on the boundaries.
        handler->setPosition(QPointF((j + 1) * w - 1.5, 0));
        handlers.append(handler);
        connect(handler, &CVideoGridHorizontalHandler::columnWidthChanged, this,
            &CVideoGridHorizontalHeaders::onResize);
    }
}

void CVideoGridHorizontalHeaders::onParentWidthChanged()
{
    if (!grid)
        return;
    // The 16 pixels taken off equal the width of the row strip.
    setWidth(grid->width() - 16);
    setHeight(16);
    if (headers.isEmpty())
        return;
    // A change of the grid's width gives the headers equal widths again, whatever was dragged
    // before.
    const double w = width() / headers.size();
    for (int k = 0; k < headers.size(); ++k) {
        headers.at(k)->setX(k * w);
        headers.at(k)->setWidth(w);
    }
    for (int j = 0; j < handlers.size(); ++j)
        handlers.at(j)->setX((j + 1) * w - 1.5);
}

void CVideoGridHorizontalHeaders::onResize(int index, double offset)
{
    resizePair(index, offset, true);
}
