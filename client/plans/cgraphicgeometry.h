#pragma once
#include <QObject>
#include <QRectF>
#include <QVariantHash>

class CGraphicItem;

// The geometry of one plan item in whole plan pixels: the start and end
// points (corners of a rectangle item, ends of a line item), the width,
// height and direction. Setters and shifts mark it modified; fix announces
// the change once.
class CGraphicGeometry : public QObject
{
    Q_OBJECT
public:
    CGraphicGeometry(CGraphicItem *item, const QVariantHash &data);
    CGraphicGeometry(CGraphicItem *item, int x, int y, int width, int height, double angle);
    CGraphicGeometry(CGraphicItem *item, const QRectF &rect, double angle);

    CGraphicItem *item() const { return owner; }

    int x() const { return anchorX; }
    int y() const { return anchorY; }
    int x0() const { return startX; }
    int y0() const { return startY; }
    int x1() const { return endX; }
    int y1() const { return endY; }
    int width() const { return sizeWidth; }
    int height() const { return sizeHeight; }
    double angle() const { return direction; }

    void setX(int value);
    void setY(int value);
    void setX0(int value);
    void setY0(int value);
    void setX1(int value);
    void setY1(int value);
    void setWidth(int value);
    void setHeight(int value);
    void shiftX(int amount);
    void shiftY(int amount);
    void shiftX0(int amount);
    void shiftY0(int amount);
    void shiftX1(int amount);
    void shiftY1(int amount);
    void setAngle(double value) { direction = value; }

    QRectF rect() const;
    QRectF boundingRect() const;
    bool modify() const { return modified; }

    void fix();
    void updateAngle();
    void updateRect();
    void init();
    void updateData(QVariantHash *data) const;

signals:
    void changed();

private:
    void store(int *field, int value);
    void shift(int *field, int amount);
    bool isLine() const;

    CGraphicItem *owner = nullptr;
    int anchorX = 0;
    int anchorY = 0;
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;
    int sizeWidth = 0;
    int sizeHeight = 0;
    double direction = 0;
    bool modified = false;
};
