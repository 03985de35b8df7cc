#pragma once
#include <QQuickItem>

class CRoundedRectangle;
class CVerticalScroller;

// The draggable handle of the tree's scroll bar. It moves with the pointer;
// the bar lets the content follow by polling it.
class CVerticalScrollHandle : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVerticalScrollHandle(CVerticalScroller *scroller);

    bool isPressed() const { return pressed; }
    CRoundedRectangle *barItem() const { return bar; }

public slots:
    void onHeightChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CVerticalScroller *scroller;
    CRoundedRectangle *bar;
    bool pressed = false;
    double lastPointerY = 0;
};
