/*
 * Cycles a field's sorting on each press and draws it as three bars, green when on and grey when
 * off. A press runs toggle(), whose two setters signal just the values that change.
 */
#include "creporteditorsortbutton.h"

#include "reporteditorpainting.h"

#include <QPainter>

CReportEditorSortButton::CReportEditorSortButton(QQuickItem *parent) : CReportEditorHoverItem(parent) {}

void CReportEditorSortButton::setOrder(SortOrder value)
{
    if (sortOrder == value)
        return;
    sortOrder = value;
    emit orderChanged();
    update();
}

void CReportEditorSortButton::setEnable(bool value)
{
    if (sortEnabled == value)
        return;
    sortEnabled = value;
    emit enableChanged();
    update();
}

void CReportEditorSortButton::toggle()
{
    // Both next values come from the old state, before a setter alters it. Descending and on gives
    // off with ASC, so the following press starts ascending again.
    const bool nextEnable = !(sortEnabled && sortOrder == DESC);
    const SortOrder nextOrder = sortEnabled && sortOrder == ASC ? DESC : ASC;
    setOrder(nextOrder);
    setEnable(nextEnable);
}

void CReportEditorSortButton::paint(QPainter *painter)
{
    const QRectF bounds = boundingRect();
    QColor color = sortEnabled ? QColor(150, 220, 150) : QColor(220, 220, 220);
    if (hovered) {
        color = hoveredColor(color);
        paintHoverOutline(painter, bounds, color);
    }
    // A height of 25 gives a step of 5 and bars 4 high, leaving a gap of 1.
    const int a = int(bounds.height() / 5);
    const int barHeight = a - a / 5;
    const int unit = int(bounds.width() / 5);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    for (int bar = 0; bar < 3; ++bar) {
        const int widthUnits = sortOrder == ASC ? bar + 1 : 3 - bar;
        painter->drawRect(QRect(unit, a * (bar + 1), unit * widthUnits, barHeight));
    }
    painter->restore();
}

void CReportEditorSortButton::mousePressEvent(QMouseEvent *event)
{
    toggle();
    event->accept();
    update();
}
