#pragma once
#include <QQuickPaintedItem>

// The selection band of the grid's cell selector.
class CVideoGridCellSelectorIndicator : public QQuickPaintedItem
{
    Q_OBJECT
public:
    using QQuickPaintedItem::QQuickPaintedItem;

    void paint(QPainter *painter) override;
};
