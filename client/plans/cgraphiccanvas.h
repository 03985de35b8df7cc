#pragma once
#include "cgraphiclayout.h"
#include "cgraphics.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

// A layer that renders all its items into one picture, in one or two passes,
// and shows it through a 1-bit mask in which doors and windows cut openings.
// The picture shown is the layer's tiles, and `picture()` renders a copy
// only when asked.
class CGraphicCanvas : public CGraphicLayout
{
    Q_OBJECT
public:
    CGraphicCanvas(CGraphicScene *scene, int passes);

    void append(CGraphicPaintedItem *paintedItem) override;
    void paint(QPainter *painter) override;

    void refrash();
    void refrashMask();

    // The items as last rendered, without the openings; a new picture after
    // each rebuild.
    QPixmap picture() const;
    QBitmap mask() const { return openings; }
    int passes() const { return passCount; }

public slots:
    void onItemGeometryChanged(CGraphics::ItemType type, CGraphicItem *item);
    void childGeometryChanged();
    void childDataChanged() override;
    void onMaskChanged();
    void onRectChanged();

protected:
    // A canvas always shows its picture, in tiles; its openings cut into
    // what it drew only.
    bool hasDrawing() const override { return true; }
    bool drawsApart() const override { return true; }
    bool isTiled() const override { return true; }
    bool paintRegion(QPainter *painter, const QRectF &region) override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    QSize canvasSize() const;
    void render(QPainter *painter, const QRectF &region = QRectF()) const;

    mutable QPixmap image;
    mutable bool imageStale = true;
    QBitmap openings;
    // The mask as alpha: opaque where the picture shows.
    QImage cutout;
    int passCount = 1;
};
