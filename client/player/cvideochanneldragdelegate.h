#pragma once
#include <QPoint>
#include <QQuickItem>

// An entry of the observer editor's channel list that reports a drag with
// the left button: its start, every move (in the entry's coordinates) and
// its end. The page draws the drag mark and finds the cell under it.
class CVideoChannelDragDelegate : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVideoChannelDragDelegate(QQuickItem *parent = nullptr);

signals:
    void dropStart();
    void moved(double x, double y);
    void dropFinish();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool pressed = false;
    QPoint position;
};
