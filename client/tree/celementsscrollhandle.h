#pragma once
#include <QPointF>
#include <QQuickPaintedItem>

// The painted, draggable handle of a scroll bar of a scroller area.
class CElementsScrollHandle : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CElementsScrollHandle(QQuickItem *parent = nullptr);

    bool isPressed() const { return pressed; }
    void paint(QPainter *painter) override;

signals:
    void moved(double dx, double dy);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool pressed = false;
    QPointF lastPointer;
};
