#include "cgraphiccanvas.h"

#include "cgraphicitem.h"
#include "cgraphicpainteditem.h"
#include "cgraphicscene.h"

#include <QPainter>

CGraphicCanvas::CGraphicCanvas(CGraphicScene *scene, int passes) : CGraphicLayout(scene), passCount(passes)
{
    setFlag(QQuickItem::ItemHasContents, true);
    image = QPixmap(canvasSize());
    image.fill(Qt::transparent);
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
    image = QPixmap(canvasSize());
    image.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QVector<CGraphicPaintedItem *> visuals = orderedItems();
        for (int pass = 0; pass < passCount; ++pass) {
            for (CGraphicPaintedItem *visual : visuals)
                visual->item()->render(&painter, pass);
        }
    }
    update();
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
    update();
}

void CGraphicCanvas::onItemGeometryChanged(CGraphics::ItemType type, CGraphicItem *)
{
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
    refrashMask();
}

void CGraphicCanvas::paint(QPainter *painter)
{
    if (image.isNull())
        return;
    QPixmap shown = image;
    if (openings.size() == shown.size())
        shown.setMask(openings);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 0));
    painter->drawRect(boundingRect());
    painter->drawPixmap(shown.rect(), shown, shown.rect());
}
