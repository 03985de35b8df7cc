#pragma once
#include <QQuickPaintedItem>

// The round button at a plan camera's start point: green while stopped,
// red while playing; a press switches and announces the new state.
class CGraphicPlayStopButton : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CGraphicPlayStopButton(QQuickItem *parent);

    bool isPlaying() const { return playing; }
    void paint(QPainter *painter) override;

signals:
    void play();
    void stop();

public slots:
    void onGeometryChanged();
    void onClosed();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool playing = false;
};
