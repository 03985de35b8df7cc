/*
 * Moves and stretches one child, the scale, behind a clipping window. Dragging or scrolling
 * changes the scale's x, which is kept between 0 and minus the part that doesn't fit; zooming
 * changes its width and then its x. Data and moments go down to the scale, while hovers and chosen
 * moments come back up from it and go on to the panel. The scale's width has to be set before
 * minutes are turned into pixels, because the conversion reads it.
 */
#include "cvideoplayertimeline.h"

#include "cvideoplayercontrolpanel.h"
#include "cvideoplayertimelinescale.h"
#include "cvideoplayertimelinescalemarkup.h"

#include <QCursor>
#include <QMouseEvent>
#include <QSGNode>
#include <QWheelEvent>

#include <cmath>

CVideoPlayerTimeline::CVideoPlayerTimeline(QQuickItem *parent)
    : QQuickItem(parent)
    , panel(qobject_cast<CVideoPlayerControlPanel *>(parent))
{
    setHeight(25);
    setFlag(ItemHasContents);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setClip(true);
    m_scale = new CVideoPlayerTimelineScale(this);
    connect(this, &QQuickItem::widthChanged, this, &CVideoPlayerTimeline::onWidthChanged);
}

void CVideoPlayerTimeline::setTimeline(const Video::TimelineDay &day)
{
    m_scale->setTimeline(day);
}

void CVideoPlayerTimeline::setCurrentMoment(const QTime &moment)
{
    m_scale->setMoment(moment);
}

void CVideoPlayerTimeline::resetScale()
{
    resetTo(0);
}

void CVideoPlayerTimeline::onWidthChanged()
{
    resetTo(-1);
}

void CVideoPlayerTimeline::resetTo(int level)
{
    m_scale->setX(0);
    m_scale->updateWidth(width());
    m_scale->updateTimeline(level);
    m_scale->update();
}

void CVideoPlayerTimeline::setPreview(CVideoPreview *value)
{
    if (!value || value == m_preview)
        return;
    m_preview = value;
    emit previewChanged();
}

void CVideoPlayerTimeline::showPreview(double x, const QTime &moment)
{
    if (panel)
        panel->showPreview(x + m_scale->x(), moment);
}

void CVideoPlayerTimeline::movePreview(double x, const QTime &moment)
{
    if (panel)
        panel->movePreview(x + m_scale->x(), moment);
}

void CVideoPlayerTimeline::hidePreview()
{
    if (panel)
        panel->hidePreview();
}

void CVideoPlayerTimeline::moveTo(const QTime &moment)
{
    if (panel)
        panel->moveTo(moment);
}

void CVideoPlayerTimeline::scrollScale(double distance)
{
    // With a window of 800 and a scale of 2400 the limit is -1600, so a step of -200 from -1500
    // stops at -1600.
    const double least = -(m_scale->width() - width());
    double x = qMin(0.0, m_scale->x() + distance);
    if (x < least)
        x = least;
    m_scale->setX(x);
}

void CVideoPlayerTimeline::scalingScale(int step, int pointer)
{
    const double w = width();
    if (w <= 0)
        return;
    // The minute under the pointer is taken at the old width, and x is later chosen to put it back
    // there. In a window of 800 with the pointer at 400, minute 720 moves to 1400 when the scale
    // grows from 800 to 2800, so x becomes -1000.
    const double minute = m_scale->minute(pointer - m_scale->x());
    double s = m_scale->width() + step * w / 24;
    if (s < w)
        s = w;
    if (s > 24 * w)
        s = 24 * w;
    // The share of the day in view, in percent. In a window of 800, a scale of 2800 gives 28.6 and
    // level 0, and one of 4800 gives 16.7 and level 1.
    const double e = w / s * 100;
    const int level = e >= 24 ? 0 : e >= 12 ? 1 : e >= 6 ? 2 : 3;
    m_scale->updateWidth(s);
    double x = pointer - m_scale->minuteX(minute);
    if (x > 0)
        x = 0;
    else if (x < -(s - w))
        x = -(s - w);
    m_scale->setX(x);
    m_scale->updateTimeline(level);
}

void CVideoPlayerTimeline::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    pressed = true;
    lastX = std::floor(event->localPos().x() + 0.5);
}

void CVideoPlayerTimeline::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    const double x = std::floor(event->localPos().x() + 0.5);
    const double distance = x - lastX;
    if (distance == 0)
        return;
    lastX = x;
    scrollScale(distance);
}

void CVideoPlayerTimeline::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    pressed = false;
    lastX = 0;
}

void CVideoPlayerTimeline::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const QPoint angle = event->angleDelta();
    const bool horizontal = qAbs(angle.x()) > qAbs(angle.y());
    const int delta = horizontal ? angle.x() : angle.y();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The larger axis decides, ties counting as vertical. A vertical turn scrolls with Alt alone
    // and otherwise zooms; a horizontal one scrolls, except that with Ctrl alone it does nothing.
    if ((horizontal && modifiers != Qt::ControlModifier) || (!horizontal && modifiers == Qt::AltModifier))
        scrollScale(delta);
    else if (!horizontal)
        scalingScale(delta / 2, int(event->position().x()));
}

void CVideoPlayerTimeline::hoverEnterEvent(QHoverEvent *event)
{
    Q_UNUSED(event)
    setCursor(Qt::SizeHorCursor);
}

void CVideoPlayerTimeline::hoverLeaveEvent(QHoverEvent *event)
{
    Q_UNUSED(event)
    setCursor(Qt::ArrowCursor);
}

QSGNode *CVideoPlayerTimeline::updatePaintNode(QSGNode *old, UpdatePaintNodeData *data)
{
    // The item paints nothing itself, so one empty node is made on the first call and then reused.
    Q_UNUSED(data)
    return old ? old : new QSGNode;
}
