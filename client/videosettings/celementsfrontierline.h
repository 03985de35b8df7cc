#pragma once
#include "zoneshapes.h"

#include <QColor>
#include <QQuickItem>

class QTextLayout;

// The drawn line of a line-crossing detector with its side marks "A" and "B".
// Its frontier places and turns it about its start; a left drag moves it.
class CElementsFrontierLine : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit CElementsFrontierLine(QQuickItem *parent = nullptr);
    ~CElementsFrontierLine() override;

    bool isPressed() const { return drag.isPressed(); }
    QColor color() const { return lineColor; }
    // Takes the colour as it is (its alpha too).
    void setColor(const QColor &color);

signals:
    void pressedChanged();
    void colorChanged();
    void moved(double dx, double dy);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor lineColor = QColor(255, 255, 255, 255);
    QTextLayout *markA = nullptr;
    QTextLayout *markB = nullptr;
    ZoneBodyDrag drag;
};
