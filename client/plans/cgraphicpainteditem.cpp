/*
 * Places, shows and paints the visual of one plan item and passes presses to doors and area
 * indicators. A visual starts without a picture; show() gives it one unless its layer draws it,
 * and redraw() then repaints whichever of the two holds the drawing. Its visibility follows from
 * two separate flags, on plan and resting.
 */
#include "cgraphicpainteditem.h"

#include "cgraphicareaindicator.h"
#include "cgraphicdoor.h"
#include "cgraphiclayout.h"
#include "cgraphicpainter.h"
#include "cgraphicscene.h"

#include <QMouseEvent>

CGraphicPaintedItem::CGraphicPaintedItem(CGraphicItem *item)
    : QQuickPaintedItem(item ? item->layout() : nullptr), planItem(item)
{
    const bool takesPresses =
        item && (item->type() == CGraphics::DOOR || item->type() == CGraphics::AREA_INDICATOR);
    setAcceptedMouseButtons(takesPresses ? Qt::LeftButton : Qt::NoButton);
    // The scene shows the visual when it comes into view.
    setFlag(QQuickItem::ItemHasContents, false);
    if (item && item->layout() && item->layout()->scene())
        item->layout()->scene()->visualAdded();
}

bool CGraphicPaintedItem::drawsItself() const
{
    return planItem && planItem->type() != CGraphics::WALL && planItem->type() != CGraphics::BACKGROUND;
}

void CGraphicPaintedItem::show()
{
    if (isShown() || !drawsItself() || (planItem->layout() && planItem->layout()->drawsVisual(this)))
        return;
    setFlag(QQuickItem::ItemHasContents, true);
    update();
}

void CGraphicPaintedItem::redraw()
{
    // The layer repaints just the part the visual covers. With a picture of its own, the visual
    // repaints itself.
    CGraphicLayout *layer = planItem ? planItem->layout() : nullptr;
    if (!isShown() && layer && layer->drawsVisual(this))
        layer->visualChanged(this);
    else
        update();
}

void CGraphicPaintedItem::setOnPlan(bool flag)
{
    onPlan = flag;
    // Both setters work out visibility from both flags, so an item taken off the plan stays hidden
    // when its rest ends.
    setVisible(onPlan && !resting);
}

void CGraphicPaintedItem::setResting(bool flag)
{
    resting = flag;
    setVisible(onPlan && !resting);
}

CGraphicPaintedItem::~CGraphicPaintedItem()
{
    // Cuts everything connected to the visual's signals, so that what the base classes signal
    // while it is destroyed reaches nobody.
    disconnect();
}

void CGraphicPaintedItem::setRect(const QRectF &rect)
{
    setX(rect.x());
    setY(rect.y());
    setWidth(rect.width());
    setHeight(rect.height());
}

void CGraphicPaintedItem::paint(QPainter *painter)
{
    if (planItem)
        CGraphicPainter::paint(planItem, painter);
}

void CGraphicPaintedItem::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    press(event->localPos());
}

void CGraphicPaintedItem::press(const QPointF &localPos)
{
    // The pointer empties itself when the item is deleted, so a late press does nothing.
    if (!planItem)
        return;
    if (auto *door = qobject_cast<CGraphicDoor *>(planItem)) {
        door->openManager();
    } else if (auto *indicator = qobject_cast<CGraphicAreaIndicator *>(planItem)) {
        CGraphicScene *scene = planItem->layout() ? planItem->layout()->scene() : nullptr;
        const QPointF local(qRound(localPos.x()), qRound(localPos.y()));
        // Mapped to the scene because the click is given in scene coordinates; without a scene the
        // visual's own are used.
        const QPointF inScene = scene ? mapToItem(scene, local) : local;
        indicator->click(int(inScene.x()), int(inScene.y()));
    }
}
