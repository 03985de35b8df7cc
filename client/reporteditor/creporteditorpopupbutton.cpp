#include "creporteditorpopupbutton.h"

#include "reporteditorpainting.h"

#include <QPainter>

CReportEditorPopupButton::CReportEditorPopupButton(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

void CReportEditorPopupButton::setColor(const QString &value)
{
    if (iconColor.name() == value)
        return;
    iconColor = QColor(value);
    emit colorChanged();
    update();
}

void CReportEditorPopupButton::paint(QPainter *painter)
{
    const QRectF bounds = boundingRect();
    QColor color = iconColor;
    if (hovered) {
        color = hoveredColor(color);
        paintHoverOutline(painter, bounds, color);
    }
    paintChevron(painter, bounds.width(), bounds.height(), color);
}

void CReportEditorPopupButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit clicked();
}

void CReportEditorPopupButton::hoverEnterEvent(QHoverEvent *event)
{
    hovered = true;
    event->accept();
    update();
}

void CReportEditorPopupButton::hoverLeaveEvent(QHoverEvent *event)
{
    hovered = false;
    event->accept();
    update();
}
