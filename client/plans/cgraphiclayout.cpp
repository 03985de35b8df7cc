/*
 * Keeps a layer's visuals by uid, beside a list of the order they came in, and draws them into
 * tiles when the layer is cached. A change runs from visualChanged() through repaintRegion(),
 * which marks tiles stale, to updatePaintNode(), which redraws just those through paintTile() and
 * paintVisuals(). A layer with a holder keeps no tiles: its repaints and content checks go to the
 * holder, which draws it above its own visuals. Visuals that the layer draws may rest, and presses
 * on them are then found here and handed over.
 */
#include "cgraphiclayout.h"

#include "cgraphiccamera.h"
#include "cgraphicpainteditem.h"
#include "cgraphicscene.h"

#include <QMouseEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>

#include <algorithm>
#include <utility>

CGraphicLayout::CGraphicLayout(CGraphicScene *scene) : QQuickPaintedItem(scene), owner(scene)
{
    setX(0);
    setY(0);
    // A plain layer draws nothing of its own: it takes no picture of its size.
    setFlag(QQuickItem::ItemHasContents, false);
    // Whether a visual lies within the layer depends on the layer's size, so a resize decides anew
    // which visuals rest.
    connect(this, &QQuickItem::widthChanged, this, &CGraphicLayout::updateRests);
    connect(this, &QQuickItem::heightChanged, this, &CGraphicLayout::updateRests);
}

// The visuals outlive the layer's own parts: what they signal while the
// item tree takes them apart no longer reaches it.
CGraphicLayout::~CGraphicLayout()
{
    // With this false, visualChanged() and childRemoved() mark no more tiles while the layer is
    // taken apart.
    cachedPicture = false;
    if (holder)
        holder->drawnHere.removeAll(this);
    // The layers above keep a plain pointer to this one, which would dangle once it is gone.
    for (CGraphicLayout *above : qAsConst(drawnHere))
        above->holder = nullptr;
    drawnHere.clear();
    for (CGraphicPaintedItem *visual : qAsConst(visuals)) {
        disconnect(visual, nullptr, this, nullptr);
        if (visual->item())
            disconnect(visual->item(), nullptr, this, nullptr);
    }
    // Visuals already taken out but not yet deleted too.
    for (QQuickItem *child : childItems())
        disconnect(child, nullptr, this, nullptr);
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
    // Storing a known uid again keeps its place in the order and adds no second set of
    // connections.
    if (!visuals.contains(uid)) {
        order.append(uid);
        // What changes a visual changes the layer's own picture while it has one.
        const auto changed = [this, paintedItem]() { visualChanged(paintedItem); };
        for (auto signal : { &QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                 &QQuickItem::heightChanged, &QQuickItem::rotationChanged, &QQuickItem::visibleChanged,
                 &QQuickItem::opacityChanged, &QQuickItem::zChanged })
            connect(paintedItem, signal, this, changed);
        connect(paintedItem->item(), &CGraphicItem::dataChanged, this, changed);
    }
    visuals.insert(uid, paintedItem);
    updateRest(paintedItem);
    updateContents();
}

void CGraphicLayout::setRestsVisuals(bool flag)
{
    restsVisuals = flag;
    setAcceptedMouseButtons(flag ? Qt::LeftButton : Qt::NoButton);
    updateRests();
}

// The uppermost resting visual under the press that takes presses gets it;
// a press on none of them goes on to what lies below.
void CGraphicLayout::mousePressEvent(QMouseEvent *event)
{
    // The list runs in drawing order, so walking it backwards meets the uppermost visual first.
    const QVector<CGraphicPaintedItem *> list = orderedItems();
    for (auto visual = list.crbegin(); visual != list.crend(); ++visual) {
        if (!(*visual)->isResting() || !(*visual)->isOnPlan()
            || !((*visual)->acceptedMouseButtons() & event->button()))
            continue;
        // The point is mapped into the visual's own coordinates, so a rotated visual is hit by its
        // turned shape and not by the upright box round it.
        const QPointF local = (*visual)->mapFromItem(this, event->localPos());
        if (!(*visual)->contains(local))
            continue;
        event->accept();
        (*visual)->press(local);
        return;
    }
    event->ignore();
}

void CGraphicLayout::updateRests()
{
    for (CGraphicPaintedItem *visual : qAsConst(visuals))
        updateRest(visual);
}

// A canvas draws all its visuals; a cached layer those within it.
void CGraphicLayout::updateRest(CGraphicPaintedItem *paintedItem)
{
    // A visual that still holds a picture of its own does not rest: paintVisuals() skips it, so
    // hiding it would leave it drawn by nobody.
    const bool drawn = !paintedItem->drawsItself() || (drawsVisual(paintedItem) && !paintedItem->isShown());
    const bool rest = restsVisuals && drawn;
    // setResting() can change visibility, and that signal comes back here through visualChanged().
    // By then the flag is already set, the values agree and the round ends.
    if (rest != paintedItem->isResting())
        paintedItem->setResting(rest);
}

void CGraphicLayout::updateContents()
{
    if (holder) {
        // A held layer must not show anything itself. The holder asks its hasDrawing() instead, so
        // any change of content has to be reported there.
        setFlag(QQuickItem::ItemHasContents, false);
        holder->updateContents();
        return;
    }
    bool drawing = hasDrawing();
    for (const CGraphicLayout *above : qAsConst(drawnHere))
        drawing = drawing || above->hasDrawing();
    setFlag(QQuickItem::ItemHasContents, drawing);
}

void CGraphicLayout::drawInto(CGraphicLayout *layer)
{
    if (holder == layer || layer == this)
        return;
    if (holder) {
        // The former holder still has this layer's drawing in its tiles: it must forget the layer
        // before it repaints, or it would draw it again.
        holder->drawnHere.removeAll(this);
        holder->updateContents();
        holder->repaintAll();
    }
    holder = layer;
    if (holder) {
        holder->drawnHere.append(this);
        // The holder draws its layers from the lowest up.
        std::stable_sort(holder->drawnHere.begin(), holder->drawnHere.end(),
            [](const CGraphicLayout *one, const CGraphicLayout *other) { return one->z() < other->z(); });
    }
    // From here on both calls reach the new holder, or this layer itself when it was detached with
    // a null one.
    updateContents();
    repaintAll();
}

void CGraphicLayout::setCached(bool flag)
{
    if (flag == cachedPicture)
        return;
    // Set before the calls below, since hasDrawing() and drawsVisual() read it.
    cachedPicture = flag;
    updateContents();
    if (flag) {
        for (CGraphicPaintedItem *visual : qAsConst(visuals)) {
            // The visuals within the layer give up their own pictures: paintVisuals() passes over
            // any that still has one. Those reaching beyond the layer keep theirs.
            if (drawsVisual(visual))
                visual->setFlag(QQuickItem::ItemHasContents, false);
        }
    }
    if (owner)
        owner->visualAdded();
    repaintAll();
}

bool CGraphicLayout::drawsVisual(const CGraphicPaintedItem *paintedItem) const
{
    // The whole visual has to fit: one that sticks out by a pixel is not drawn here, because the
    // tiles end at the layer's bounds. For a rotated visual the upright box round it counts.
    return cachedPicture
        && boundingRect().contains(paintedItem->mapRectToItem(this, paintedItem->boundingRect()));
}

void CGraphicLayout::visualChanged(CGraphicPaintedItem *paintedItem)
{
    // A signal may still come from a visual that was taken out or whose item is gone; such a one
    // must not change its rest.
    if (paintedItem->item() && visuals.value(paintedItem->item()->uid()) == paintedItem)
        updateRest(paintedItem);
    if (!cachedPicture)
        return;
    // Old and new place are joined into one rectangle. A 20 by 20 visual moved from x 0 to x 300
    // gives 0 to 320, which touches tile columns 0 and 1, so its old drawing goes as the new one
    // appears.
    QRectF dirty = drawnAt.value(paintedItem);
    if (paintedItem->width() > 0 && paintedItem->height() > 0)
        dirty |= paintedItem->mapRectToItem(this, paintedItem->boundingRect());
    // Smoothed edges reach a pixel beyond the bounds.
    if (!dirty.isEmpty())
        repaintRegion(dirty);
}

void CGraphicLayout::append(CGraphicPaintedItem *paintedItem)
{
    if (!paintedItem || !paintedItem->item())
        return;
    store(paintedItem);
    // The unique connection lets a visual be appended twice without childRemoved() running twice
    // for one signal.
    connect(paintedItem->item(), &CGraphicItem::removed, this, &CGraphicLayout::childRemoved, Qt::UniqueConnection);
}

void CGraphicLayout::remove(CGraphicPaintedItem *paintedItem)
{
    if (!paintedItem || !paintedItem->item())
        return;
    CGraphicItem *planItem = paintedItem->item();
    if (owner)
        owner->removeItem(planItem);
    // The slot is called directly below, so the connection is cut first and a later removed() does
    // not run it again.
    disconnect(planItem, &CGraphicItem::removed, this, &CGraphicLayout::childRemoved);
    childRemoved(planItem->uid());
}

void CGraphicLayout::childRemoved(const QUuid &uid)
{
    // A uid that is no longer here finds nothing, so a second call does no harm. The place last
    // drawn goes too, since it is keyed by the visual's address, which a later visual could get.
    if (CGraphicPaintedItem *visual = visuals.take(uid)) {
        const QRectF drawn = drawnAt.take(visual);
        if (cachedPicture && !drawn.isEmpty())
            repaintRegion(drawn);
    }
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
    // Both containers are filled and emptied together, so each uid in the order has its visual.
    for (const QUuid &uid : order)
        list.append(visuals.value(uid));
    return list;
}

void CGraphicLayout::clear()
{
    // The walk is over a list of its own, so it holds even if an item's going runs childRemoved()
    // and changes the containers.
    for (CGraphicPaintedItem *visual : orderedItems()) {
        CGraphicItem *planItem = visual->item();
        if (auto *camera = qobject_cast<CGraphicCamera *>(planItem))
            camera->stopPlayer();
        // Hidden at once, as the visual can live on for a turn of the event loop after its item.
        visual->setOnPlan(false);
        planItem->deleteThis(false);
    }
    visuals.clear();
    order.clear();
    drawnAt.clear();
    updateContents();
    repaintAll();
}

void CGraphicLayout::repaintRegion(const QRectF &region)
{
    if (holder) {
        holder->repaintRegion(region);
        return;
    }
    // Smoothed edges reach a pixel beyond the bounds.
    const QRect area = region.toAlignedRect().adjusted(-2, -2, 2, 2);
    // Pixels become tile numbers: x 300 falls into column 1. Negative edges count as 0, and tiles
    // beyond the layer are dropped in updatePaintNode(). In the key, row 2 and column 3 give 2 *
    // 65536 + 3 = 131075, so each number must stay below 65536.
    const int left = qMax(0, area.left()) / tileSize;
    const int top = qMax(0, area.top()) / tileSize;
    const int right = qMax(0, area.right()) / tileSize;
    const int bottom = qMax(0, area.bottom()) / tileSize;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column)
            staleTiles.insert(quint32(row) << 16 | quint32(column));
    }
    update();
}

void CGraphicLayout::repaintAll()
{
    if (holder) {
        holder->repaintAll();
        return;
    }
    allStale = true;
    update();
}

void CGraphicLayout::paint(QPainter *painter)
{
    paintVisuals(painter, painter->hasClipping() ? painter->clipBoundingRect() : boundingRect());
}

// The visuals are drawn in their order, each clipped to both its bounds and
// the region.
bool CGraphicLayout::paintVisuals(QPainter *painter, const QRectF &region)
{
    if (!cachedPicture)
        return false;
    bool drew = false;
    for (CGraphicPaintedItem *visual : orderedItems()) {
        // A visual beyond the picture keeps a picture of its own.
        if (!visual->isOnPlan() || !visual->drawsItself() || visual->isShown() || visual->width() <= 0
            || visual->height() <= 0)
            continue;
        const QRectF area = visual->mapRectToItem(this, visual->boundingRect());
        if (!boundingRect().contains(area)) {
            drawnAt.remove(visual);
            continue;
        }
        // Noted before the region is tested, so that the place is known for visuals outside this
        // tile as well; visualChanged() needs it to clear them later.
        drawnAt.insert(visual, area);
        if (!area.adjusted(-2, -2, 2, 2).intersects(region))
            continue;
        drew = true;
        painter->save();
        // Joined to the painter's present transform, so the tile's shift set in paintTile() stays
        // in force under the visual's own place and rotation.
        painter->setTransform(visual->itemTransform(this, nullptr), true);
        painter->setOpacity(visual->opacity());
        // As the visual's own picture would: nothing beyond its bounds.
        painter->setClipRect(visual->boundingRect(), painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        visual->paint(painter);
        painter->restore();
    }
    return drew;
}

bool CGraphicLayout::paintTile(QPainter *painter, const QRect &area, qreal ratio)
{
    bool drew = false;
    // The holder draws first, then the layers above it, which drawInto() keeps sorted by z.
    for (CGraphicLayout *layer : QVector<CGraphicLayout *> { this } + drawnHere) {
        if (!layer->isTiled())
            continue;
        // On a tile still empty, a layer's cuts reach only what it drew itself.
        if (!layer->drawsApart() || !drew) {
            painter->save();
            // Layer coordinates are shifted to the tile's corner: in the tile that starts at x
            // 256, a point at x 300 lands at 44.
            painter->translate(-area.topLeft());
            painter->setClipRect(area);
            drew = layer->paintRegion(painter, area) || drew;
            painter->restore();
            continue;
        }
        // This layer cuts into its drawing and the tile already shows lower layers. Drawn on a
        // picture of its own, its cuts leave those untouched, and the result is then laid over
        // them.
        QImage apart(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        apart.setDevicePixelRatio(ratio);
        apart.fill(Qt::transparent);
        QPainter own(&apart);
        own.translate(-area.topLeft());
        own.setClipRect(area);
        const bool drewApart = layer->paintRegion(&own, area);
        own.end();
        if (drewApart) {
            painter->drawImage(QPointF(0, 0), apart);
            drew = true;
        }
    }
    return drew;
}

QSGNode *CGraphicLayout::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    QQuickWindow *shownIn = window();
    bool tiled = !holder && isTiled();
    for (const CGraphicLayout *above : qAsConst(drawnHere))
        tiled = tiled || (!holder && above->isTiled());
    if (!shownIn || !tiled) {
        // Deleting the node deletes the tile nodes under it, so the pointers kept in the hash must
        // go as well.
        delete node;
        tiles.clear();
        return nullptr;
    }
    if (!node) {
        // A missing node means that any tiles remembered went with the old one, so all of them are
        // drawn anew.
        node = new QSGNode;
        tiles.clear();
        allStale = true;
    }
    const QRect bounds = boundingRect().toAlignedRect();
    const qreal ratio = shownIn->effectiveDevicePixelRatio();
    if (bounds != tiledBounds) {
        tiledBounds = bounds;
        allStale = true;
    }
    if (allStale) {
        staleTiles.clear();
        // The tiles now shown are marked too: after the layer shrank, those beyond its new bounds
        // are taken out below and not replaced.
        for (auto tile = tiles.cbegin(); tile != tiles.cend(); ++tile)
            staleTiles.insert(tile.key());
        // A layer of 600 by 300 gets 3 columns and 2 rows.
        for (int row = 0; row * tileSize < bounds.height(); ++row) {
            for (int column = 0; column * tileSize < bounds.width(); ++column)
                staleTiles.insert(quint32(row) << 16 | quint32(column));
        }
        allStale = false;
    }
    // Tiles are filtered as a painted item of the layer's size is where it
    // shows: smoothed when the view is zoomed, except by the software
    // renderer, which draws such an item's pixels as they are.
    const QSGRendererInterface *renderer = shownIn->rendererInterface();
    const QSGTexture::Filtering filtering =
        renderer && renderer->graphicsApi() == QSGRendererInterface::Software ? QSGTexture::Nearest
                                                                               : QSGTexture::Linear;
    // Taken out before the walk: what a tile's drawing marks stale anew is
    // drawn in the next frame.
    const QSet<quint32> stale = std::exchange(staleTiles, {});
    for (const quint32 key : stale) {
        // The old tile goes before anything is drawn, so a tile that has become empty leaves no
        // picture behind.
        if (QSGNode *old = tiles.take(key)) {
            node->removeChildNode(old);
            delete old;
        }
        const QPoint corner(int(key & 0xffff) * tileSize, int(key >> 16) * tileSize);
        // Edge tiles are cut to the layer: at a width of 600 the third one is 600 - 512 = 88 wide.
        const QRect area = QRect(corner, QSize(tileSize, tileSize)) & bounds;
        if (area.isEmpty())
            continue;
        // As sharp as the screen shows it.
        QImage picture(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        const bool drew = paintTile(&painter, area, ratio);
        painter.end();
        if (!drew)
            continue;
        QSGImageNode *tile = shownIn->createImageNode();
        tile->setTexture(shownIn->createTextureFromImage(picture));
        // The node deletes its texture with itself, so deleting an outdated tile frees the picture
        // too.
        tile->setOwnsTexture(true);
        tile->setFiltering(filtering);
        tile->setRect(area);
        node->appendChildNode(tile);
        tiles.insert(key, tile);
    }
    return node;
}
