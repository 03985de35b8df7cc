/*
 * Handles the mouse for the resize handles. A left press arms the drag, and moves are passed to
 * the subclass until the release. Hovering shows the cursor shape given at construction.
 */
#include "cvideogridhandler.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

CVideoGridHandler::CVideoGridHandler(Qt::CursorShape shape, QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , shape(shape)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

void CVideoGridHandler::paint(QPainter *painter)
{
    painter->fillRect(boundingRect().toRect(), QColor(200, 200, 200));
}

void CVideoGridHandler::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    pressed = true;
    mousePress(event);
}

void CVideoGridHandler::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (pressed)
        mouseMove(event);
}

void CVideoGridHandler::mouseReleaseEvent(QMouseEvent *event)
{
    pressed = false;
    // The arrow comes back even if the pointer is still over the handle; the next hover enter sets
    // the resize shape again.
    setCursor(Qt::ArrowCursor);
    event->accept();
}

void CVideoGridHandler::hoverEnterEvent(QHoverEvent *)
{
    setCursor(shape);
}

void CVideoGridHandler::hoverLeaveEvent(QHoverEvent *)
{
    setCursor(Qt::ArrowCursor);
}
