#pragma once
#include "video.h"

#include <QColor>
#include <QQuickItem>
#include <QTime>

class CVideoPlayerTimelineScale;

// The bar strip of the day scale: the day folded into one interval per
// pixel and drawn as runs of one colour; hovering it previews a moment,
// clicking it seeks there.
class CVideoPlayerTimelineScaleEvents : public QQuickItem
{
    Q_OBJECT
public:
    struct Run
    {
        int x = 0;
        int width = 0;
        QColor color;
    };

    explicit CVideoPlayerTimelineScaleEvents(CVideoPlayerTimelineScale *scale);

    void setTimeline(const Video::TimelineDay &day);
    void updateTimeline();

    // The seconds of a day folded into `width` pixels: a pixel has archive
    // when one of its seconds has, and the event flags of those seconds.
    static Video::TimelineDay fold(const Video::TimelineDay &day, double width);
    // The bars of folded pixels: one rectangle per run of one colour.
    static QVector<Run> runs(const Video::TimelineDay &pixels);

    // What a test may look at.
    Video::TimelineDay pixels() const { return pixelTimeline; }
    Video::TimelineDay day() const { return timeline; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    QTime hoverMoment(double x) const;

    CVideoPlayerTimelineScale *scale = nullptr;
    Video::TimelineDay timeline;
    Video::TimelineDay pixelTimeline;
    bool pressed = false;
    bool hovering = false;
};
