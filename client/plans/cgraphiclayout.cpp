#include "cgraphiclayout.h"

#include "cgraphiccamera.h"
#include "cgraphicpainteditem.h"
#include "cgraphicscene.h"

#include <QPainter>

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
    if (!visuals.contains(uid)) {
        order.append(uid);
        // What changes a visual changes the layer's own picture while it has one.
        const auto changed = [this]() {
            if (cachedPicture)
                update();
        };
        for (auto signal : { &QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                 &QQuickItem::heightChanged, &QQuickItem::rotationChanged, &QQuickItem::visibleChanged,
                 &QQuickItem::opacityChanged, &QQuickItem::zChanged })
            connect(paintedItem, signal, this, changed);
        connect(paintedItem->item(), &CGraphicItem::dataChanged, this, changed);
    }
    visuals.insert(uid, paintedItem);
    updateContents();
}

void CGraphicLayout::updateContents()
{
    setFlag(QQuickItem::ItemHasContents, cachedPicture && !visuals.isEmpty());
}

void CGraphicLayout::setCached(bool flag)
{
    if (flag == cachedPicture)
        return;
    cachedPicture = flag;
    updateContents();
    if (flag) {
        for (CGraphicPaintedItem *visual : qAsConst(visuals)) {
            if (drawsVisual(visual))
                visual->setFlag(QQuickItem::ItemHasContents, false);
        }
    }
    if (owner)
        owner->visualAdded();
    update();
}

bool CGraphicLayout::drawsVisual(const CGraphicPaintedItem *paintedItem) const
{
    return cachedPicture
        && boundingRect().contains(paintedItem->mapRectToItem(this, paintedItem->boundingRect()));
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
    updateContents();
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
    updateContents();
}

void CGraphicLayout::paint(QPainter *painter)
{
    if (!cachedPicture)
        return;
    for (CGraphicPaintedItem *visual : orderedItems()) {
        // A visual beyond the picture keeps a picture of its own.
        if (!visual->isVisible() || !visual->drawsItself() || visual->isShown() || visual->width() <= 0
            || visual->height() <= 0 || !drawsVisual(visual))
            continue;
        painter->save();
        painter->setTransform(visual->itemTransform(this, nullptr), true);
        painter->setOpacity(visual->opacity());
        // As the visual's own picture would: nothing beyond its bounds.
        painter->setClipRect(visual->boundingRect());
        visual->paint(painter);
        painter->restore();
    }
}
