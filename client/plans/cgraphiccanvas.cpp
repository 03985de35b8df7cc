/*
 * Draws a layer's visuals in one or more passes and cuts the openings of doors and windows out of
 * the result. refrash() marks the cached picture stale, and refrashMask() rebuilds the openings
 * and the alpha image made from them; changes of items, mask or canvas size lead to one or both.
 * paint() and paintRegion() draw the visuals and then apply that image, while picture() returns
 * them uncut. Neither rebuild does anything while the scene is loading.
 */
#include "cgraphiccanvas.h"

#include "cgraphicitem.h"
#include "cgraphicpainteditem.h"
#include "cgraphicpainter.h"
#include "cgraphicscene.h"

#include <QPainter>

#include <algorithm>

CGraphicCanvas::CGraphicCanvas(CGraphicScene *scene, int passes) : CGraphicLayout(scene), passCount(passes)
{
    updateContents();
    // All bits start set, which stands for a canvas with no openings.
    openings = QBitmap(canvasSize());
    openings.fill(Qt::color1);
    connect(this, &QQuickItem::xChanged, this, &CGraphicCanvas::onRectChanged);
    connect(this, &QQuickItem::yChanged, this, &CGraphicCanvas::onRectChanged);
    connect(this, &QQuickItem::widthChanged, this, &CGraphicCanvas::onRectChanged);
    connect(this, &QQuickItem::heightChanged, this, &CGraphicCanvas::onRectChanged);
}

QSize CGraphicCanvas::canvasSize() const
{
    return QSize(int(width()), int(height()));
}

void CGraphicCanvas::append(CGraphicPaintedItem *paintedItem)
{
    if (!paintedItem || !paintedItem->item())
        return;
    store(paintedItem);
    // The unique connection keeps an item that is appended again from triggering two refreshes for
    // one change.
    connect(paintedItem->item(), &CGraphicItem::geometryChanged, this, &CGraphicCanvas::childGeometryChanged,
        Qt::UniqueConnection);
    refrash();
}

// While the scene reads a document the canvases wait: the scene rebuilds
// them once when the last item is in.
void CGraphicCanvas::refrash()
{
    if (scene() && scene()->isLoading())
        return;
    // The picture is only dropped here and drawn by the next picture() call, so several changes in
    // a row cost one drawing.
    image = QPixmap();
    imageStale = true;
    repaintAll();
}

// With a region, only the items that reach into it (their visual's bounds
// and a margin for a wall's thickness and joins).
void CGraphicCanvas::render(QPainter *painter, const QRectF &region) const
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    QVector<CGraphicPaintedItem *> visuals = orderedItems();
    if (!region.isNull()) {
        constexpr qreal reach = 64;
        // The bounds are mapped to canvas coordinates before the comparison. For a region from x
        // 256 to 512, visuals reaching into 192 to 576 are kept.
        const QRectF wider = region.adjusted(-reach, -reach, reach, reach);
        visuals.erase(std::remove_if(visuals.begin(), visuals.end(),
                          [this, &wider](const CGraphicPaintedItem *visual) {
                              return !visual->mapRectToItem(this, visual->boundingRect()).intersects(wider);
                          }),
            visuals.end());
    }
    // The passes form the outer loop, so pass 0 of every visual lies beneath pass 1 of any other,
    // whatever their order.
    for (int pass = 0; pass < passCount; ++pass) {
        for (CGraphicPaintedItem *visual : qAsConst(visuals))
            visual->item()->render(painter, pass);
    }
}

// The tiles drawn together read each background picture once.
QSGNode *CGraphicCanvas::updatePaintNode(QSGNode *node, UpdatePaintNodeData *data)
{
    CGraphicPainter::holdPictures(true);
    QSGNode *shown = CGraphicLayout::updatePaintNode(node, data);
    CGraphicPainter::holdPictures(false);
    return shown;
}

bool CGraphicCanvas::paintRegion(QPainter *painter, const QRectF &region)
{
    render(painter, region);
    // A mask of another size belongs to an earlier canvas size and is skipped. DestinationIn keeps
    // what is already drawn only where the mask is opaque; the normal mode is then restored for
    // whatever the painter draws next.
    if (cutout.size() == canvasSize()) {
        painter->setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter->drawImage(region.topLeft(), cutout, region);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // Tells whether the canvas has visuals at all, not whether any of them reached this region.
    return !orderedItems().isEmpty();
}

QPixmap CGraphicCanvas::picture() const
{
    if (imageStale) {
        image = QPixmap(canvasSize());
        image.fill(Qt::transparent);
        // A canvas with no area gives a null pixmap, which cannot be painted on; it is returned as
        // it is and not tried again until the next refresh.
        if (!image.isNull()) {
            QPainter painter(&image);
            render(&painter);
        }
        imageStale = false;
    }
    return image;
}

void CGraphicCanvas::refrashMask()
{
    if (scene() && scene()->isLoading())
        return;
    openings = QBitmap(canvasSize());
    openings.fill(Qt::color1);
    if (!openings.isNull() && scene()) {
        QPainter painter(&openings);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (CGraphics::ItemType type : { CGraphics::WINDOW, CGraphics::DOOR }) {
            for (CGraphicItem *item : scene()->items(type))
                item->render(&painter, 0);
        }
    }
    // Set bits (color1) keep the picture, clear ones cut it away.
    cutout = openings.toImage();
    // A bitmap's image has just two table entries, so rewriting them turns the whole mask into
    // alpha without touching a pixel: black, grey value 0, becomes opaque and white, 255, becomes
    // transparent.
    QVector<QRgb> table = cutout.colorTable();
    for (QRgb &entry : table)
        entry = qGray(entry) < 128 ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0);
    cutout.setColorTable(table);
    cutout = cutout.convertToFormat(QImage::Format_Alpha8);
    repaintAll();
}

void CGraphicCanvas::onItemGeometryChanged(CGraphics::ItemType type, CGraphicItem *)
{
    // Only doors and windows are drawn into the mask, so changes to other types leave it as it is.
    if (type == CGraphics::DOOR || type == CGraphics::WINDOW)
        refrashMask();
}

void CGraphicCanvas::childGeometryChanged()
{
    refrash();
}

void CGraphicCanvas::childDataChanged()
{
    refrash();
}

void CGraphicCanvas::onMaskChanged()
{
    refrashMask();
}

void CGraphicCanvas::onRectChanged()
{
    refrash();
    // The mask has to follow the canvas size, because painting ignores one that does not match it.
    refrashMask();
}

void CGraphicCanvas::paint(QPainter *painter)
{
    if (width() <= 0 || height() <= 0)
        return;
    render(painter);
    if (cutout.size() == canvasSize()) {
        painter->setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter->drawImage(0, 0, cutout);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}
