/*
 * Turns the players' mouse signals into a band rectangle in the selector's own coordinates. While
 * active, a press fixes one corner and each move stretches the band, and both emit `selected` with
 * ordered corners. A release only hides and resets the indicator.
 */
#include "cvideogridcellsselector.h"

#include "cvideogrid.h"
#include "cvideogridcellselectorindicator.h"
#include "playerlog.h"

#include <QtGlobal>

CVideoGridCellsSelector::CVideoGridCellsSelector(CVideoGrid *grid)
    : QQuickItem(grid)
    , m_indicator(new CVideoGridCellSelectorIndicator(this))
    , grid(grid)
{
    m_indicator->setVisible(false);
    m_indicator->setSize(QSizeF(0, 0));
}

void CVideoGridCellsSelector::setActive(bool value)
{
    qCDebug(lcPlayer).noquote() << "setActive" << (value ? "true" : "false");
    active = value;
}

// Players report points in their own coordinates, so the point is mapped from the item that sent
// the signal. A direct call has no sender, and its point is taken as local already.
QPointF CVideoGridCellsSelector::mapFromSender(double dx, double dy) const
{
    auto *from = qobject_cast<QQuickItem *>(sender());
    return from ? mapFromItem(from, QPointF(dx, dy)) : QPointF(dx, dy);
}

void CVideoGridCellsSelector::onMousePressed(double dx, double dy)
{
    if (!active)
        return;
    start = mapFromSender(dx, dy);
    end = start;
    m_indicator->setPosition(start);
    // A click without a drag thus reports a 1 by 1 rectangle rather than an empty one.
    m_indicator->setSize(QSizeF(1, 1));
    m_indicator->setVisible(true);
    emit selected(start.x(), start.y(), start.x() + 1, start.y() + 1);
}

void CVideoGridCellsSelector::onMouseMoved(double dx, double dy)
{
    if (!active)
        return;
    end = mapFromSender(dx, dy);
    // Ordering the corners lets a drag go any way: from (50, 40) to (20, 90) gives left 20, top
    // 40, width 30 and height 50.
    const double left = qMin(start.x(), end.x());
    const double top = qMin(start.y(), end.y());
    const double right = qMax(start.x(), end.x());
    const double bottom = qMax(start.y(), end.y());
    m_indicator->setPosition(QPointF(left, top));
    m_indicator->setSize(QSizeF(right - left, bottom - top));
    emit selected(left, top, right, bottom);
}

void CVideoGridCellsSelector::onMouseReleased(double, double)
{
    if (!active)
        return;
    m_indicator->setVisible(false);
    m_indicator->setPosition(QPointF(0, 0));
    m_indicator->setSize(QSizeF(0, 0));
}
