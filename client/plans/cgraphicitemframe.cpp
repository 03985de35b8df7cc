/*
 * Passes what happens on an edit frame on to its plan item: a press selects the item and a drag
 * calls its move(). The constructor takes its parent from the scene's frames() and reads the
 * item's kind and layer, so the item must not be null.
 */
#include "cgraphicitemframe.h"

#include "cgraphicitem.h"
#include "cgraphiclayout.h"
#include "cgraphicpainter.h"
#include "cgraphicscene.h"
#include "planslog.h"

namespace {

CGraphicScene *sceneOf(CGraphicItem *item)
{
    return item && item->layout() ? item->layout()->scene() : nullptr;
}

} // namespace

CGraphicItemFrame::CGraphicItemFrame(CGraphicItem *item, CGraphics::FrameType type)
    : CGraphicFrame(sceneOf(item) ? sceneOf(item)->frames() : nullptr, type), planItem(item)
{
    setScene(sceneOf(item));
    if (type == CGraphics::LINE) {
        // A line frame turns about the painter's offset for its item, so frame and item share one
        // centre of rotation.
        setOffset(CGraphicPainter::offsetX(item), CGraphicPainter::offsetY(item));
        setTransformOrigin(item->type() == CGraphics::LABEL ? QQuickItem::TopLeft : QQuickItem::Left);
        setTransformOriginPoint(QPointF(offsetX(), offsetY()));
        setMipmap(true);
    }
    const int siblings = item->layout() ? item->layout()->childItems().size() : 0;
    // Frames stack by kind, then by arrival: kind 3 in a layer with 12 children gives 3012, below
    // kind 4 while a layer has under 1000.
    setZ(1000 * int(item->type()) + siblings);
}

void CGraphicItemFrame::setRect(const QRectF &rect)
{
    setX(rect.x());
    setY(rect.y());
    setWidth(rect.width());
    setHeight(rect.height());
    update();
}

void CGraphicItemFrame::setAngle(double angle)
{
    setRotation(angle);
}

bool CGraphicItemFrame::showing()
{
    return isShown();
}

void CGraphicItemFrame::pressed(int, int)
{
    if (!planItem->selected())
        planItem->select();
}

void CGraphicItemFrame::moving(int dx, int dy)
{
    qCDebug(lcPlans).noquote() << "CGraphicItemFrame::moving()" << dx << dy;
    planItem->move(dx, dy);
}

void CGraphicItemFrame::positionChanged(int, int)
{
}
