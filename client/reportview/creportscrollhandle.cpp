/*
 * Paints a translucent handle and reports drags and hovering. It does not move itself while
 * dragged: moved carries the distance since the last event, and the track answers with
 * setPosition.
 */
#include "creportscrollhandle.h"

#include <QPainter>

CReportScrollHandle::CReportScrollHandle(QQuickItem *parent, ScrollerOrientation orientation)
    : QQuickPaintedItem(parent)
    , m_orientation(orientation)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setAntialiasing(true);
}

void CReportScrollHandle::setPosition(double position)
{
    m_position = position;
    if (m_orientation == Vertical)
        setY(position);
    else
        setX(position);
}

void CReportScrollHandle::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 30));
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), 5, 5);
}

void CReportScrollHandle::mousePressEvent(QMouseEvent *event)
{
    // Window coordinates, because the handle shifts under the pointer and local ones would shift
    // with it.
    m_lastX = event->windowPos().x();
    m_lastY = event->windowPos().y();
    m_pressed = true;
    event->accept();
}

void CReportScrollHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const double x = event->windowPos().x();
    const double y = event->windowPos().y();
    // Steps, not totals: after a press at y 100, moves to 112 and 115 send 12 and then 3.
    emit moved(x - m_lastX, y - m_lastY);
    m_lastX = x;
    m_lastY = y;
}

void CReportScrollHandle::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
    m_lastX = 0;
    m_lastY = 0;
}

void CReportScrollHandle::hoverEnterEvent(QHoverEvent *)
{
    // Repeated enter events send one signal until the pointer leaves.
    if (m_hovered)
        return;
    m_hovered = true;
    emit hovered(true);
}

void CReportScrollHandle::hoverLeaveEvent(QHoverEvent *)
{
    m_hovered = false;
    emit hovered(false);
}
