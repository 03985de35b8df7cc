/*
 * Turns left-button mouse events on a list entry into drag signals.
 */
#include "cvideochanneldragdelegate.h"

#include <QMouseEvent>

CVideoChannelDragDelegate::CVideoChannelDragDelegate(QQuickItem *parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

void CVideoChannelDragDelegate::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this item the mouse grabber, so moves and the release arrive even
    // from outside the entry.
    event->accept();
    pressed = true;
    position = event->localPos().toPoint();
    emit dropStart();
    // Gives listeners a position before the mouse has moved.
    emit moved(position.x(), position.y());
}

void CVideoChannelDragDelegate::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!pressed)
        return;
    position = event->localPos().toPoint();
    emit moved(position.x(), position.y());
}

void CVideoChannelDragDelegate::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    pressed = false;
    position = QPoint(0, 0);
    emit dropFinish();
}
