#include "cgraphiclayout.h"

#include "cgraphiccamera.h"
#include "cgraphicpainteditem.h"
#include "cgraphicscene.h"

CGraphicLayout::CGraphicLayout(CGraphicScene *scene) : QQuickPaintedItem(scene), owner(scene)
{
    setX(0);
    setY(0);
    // A plain layer draws nothing of its own: it takes no picture of its size.
    setFlag(QQuickItem::ItemHasContents, false);
}

CGraphicItem *CGraphicLayout::item(const QUuid &uid) const
{
    CGraphicPaintedItem *visual = visuals.value(uid);
    return visual ? visual->item() : nullptr;
}

void CGraphicLayout::store(CGraphicPaintedItem *paintedItem)
{
    const QUuid uid = paintedItem->item()->uid();
    paintedItem->setParentItem(this);
    if (!visuals.contains(uid))
        order.append(uid);
    visuals.insert(uid, paintedItem);
}

void CGraphicLayout::append(CGraphicPaintedItem *paintedItem)
{
    if (!paintedItem || !paintedItem->item())
        return;
    store(paintedItem);
    connect(paintedItem->item(), &CGraphicItem::removed, this, &CGraphicLayout::childRemoved, Qt::UniqueConnection);
}

void CGraphicLayout::remove(CGraphicPaintedItem *paintedItem)
{
    if (!paintedItem || !paintedItem->item())
        return;
    CGraphicItem *planItem = paintedItem->item();
    if (owner)
        owner->removeItem(planItem);
    disconnect(planItem, &CGraphicItem::removed, this, &CGraphicLayout::childRemoved);
    childRemoved(planItem->uid());
}

void CGraphicLayout::childRemoved(const QUuid &uid)
{
    visuals.remove(uid);
    order.removeAll(uid);
}

void CGraphicLayout::childDataChanged()
{
}

QVector<CGraphicPaintedItem *> CGraphicLayout::orderedItems() const
{
    QVector<CGraphicPaintedItem *> list;
    list.reserve(order.size());
    for (const QUuid &uid : order)
        list.append(visuals.value(uid));
    return list;
}

void CGraphicLayout::clear()
{
    for (CGraphicPaintedItem *visual : orderedItems()) {
        CGraphicItem *planItem = visual->item();
        if (auto *camera = qobject_cast<CGraphicCamera *>(planItem))
            camera->stopPlayer();
        visual->setVisible(false);
        planItem->deleteThis(false);
    }
    visuals.clear();
    order.clear();
}

void CGraphicLayout::paint(QPainter *)
{
}
