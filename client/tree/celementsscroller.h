#pragma once
#include <QQuickItem>

class CElementsScrollArea;
class CElementsScrollHandle;

// A scroll bar of a scroller area, vertical or horizontal, with its handle.
class CElementsScroller : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(ScrollerOrientation orientation READ orientation CONSTANT)
public:
    enum ScrollerOrientation { Vertical = 0, Horizontal = 1 };
    Q_ENUM(ScrollerOrientation)

    CElementsScroller(CElementsScrollArea *area, ScrollerOrientation orientation);

    Q_INVOKABLE ScrollerOrientation orientation() const { return direction; }

    // Where the content stands along the bar's axis (0 without content).
    double scrollPosition() const;
    double relation() const { return ratio; }
    void updateHandleRect();
    void updateGeometry();
    // Moves the handle to p along the bar's axis, kept on the bar.
    void scrollAt(double position);
    void scroll(double delta);

    CElementsScrollHandle *handleItem() const { return handle; }
    // The handle's place and length along the bar's axis.
    double handlePosition() const;
    double handleLength() const;

signals:
    void positionChanged();

public slots:
    void parentGeometryChanged();
    void handleMoved(double dx, double dy);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    double barLength() const;
    void setHandlePosition(double position);

    CElementsScrollHandle *handle;
    double contentExtent = 0;
    double viewExtent = 0;
    double ratio = 0;
    double pressPosition = 0;
    CElementsScrollArea *area;
    ScrollerOrientation direction;
};
