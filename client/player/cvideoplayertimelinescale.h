#pragma once
#include "video.h"

#include <QQuickItem>
#include <QTime>

class CVideoPlayerTimeline;
class CVideoPlayerTimelineScaleEvents;
class CVideoPlayerTimelineScaleMarkup;
class QQuickRectangle;

// The whole day of the timeline, as wide as the zoom makes it, moved inside
// the timeline's window: the ticks and labels on top, the bars below and a
// marker at the moment being played.
class CVideoPlayerTimelineScale : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVideoPlayerTimelineScale(CVideoPlayerTimeline *timeline);

    void setMoment(const QTime &moment);
    void updateWidth(double width);
    // Places the marker anew, takes a label level (-1 keeps the current one)
    // and folds the day into the bars' width again.
    void updateTimeline(int level);
    void setTimeline(const Video::TimelineDay &day);
    double minute(double x) const;
    double minuteX(double minute) const;

    // For the bars.
    void select(const QTime &moment);
    void eventsHoverBegin(double x, const QTime &moment);
    void eventsHoverMove(double x, const QTime &moment);
    void eventsHoverEnd();

    // What a test may look at.
    CVideoPlayerTimelineScaleMarkup *markup() const { return m_markup; }
    CVideoPlayerTimelineScaleEvents *events() const { return m_events; }
    QQuickRectangle *marker() const { return m_marker; }
    QTime moment() const { return m_moment; }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    int momentPosition() const;

    CVideoPlayerTimeline *timeline = nullptr;
    CVideoPlayerTimelineScaleMarkup *m_markup = nullptr;
    CVideoPlayerTimelineScaleEvents *m_events = nullptr;
    QQuickRectangle *m_marker = nullptr;
    QTime m_moment { 0, 0 };
    int position = 0;
};
