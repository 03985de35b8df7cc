/*
 * Moves a row handle up and down with the pointer and reports the new boundary.
 */
#include "cvideogridverticalhandler.h"

#include <QMouseEvent>
#include <QtMath>

CVideoGridVerticalHandler::CVideoGridVerticalHandler(int row, QQuickItem *parent)
    : CVideoGridHandler(Qt::SizeVerCursor, parent)
    , row(row)
{
    setSize(QSizeF(16, 3));
}

void CVideoGridVerticalHandler::mousePress(QMouseEvent *event)
{
    // Screen coordinates stay steady while the handle itself moves under the pointer.
    pressPosition = qRound(event->screenPos().y());
    startPosition = y();
}

void CVideoGridVerticalHandler::mouseMove(QMouseEvent *event)
{
    setY(startPosition + (qRound(event->screenPos().y()) - pressPosition));
    // Adding 1.5 gives the centre of the 3-pixel handle, which is the boundary.
    emit rowHeightChanged(row, y() + 1.5);
}
