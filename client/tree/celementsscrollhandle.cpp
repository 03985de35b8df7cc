/*
 * Paints the handle and turns a left-button drag into moved steps for the receiver to apply.
 */
#include "celementsscrollhandle.h"

#include <QMouseEvent>
#include <QPainter>

CElementsScrollHandle::CElementsScrollHandle(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
}

void CElementsScrollHandle::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 30));
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), 5, 5, Qt::AbsoluteSize);
}

void CElementsScrollHandle::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    // Window coordinates stay valid while the handle moves under the pointer; local ones would
    // shift with it.
    lastPointer = event->windowPos();
    event->accept();
}

void CElementsScrollHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    const QPointF pointer = event->windowPos();
    const QPointF delta = pointer - lastPointer;
    // Advancing the reference point makes each signal carry the step since the last event, not
    // since the press.
    lastPointer = pointer;
    emit moved(delta.x(), delta.y());
}

void CElementsScrollHandle::mouseReleaseEvent(QMouseEvent *event)
{
    pressed = false;
    lastPointer = QPointF();
    event->accept();
}
