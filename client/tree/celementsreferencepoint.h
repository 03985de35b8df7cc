#pragma once
#include <QColor>
#include <QPointF>
#include <QQuickItem>
#include <QVector>

class QSGNode;

// The outline of a reference point of w × h with the given corner radius, in
// item coordinates: the four corners for radius 0, otherwise four quarter
// arcs of radius min(radius, min(w, h) / 2) joined by the points between them.
QVector<QPointF> referencePointOutline(qreal width, qreal height, int radius);

// Fills `root` (emptied first) with the point's two geometry nodes built from
// the outline: the fill as a triangle fan in `color`, then the border as a
// line strip in `borderColor`. Each node owns its flat-colour material.
void buildReferencePointNodes(QSGNode *root, const QVector<QPointF> &outline, const QColor &color,
    const QColor &borderColor);

// A small filled, optionally rounded, bordered handle that the operator drags
// with the mouse. The owner keeps it inside its area and follows `moved`.
class CElementsReferencePoint : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(int radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit CElementsReferencePoint(QQuickItem *parent = nullptr);

    bool isPressed() const { return pressed; }
    QColor color() const { return fillColor; }
    void setColor(const QColor &color);
    QColor borderColor() const { return outlineColor; }
    void setBorderColor(const QColor &color);
    int radius() const { return cornerRadius; }
    void setRadius(int radius);

signals:
    void pressedChanged();
    void colorChanged();
    void radiusChanged();
    void moved(double dx, double dy);
    void borderColorChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor fillColor = QColor("#FFFFFF");
    QColor outlineColor = QColor(0, 0, 0, 0);
    bool pressed = false;
    QPointF lastPointer;
    int cornerRadius = 0;
};
