/*
 * Declares the base of the resize handles, which keeps the press state and the cursor and leaves
 * the movement itself to two hooks.
 */
#pragma once
#include <QQuickPaintedItem>

class QMouseEvent;

// A resize handle on the boundary between two headers of a strip.
class CVideoGridHandler : public QQuickPaintedItem
{
    Q_OBJECT
public:
    CVideoGridHandler(Qt::CursorShape shape, QQuickItem *parent);

    void paint(QPainter *painter) override;
    bool isPressed() const { return pressed; }

protected:
    // Runs only while the button is held, so mousePress() has already stored the start of the
    // drag.
    virtual void mouseMove(QMouseEvent *event) = 0;
    virtual void mousePress(QMouseEvent *event) = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    Qt::CursorShape shape;
    bool pressed = false;
};
