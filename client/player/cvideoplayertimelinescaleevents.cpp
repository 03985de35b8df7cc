/*
 * Folds a day of one-second flags into one interval per pixel, draws runs of equal colour as bars
 * and turns pointer positions back into times of day for the owning scale. setTimeline just stores
 * the day; updateTimeline folds it at the current width and schedules the repaint, so it has to
 * follow a change of day or width. Painting reads the folded copy, while hovering and clicking
 * compute from the width and ignore the recorded flags.
 */
#include "cvideoplayertimelinescaleevents.h"

#include "cvideoplayertimelinescale.h"
#include "playerlog.h"

#include <QCursor>
#include <QMouseEvent>
#include <QSGSimpleRectNode>

#include <cmath>

namespace {

enum Kind { NoBar, Archive, Event1, Event3, Event2 };

// The first match wins: flag 2 outranks 3, 3 outranks 1, and plain archive shows where no event
// flag is set. A pixel with flags 0, 1 and 3 is therefore Event3.
Kind kindOf(const Video::TimelineInterval &pixel)
{
    if (pixel.flags[2])
        return Event2;
    if (pixel.flags[3])
        return Event3;
    if (pixel.flags[1])
        return Event1;
    if (pixel.flags[0])
        return Archive;
    return NoBar;
}

QColor colorOf(Kind kind)
{
    switch (kind) {
    case Event2:
        return QColor(QStringLiteral("#D32F2E"));
    case Event3:
        return QColor(QStringLiteral("#F57C01"));
    case Event1:
        return QColor(QStringLiteral("#FAC02E"));
    case Archive:
        return QColor(255, 255, 255, 170);
    case NoBar:
        break;
    }
    return QColor();
}

double roundedX(double x)
{
    // Halves go up on both sides of zero: 2.5 gives 3 and -0.5 gives 0.
    return std::floor(x + 0.5);
}

} // namespace

CVideoPlayerTimelineScaleEvents::CVideoPlayerTimelineScaleEvents(CVideoPlayerTimelineScale *owner)
    : QQuickItem(owner)
    , scale(owner)
    , timeline(Video::secondsPerDay)
{
    setFlag(ItemHasContents);
    setPosition(QPointF(0, 15));
    setHeight(8);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void CVideoPlayerTimelineScaleEvents::setTimeline(const Video::TimelineDay &day)
{
    timeline = day;
}

Video::TimelineDay CVideoPlayerTimelineScaleEvents::fold(const Video::TimelineDay &day, double width)
{
    Video::TimelineDay pixels;
    if (width <= 0)
        return pixels;
    const int n = int(width);
    pixels.resize(n);
    Video::TimelineInterval *out = pixels.data();
    const int seconds = qMin(day.size(), Video::secondsPerDay);
    for (int i = 0; i < seconds; ++i) {
        const Video::TimelineInterval &second = day[i];
        // A second without flag 0 is dropped whole, so its event flags do not reach the pixel.
        if (!second.flags[0])
            continue;
        const int p = int(double(i) / Video::secondsPerDay * width);
        // A fractional width gets here: 100.5 makes 100 pixels, yet the last seconds of the day
        // map to 100 and are left out.
        if (p < 0 || p >= n)
            continue;
        out[p].flags[0] = 1;
        for (int f = 1; f < 4; ++f) {
            if (second.flags[f])
                out[p].flags[f] = 1;
        }
    }
    return pixels;
}

QVector<CVideoPlayerTimelineScaleEvents::Run> CVideoPlayerTimelineScaleEvents::runs(const Video::TimelineDay &pixels)
{
    QVector<Run> result;
    Kind open = NoBar;
    for (int p = 0; p < pixels.size(); ++p) {
        const Kind kind = kindOf(pixels[p]);
        if (kind != NoBar && kind == open) {
            ++result.last().width;
            continue;
        }
        // Storing NoBar too closes the run at a gap: Archive, Archive, NoBar, Archive gives a run
        // of 2 at 0 and a run of 1 at 3.
        open = kind;
        if (kind != NoBar)
            result.append({ p, 1, colorOf(kind) });
    }
    return result;
}

void CVideoPlayerTimelineScaleEvents::updateTimeline()
{
    pixelTimeline = fold(timeline, width());
    update();
}

QTime CVideoPlayerTimelineScaleEvents::hoverMoment(double x) const
{
    // At a width of 720 a minute is half a pixel, so x = 361 gives 43320 seconds, 12:02:00. A
    // width of zero gives midnight.
    const double perMinute = width() / 1440;
    return QTime(0, 0).addSecs(perMinute > 0 ? int(60 * x / perMinute) : 0);
}

void CVideoPlayerTimelineScaleEvents::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    pressed = true;
}

void CVideoPlayerTimelineScaleEvents::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts as a click only after a press on this item.
    if (!pressed)
        return;
    pressed = false;
    const double perSecond = width() / Video::secondsPerDay;
    const double x = roundedX(event->localPos().x());
    const QTime moment = QTime(0, 0).addSecs(perSecond > 0 ? int(x / perSecond) : 0);
    qCDebug(lcPlayer).noquote() << "SELECT ARCHIVE FROM " << moment.toString(QStringLiteral("hh:mm:ss"));
    scale->select(moment);
}

void CVideoPlayerTimelineScaleEvents::hoverEnterEvent(QHoverEvent *event)
{
    hovering = true;
    setCursor(Qt::PointingHandCursor);
    const double x = roundedX(event->posF().x());
    scale->eventsHoverBegin(x, hoverMoment(x));
}

void CVideoPlayerTimelineScaleEvents::hoverMoveEvent(QHoverEvent *event)
{
    if (!hovering)
        return;
    const double x = roundedX(event->posF().x());
    scale->eventsHoverMove(x, hoverMoment(x));
}

void CVideoPlayerTimelineScaleEvents::hoverLeaveEvent(QHoverEvent *event)
{
    Q_UNUSED(event)
    hovering = false;
    setCursor(Qt::ArrowCursor);
    scale->eventsHoverEnd();
}

QSGNode *CVideoPlayerTimelineScaleEvents::updatePaintNode(QSGNode *old, UpdatePaintNodeData *data)
{
    Q_UNUSED(data)
    delete old;
    auto *root = new QSGNode;
    // The faint track spans the full width and is added first, so the bars are drawn over it.
    root->appendChildNode(new QSGSimpleRectNode(QRectF(0, 2, width(), 4), QColor(255, 255, 255, 60)));
    for (const Run &run : runs(pixelTimeline))
        root->appendChildNode(new QSGSimpleRectNode(QRectF(run.x, 2, run.width, 4), run.color));
    return root;
}
