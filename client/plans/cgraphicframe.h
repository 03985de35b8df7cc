#pragma once
#include "cgraphics.h"

#include <QQuickPaintedItem>

class CGraphicScene;

// A frame dragged with the mouse: every drag snaps the screen position to the
// scene's grid and moves the frame (and, through the hooks, what it stands
// for) by whole snapped steps. A frame that draws no outline rests: it is
// left out of the window's scene (invisible), and the scene's frame
// container hands it the presses on it.
class CGraphicFrame : public QQuickPaintedItem
{
    Q_OBJECT
public:
    CGraphicFrame(QQuickItem *parent, CGraphics::FrameType type);

    CGraphics::FrameType type() const { return shape; }
    CGraphicScene *scene() const { return owner; }
    void setOffset(double x, double y);
    void hide();
    void view();
    bool isShown() const { return shown; }
    // Whether the frame's item shows on the plan; the frame is visible when
    // it does and the frame shows its outline.
    bool isOnPlan() const { return onPlan; }
    void setOnPlan(bool flag);
    bool isResting() const { return !shown; }

    void paint(QPainter *painter) override;

public slots:
    void editAccepted();
    void editRejected();

signals:
    void popup(const QPointF &position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    virtual void copy() {}
    virtual void remove() {}
    virtual bool showing() = 0;
    virtual void pressed(int x, int y) = 0;
    virtual void moving(int dx, int dy) = 0;
    virtual void positionChanged(int dx, int dy) = 0;

    void setScene(CGraphicScene *scene) { owner = scene; }
    double offsetX() const { return originX; }
    double offsetY() const { return originY; }
    // A screen coordinate cut to a whole pixel and snapped to the grid.
    int snapped(double value) const;

private:
    CGraphics::FrameType shape;
    CGraphicScene *owner = nullptr;
    bool shown = true;
    bool onPlan = true;
    double originX = 0;
    double originY = 0;
    bool isPressed = false;
    int totalDx = 0;
    int totalDy = 0;
    int lastX = 0;
    int lastY = 0;
};
