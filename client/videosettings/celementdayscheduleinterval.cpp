/*
 * Places an interval on its day row from its two times and turns drags of its handles back into
 * times. A changed time or row width recalculates position and size, and a changed size puts the
 * handles on the two ends. A drag runs the other way: the minute under the moved handle is limited
 * against the opposite end and given to the setter, which lays the block out again.
 */
#include "celementdayscheduleinterval.h"

#include <QMouseEvent>
#include <QSGSimpleRectNode>

#include "celementsreferencepoint.h"
#include "scheduletimes.h"

namespace {

const qreal captionWidth = 30;
const qreal top = 16;
const qreal handleSize = 5;

} // namespace

CElementDayScheduleInterval::CElementDayScheduleInterval(QQuickItem *parent)
    : QQuickItem(parent)
    , startPoint(new CElementsReferencePoint(this))
    , endPoint(new CElementsReferencePoint(this))
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    for (CElementsReferencePoint *point : { startPoint, endPoint }) {
        point->setSize(QSizeF(handleSize, handleSize));
        point->setColor(QColor("#606060"));
        point->setVisible(false);
    }
    connect(startPoint, &CElementsReferencePoint::moved, this, &CElementDayScheduleInterval::onStartPointMoved);
    connect(endPoint, &CElementsReferencePoint::moved, this, &CElementDayScheduleInterval::onEndPointMoved);
    connect(this, &QQuickItem::widthChanged, this, &CElementDayScheduleInterval::onGeometryChanged);
    connect(this, &QQuickItem::heightChanged, this, &CElementDayScheduleInterval::onGeometryChanged);
    if (parent)
        connect(parent, &QQuickItem::widthChanged, this, &CElementDayScheduleInterval::onParentWidthChanged);
    // The row may already have its final width, so the first layout cannot wait for its signal.
    onParentWidthChanged();
}

void CElementDayScheduleInterval::setFrom(const QTime &time)
{
    if (time == start)
        return;
    start = time;
    // The layout comes before the signal, so receivers already find the block in its new place.
    onParentWidthChanged();
    emit fromChanged();
}

void CElementDayScheduleInterval::setTo(const QTime &time)
{
    if (time == end)
        return;
    end = time;
    onParentWidthChanged();
    emit toChanged();
}

qreal CElementDayScheduleInterval::scale() const
{
    // Pixels per minute: a row 750 wide gives 720 / 1440 = 0.5.
    return parentItem() ? (parentItem()->width() - captionWidth) / 1440.0 : 0;
}

void CElementDayScheduleInterval::onParentWidthChanged()
{
    const qreal s = scale();
    const int from = qMax(0, minuteOfDay(start));
    const int to = qMax(0, minuteOfDay(end));
    // At 0.5 pixels per minute, 08:00 to 10:00 starts at x = 30 + 480 * 0.5 = 270 and is 60 wide.
    setPosition(QPointF(captionWidth + from * s, top));
    setSize(QSizeF(qMax<qreal>(0, (to - from) * s), parentItem() ? parentItem()->height() - top : 0));
    update();
}

void CElementDayScheduleInterval::onGeometryChanged()
{
    const qreal y = (height() - handleSize) / 2;
    // The handles are shifted by half their size so that their centres lie on the edges;
    // minuteUnder() adds the same half back.
    startPoint->setPosition(QPointF(-handleSize / 2, y));
    endPoint->setPosition(QPointF(width() - handleSize / 2, y));
}

void CElementDayScheduleInterval::onSelected(CElementDayScheduleInterval *ptr)
{
    onFocusChanged(ptr == this);
}

void CElementDayScheduleInterval::onFocusChanged(bool value)
{
    onGeometryChanged();
    startPoint->setVisible(value);
    endPoint->setVisible(value);
}

// The minute under a handle's centre (which has followed the pointer); below
// the time area -1, beyond it 1440 or more.
int CElementDayScheduleInterval::minuteUnder(const CElementsReferencePoint *point) const
{
    const qreal area = parentItem() ? parentItem()->width() - captionWidth : 0;
    const qreal edge = x() + point->x() + handleSize / 2 - captionWidth;
    if (edge < 0)
        return -1;
    return int(edge / area * 1440);
}

// A handle never carries the start past the end or the end past the start:
// the interval keeps at least five minutes.
void CElementDayScheduleInterval::onStartPointMoved(double dx, double)
{
    // Without horizontal movement no time changes. The scale test also keeps minuteUnder() from
    // dividing by an area of zero width.
    if (qFuzzyIsNull(dx) || scale() <= 0)
        return;
    bool held = false;
    setFrom(minuteTime(draggedStartMinute(minuteUnder(startPoint), minuteOfDay(end), &held)));
    // A drag stopped by the limit can leave the time as it was; the setter then returns early, and
    // the handle would stay where the pointer took it.
    if (held)
        onGeometryChanged();
}

void CElementDayScheduleInterval::onEndPointMoved(double dx, double)
{
    if (qFuzzyIsNull(dx) || scale() <= 0)
        return;
    bool held = false;
    setTo(minuteTime(draggedEndMinute(minuteUnder(endPoint), minuteOfDay(start), &held)));
    if (held)
        onGeometryChanged();
}

void CElementDayScheduleInterval::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // The handles do not change here but in onSelected(), so that the whole row answers to one
    // choice.
    emit selected(this);
}

QSGNode *CElementDayScheduleInterval::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGSimpleRectNode *>(oldNode);
    // The node of the previous repaint is reused; the cast above holds because this method returns
    // no other node type.
    if (!node)
        node = new QSGSimpleRectNode;
    node->setRect(QRectF(0, 0, width(), height()));
    node->setColor(QColor("#A06BC57F"));
    return node;
}
