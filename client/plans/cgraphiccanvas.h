#pragma once
#include "cgraphiclayout.h"
#include "cgraphics.h"

#include <QBitmap>
#include <QPixmap>

// A layer that renders all its items into one picture, in one or two passes,
// and shows it through a 1-bit mask in which doors and windows cut openings.
class CGraphicCanvas : public CGraphicLayout
{
    Q_OBJECT
public:
    CGraphicCanvas(CGraphicScene *scene, int passes);

    void append(CGraphicPaintedItem *paintedItem) override;
    void paint(QPainter *painter) override;

    void refrash();
    void refrashMask();

    QPixmap picture() const { return image; }
    QBitmap mask() const { return openings; }
    int passes() const { return passCount; }

public slots:
    void onItemGeometryChanged(CGraphics::ItemType type, CGraphicItem *item);
    void childGeometryChanged();
    void childDataChanged() override;
    void onMaskChanged();
    void onRectChanged();

protected:
    // A canvas always shows its picture.
    void updateContents() override { }

private:
    QSize canvasSize() const;

    QPixmap image;
    QBitmap openings;
    int passCount = 1;
};
