/*
 * Moves a column handle sideways with the pointer and reports the new boundary.
 */
#include "cvideogridhorizontalhandler.h"

#include <QMouseEvent>
#include <QtMath>

CVideoGridHorizontalHandler::CVideoGridHorizontalHandler(int column, QQuickItem *parent)
    : CVideoGridHandler(Qt::SizeHorCursor, parent)
    , column(column)
{
    setSize(QSizeF(3, 16));
}

void CVideoGridHorizontalHandler::mousePress(QMouseEvent *event)
{
    // Screen coordinates are needed because the handle moves during the drag, which would shift a
    // position measured inside it.
    pressPosition = qRound(event->screenPos().x());
    startPosition = x();
}

void CVideoGridHorizontalHandler::mouseMove(QMouseEvent *event)
{
    setX(startPosition + (qRound(event->screenPos().x()) - pressPosition));
    // The boundary is the centre of the 3-pixel handle. The strip may move the handle back during
    // this signal.
    emit columnWidthChanged(column, x() + 1.5);
}
