/*
 * Paints the chevron, in a hover colour with an outline while the pointer is over the item, and
 * reports a click on press without waiting for the release. The hovered flag and its repaints come
 * from the base class.
 */
#include "creporteditorpopupbutton.h"

#include "reporteditorpainting.h"

#include <QPainter>

CReportEditorPopupButton::CReportEditorPopupButton(QQuickItem *parent) : CReportEditorHoverItem(parent) {}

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
