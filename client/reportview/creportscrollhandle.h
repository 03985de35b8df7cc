#pragma once
#include <QQuickPaintedItem>

// The draggable handle of one of the report view's scroll bars.
class CReportScrollHandle : public QQuickPaintedItem
{
    Q_OBJECT
public:
    enum ScrollerOrientation { Vertical = 0, Horizontal = 1 };
    Q_ENUM(ScrollerOrientation)

    CReportScrollHandle(QQuickItem *parent, ScrollerOrientation orientation);

    // The offset along the track: the y of a vertical handle, the x of a horizontal one.
    void setPosition(double position);
    double position() const { return m_position; }
    bool pressed() const { return m_pressed; }

    void paint(QPainter *painter) override;

signals:
    void moved(double dx, double dy);
    void hovered(bool flag);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    bool m_pressed = false;
    bool m_hovered = false;
    double m_lastX = 0;
    double m_lastY = 0;
    double m_position = 1;
    ScrollerOrientation m_orientation;
};
