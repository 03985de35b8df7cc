/*
 * Maps the minutes of a day to pixels over its own width and keeps three children in step with it:
 * the markup, the events and a thin marker at the current moment. The timeline sets the width and
 * then asks for an update, which places the marker again and lays out the markup anew if its level
 * changed. Hovers and chosen moments reported to this item go up to the timeline.
 */
#include "cvideoplayertimelinescale.h"

#include "cvideoplayertimeline.h"
#include "cvideoplayertimelinescaleevents.h"
#include "cvideoplayertimelinescalemarkup.h"

#include <QSGNode>
#include <QtQuick/private/qquickrectangle_p.h>

CVideoPlayerTimelineScale::CVideoPlayerTimelineScale(CVideoPlayerTimeline *owner)
    : QQuickItem(owner)
    , timeline(owner)
{
    setFlag(ItemHasContents);
    setPosition(QPointF(0, 0));
    setSize(QSizeF(owner->width(), 25));
    m_markup = new CVideoPlayerTimelineScaleMarkup(this);
    m_events = new CVideoPlayerTimelineScaleEvents(this);
    m_marker = new QQuickRectangle(this);
    m_marker->setPosition(QPointF(-1, 14));
    m_marker->setSize(QSizeF(3, 10));
    m_markup->setWidth(width());
    m_events->setWidth(width());
    m_markup->updateLayouts();
}

int CVideoPlayerTimelineScale::momentPosition() const
{
    return int(QTime(0, 0).secsTo(m_moment) * width() / Video::secondsPerDay);
}

void CVideoPlayerTimelineScale::setMoment(const QTime &moment)
{
    if (moment == m_moment)
        return;
    m_moment = moment;
    const int p = momentPosition();
    // Several seconds can share one pixel, so the marker moves and a repaint is asked for only
    // when the pixel changes.
    if (p == position)
        return;
    position = p;
    m_marker->setX(p - 1);
    update();
}

void CVideoPlayerTimelineScale::updateWidth(double value)
{
    setWidth(value);
    m_markup->setWidth(value);
    m_events->setWidth(value);
}

void CVideoPlayerTimelineScale::updateTimeline(int level)
{
    // Worked out again even for an unchanged moment, as the width may be new.
    position = momentPosition();
    m_marker->setX(position - 1);
    if (level != -1 && level != m_markup->level()) {
        m_markup->setLevel(level);
        m_markup->updateLayouts();
    }
    m_markup->update();
    m_events->updateTimeline();
}

void CVideoPlayerTimelineScale::setTimeline(const Video::TimelineDay &day)
{
    m_events->setTimeline(day);
    // A new day puts the moment back to midnight, so the current moment has to be set after the
    // timeline, not before it.
    m_moment = QTime(0, 0);
    position = 0;
    m_marker->setX(-1);
    updateTimeline(-1);
}

double CVideoPlayerTimelineScale::minute(double x) const
{
    // 100 * 14.4 is the 1440 minutes of a day: at width 800, x = 200 gives minute 360, or 6:00,
    // and minuteX turns 360 back into 200.
    return width() > 0 ? x / width() * 100 * 14.4 : 0;
}

double CVideoPlayerTimelineScale::minuteX(double minute) const
{
    return width() / 1440 * minute;
}

void CVideoPlayerTimelineScale::select(const QTime &moment)
{
    timeline->moveTo(moment);
}

void CVideoPlayerTimelineScale::eventsHoverBegin(double x, const QTime &moment)
{
    timeline->showPreview(x, moment);
    timeline->emitMouseContains();
}

void CVideoPlayerTimelineScale::eventsHoverMove(double x, const QTime &moment)
{
    timeline->movePreview(x, moment);
}

void CVideoPlayerTimelineScale::eventsHoverEnd()
{
    timeline->hidePreview();
}

QSGNode *CVideoPlayerTimelineScale::updatePaintNode(QSGNode *old, UpdatePaintNodeData *data)
{
    Q_UNUSED(data)
    return old ? old : new QSGNode;
}
