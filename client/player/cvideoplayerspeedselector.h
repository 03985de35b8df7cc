#pragma once
#include "video.h"

#include <QQuickItem>
#include <QVector>

class QQuickImage;
class QQuickRectangle;
class QQuickText;

// The seven-step archive speed control of the player's control panel: a row
// of segments from a quarter to sixteen times real time, a round marker over
// the chosen one and the speed's text on the marker. Only the user changes it.
class CVideoPlayerSpeedSelector : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVideoPlayerSpeedSelector(QQuickItem *parent = nullptr);

    Video::Speed value() const { return m_value; }
    void setValue(Video::Speed value);
    static QString descriptionText(Video::Speed value);

    // What a test may look at.
    QQuickRectangle *marker() const { return m_marker; }
    QQuickText *label() const { return m_label; }
    QQuickImage *segment(int index) const { return segments.value(index); }

signals:
    void changed(Video::Speed value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

protected slots:
    void onGeometryChanged();

private:
    int cellAt(qreal x) const;
    void placeMarker(qreal x, int index);

    QVector<QQuickImage *> segments;
    QQuickRectangle *m_marker = nullptr;
    QQuickText *m_label = nullptr;
    Video::Speed m_value = Video::X1;
    bool pressed = false;
};
