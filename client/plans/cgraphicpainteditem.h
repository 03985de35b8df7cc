#pragma once
#include "cgraphicitem.h"

#include <QPointer>
#include <QQuickPaintedItem>

// The visual of one plan item inside the layer of its kind: placed by the
// item from its geometry and painted by the plan painter. Doors and area
// indicators take the left mouse button; other visuals let presses through.
class CGraphicPaintedItem : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CGraphicPaintedItem(CGraphicItem *item);
    ~CGraphicPaintedItem() override;

    CGraphicItem *item() const { return planItem; }
    void setRect(const QRectF &rect);
    // Whether the item draws anything itself: the canvases draw walls and backgrounds.
    bool drawsItself() const;
    // A visual takes its picture once it comes into view, and keeps it.
    bool isShown() const { return flags() & QQuickItem::ItemHasContents; }
    void show();
    // Paints the visual again, in its own picture or in its layer's.
    void redraw();
    // Whether the item shows on the plan: its own flag. A visual that rests
    // (its layer draws it and it takes no presses) is left out of the
    // window's scene while it does, so that moving the view does not walk
    // through it; it is visible when it shows on the plan and does not rest.
    bool isOnPlan() const { return onPlan; }
    void setOnPlan(bool flag);
    bool isResting() const { return resting; }
    void setResting(bool flag);
    // A press of the left button at a point of the visual: doors open their
    // manager, area indicators take the click. (A resting visual's layer
    // hands it the presses that reach it.)
    void press(const QPointF &local);

    void paint(QPainter *painter) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The visual outlives its item by a turn of the event loop.
    QPointer<CGraphicItem> planItem;
    bool onPlan = true;
    bool resting = false;
};
