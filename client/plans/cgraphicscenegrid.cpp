#include "cgraphicscenegrid.h"

#include "planslog.h"

#include <QPainter>

#include <limits>

CGraphicSceneGrid::CGraphicSceneGrid(QQuickItem *parent, bool viewGrid)
    : QQuickPaintedItem(parent), linesShown(viewGrid)
{
    // Without its lines the grid takes no picture of its size.
    setFlag(QQuickItem::ItemHasContents, linesShown);
}

void CGraphicSceneGrid::setCellSize(int size)
{
    if (size < 1) {
        qCWarning(lcPlans).noquote() << "CGraphicSceneGrid::setCellSize() refused" << size;
        return;
    }
    cell = size;
    update();
    emit cellSizeChanged();
}

void CGraphicSceneGrid::setCellBinding(bool flag)
{
    binding = flag;
    emit cellBindingChanged();
}

void CGraphicSceneGrid::setViewGrid(bool flag)
{
    linesShown = flag;
    setFlag(QQuickItem::ItemHasContents, linesShown);
    update();
}

// Nearest multiple of the cell; a value half-way goes to the larger one. A
// multiple beyond the range of int gives way to the next one inside it.
int CGraphicSceneGrid::refinePoint(int value) const
{
    if (!binding)
        return value;
    const qint64 twice = 2 * qint64(value) + cell;
    qint64 cells = twice / (2 * cell);
    if (twice % (2 * cell) < 0)
        --cells;
    qint64 snapped = cells * cell;
    if (snapped > std::numeric_limits<int>::max())
        snapped -= cell;
    else if (snapped < std::numeric_limits<int>::min())
        snapped += cell;
    return int(snapped);
}

void CGraphicSceneGrid::paint(QPainter *painter)
{
    if (!linesShown)
        return;
    const int gridWidth = int(width());
    const int gridHeight = int(height());
    const QColor strong(0, 0, 255, 25);
    const QColor weak(0, 0, 255, 10);
    for (int k = 1; k * cell < gridWidth; ++k) {
        painter->setPen(QPen(k % 5 == 0 ? strong : weak, 1, Qt::SolidLine));
        painter->drawLine(k * cell, 0, k * cell, gridHeight);
    }
    for (int k = 1; k * cell < gridHeight; ++k) {
        painter->setPen(QPen(k % 5 == 0 ? strong : weak, 1, Qt::SolidLine));
        painter->drawLine(0, k * cell, gridWidth, k * cell);
    }
}
