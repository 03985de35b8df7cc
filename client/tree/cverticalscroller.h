#pragma once
#include <QQuickItem>
#include <QTimer>

class CRoundedRectangle;
class CVerticalScrollHandle;

// Content position p (at least 0) as the tree shows it: whole pixels brought
// down to a multiple of the row height, 30 px.
double snapToRow(double position);

// The thin vertical scroll bar of the tree view. It keeps the content position
// and reports only multiples of the row height, so the view always starts
// with a whole row. The handle shows only when the content is taller than the
// bar; the track only while the pointer is over the bar.
class CVerticalScroller : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVerticalScroller(QQuickItem *parent = nullptr);

    // The content height; the maximum becomes that height plus one row.
    void setMax(double contentHeight);
    double max() const { return maximum; }
    double displayFrom() const { return shownFrom; }
    double displayTo() const { return shownFrom + height(); }
    double exactPosition() const { return exact; }

    void scrollTo(double position);
    void scrollOn(double delta);

    void updateHandle();
    void scrollToContentPoint();
    void scrollToHandlePoint();
    void handlePressed();
    void handleReleased();

    CVerticalScrollHandle *handleItem() const { return handle; }
    CRoundedRectangle *trackItem() const { return track; }
    bool isPolling() const { return pollTimer.isActive(); }

signals:
    void scrolled(double value);

public slots:
    void onTimeout();
    void onHeightChanged();
    void onWidthChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    QTimer pollTimer;
    CRoundedRectangle *track;
    CVerticalScrollHandle *handle;
    double maximum = 0;
    double shownFrom = 0;
    double handlePosition = 0;
    double exact = 0;
};
