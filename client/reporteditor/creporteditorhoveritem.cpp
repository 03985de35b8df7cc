/*
 * Switches on hover events, which Qt Quick items leave off by default, and records enter and leave
 * in a flag before scheduling the repaint.
 */
#include "creporteditorhoveritem.h"

CReportEditorHoverItem::CReportEditorHoverItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

void CReportEditorHoverItem::hoverEnterEvent(QHoverEvent *event)
{
    hovered = true;
    event->accept();
    update();
}

void CReportEditorHoverItem::hoverLeaveEvent(QHoverEvent *event)
{
    hovered = false;
    event->accept();
    update();
}
