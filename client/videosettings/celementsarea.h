#pragma once
#include "zoneshapes.h"

#include <QColor>
#include <QJsonArray>
#include <QPointF>
#include <QQuickItem>

class CElementsReferencePoint;

// The four-cornered area of an entry area detector. It covers its parent; each
// corner has a handle and stays inside the item, a left drag moves all corners.
class CElementsArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit CElementsArea(QQuickItem *parent = nullptr);
    ~CElementsArea() override;

    bool isPressed() const { return drag.isPressed(); }
    QColor color() const { return shapeColor; }
    void setColor(const QColor &color);

    QPointF leftTopCorner() const { return leftTop; }
    QPointF leftBottomCorner() const { return leftBottom; }
    QPointF rightTopCorner() const { return rightTop; }
    QPointF rightBottomCorner() const { return rightBottom; }

    // The corner array: left-top, right-top, right-bottom, left-bottom, as reals.
    QJsonArray json() const;
    // Reads a corner array scaled by the factors; fewer than four corners change nothing.
    void setJson(const QJsonArray &corners, qreal factorX, qreal factorY);

signals:
    void pressedChanged();
    void colorChanged();
    void jsonChanged();
    void moved(double dx, double dy);
    void changed();

public slots:
    void onLeftTopMoved(double dx, double dy);
    void onLeftBottomMoved(double dx, double dy);
    void onRightTopMoved(double dx, double dy);
    void onRightBottomMoved(double dx, double dy);
    void onWidthChanged();
    void onHeightChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void cornerMoved(QPointF &corner, CElementsReferencePoint *handle, double dx, double dy);
    bool clamp(QPointF &corner) const;
    void placeHandles();
    void coverParent();

    QColor shapeColor = QColor(255, 255, 255, 255);
    QPointF leftTop = QPointF(10, 10);
    QPointF leftBottom = QPointF(10, 100);
    QPointF rightTop = QPointF(70, 10);
    QPointF rightBottom = QPointF(70, 100);
    CElementsReferencePoint *leftTopHandle = nullptr;
    CElementsReferencePoint *leftBottomHandle = nullptr;
    CElementsReferencePoint *rightTopHandle = nullptr;
    CElementsReferencePoint *rightBottomHandle = nullptr;
    ZoneBodyDrag drag;
};
