#pragma once
#include "cgraphics.h"

#include <QQuickPaintedItem>

class CGraphicItem;

// A grab handle of a plan item: a corner of a rectangle item or an end of a
// line item, dragged on the scene's grid.
class CGraphicPoint : public QQuickPaintedItem
{
    Q_OBJECT
public:
    CGraphicPoint(QQuickItem *parent, CGraphicItem *item, CGraphics::PointType type);

    CGraphicItem *item() const { return planItem; }
    CGraphics::PointType type() const { return kind; }
    bool isHovered() const { return hovered; }
    void move(int dx, int dy);

    void paint(QPainter *painter) override;

protected:
    // A hidden handle holds no picture.
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int snapped(double value) const;

    CGraphicItem *planItem = nullptr;
    CGraphics::PointType kind;
    bool pressed = false;
    bool hovered = false;
    int lastX = 0;
    int lastY = 0;
};
