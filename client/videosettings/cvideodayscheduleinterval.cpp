/*
 * Keeps an interval's start and end time and derives its geometry from them and from the size of
 * the parent row. Each change of a time updates its label, then the block, then the handles and
 * labels on its edges. Dragging a handle runs the other way: its position is turned into a minute
 * and set as the new time. The item neither selects nor deletes itself, nor does it settle
 * overlaps; it signals the row, and a selection comes back through onSelected().
 */
#include "cvideodayscheduleinterval.h"

#include <QMouseEvent>
#include <QSGSimpleRectNode>
#include <QtMath>

#include "celementsreferencepoint.h"
#include "cvideodayreferencedescriptor.h"
#include "scheduletimes.h"
#include "videosettingslog.h"

namespace {

const qreal handleSize = 10;

int hhmm(const QTime &time)
{
    // 08:05 becomes 805. An invalid time gives 0, the same as midnight.
    return time.isValid() ? time.hour() * 100 + time.minute() : 0;
}

} // namespace

CVideoDayScheduleInterval::CVideoDayScheduleInterval(QQuickItem *parent)
    : QQuickItem(parent)
    , startDescriptor(new CVideoDayReferenceDescriptor(this))
    , endDescriptor(new CVideoDayReferenceDescriptor(this))
    , startPoint(new CElementsReferencePoint(this))
    , endPoint(new CElementsReferencePoint(this))
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    for (CVideoDayReferenceDescriptor *label : { startDescriptor, endDescriptor })
        label->setVisible(false);
    for (CElementsReferencePoint *point : { startPoint, endPoint }) {
        point->setSize(QSizeF(handleSize, handleSize));
        point->setColor(QColor("#999999"));
        point->setBorderColor(QColor("#FFFFFF"));
        point->setRadius(5);
        point->setVisible(false);
    }
    connect(startPoint, &CElementsReferencePoint::moved, this, &CVideoDayScheduleInterval::onStartPointMoved);
    connect(endPoint, &CElementsReferencePoint::moved, this, &CVideoDayScheduleInterval::onEndPointMoved);
    connect(startPoint, &CElementsReferencePoint::pressedChanged, this,
        &CVideoDayScheduleInterval::onStartPointPressedChanged);
    connect(endPoint, &CElementsReferencePoint::pressedChanged, this,
        &CVideoDayScheduleInterval::onEndPointPressedChanged);
    // Handles and labels are placed relative to the block's size, so they follow whenever it
    // changes.
    connect(this, &QQuickItem::widthChanged, this, &CVideoDayScheduleInterval::onGeometryChanged);
    connect(this, &QQuickItem::heightChanged, this, &CVideoDayScheduleInterval::onGeometryChanged);
    // Setting the initial time again returns early in setFrom(), so the label needs its text here.
    startDescriptor->setText(start.toString(QStringLiteral("hh:mm")));
    endDescriptor->setText(end.toString(QStringLiteral("hh:mm")));
    onGeometryChanged();
}

void CVideoDayScheduleInterval::setMode(int mode)
{
    if (mode == scheduleMode)
        return;
    scheduleMode = mode;
    emit modeChanged();
    update();
}

void CVideoDayScheduleInterval::setFrom(const QTime &time)
{
    if (time == start)
        return;
    start = time;
    startDescriptor->setText(start.toString(QStringLiteral("hh:mm")));
    // Recomputes the geometry before the signal, so that listeners see the block in its new place.
    onParentWidthChanged();
    emit fromChanged();
}

void CVideoDayScheduleInterval::setTo(const QTime &time)
{
    // The end is forced to second 59, making its minute part of the interval; the row's overlap
    // rules count on that.
    const QTime value = time.isValid() ? QTime(time.hour(), time.minute(), 59) : QTime();
    if (value == end)
        return;
    end = value;
    endDescriptor->setText(end.toString(QStringLiteral("hh:mm")));
    onParentWidthChanged();
    emit toChanged();
}

int CVideoDayScheduleInterval::fromInt() const
{
    return hhmm(start);
}

// An hhmm value that is no time of day (hours above 23, minutes above 59)
// leaves the time as it is.
void CVideoDayScheduleInterval::setFromInt(int value)
{
    if (value == fromInt())
        return;
    // 930 splits into 9 and 30, while 960 would need minute 60 and is refused.
    const QTime time(value / 100, value % 100, 0);
    if (time.isValid())
        setFrom(time);
}

int CVideoDayScheduleInterval::toInt() const
{
    return hhmm(end);
}

void CVideoDayScheduleInterval::setToInt(int value)
{
    if (value == toInt())
        return;
    const QTime time(value / 100, value % 100, 59);
    if (time.isValid())
        setTo(time);
}

void CVideoDayScheduleInterval::deleteThis()
{
    // Only a request: the row takes the interval off its list and deletes it later.
    emit needDelete(this);
}

void CVideoDayScheduleInterval::setSelected(bool on)
{
    // Lifts the block above its neighbours. onFocusChanged() sets the same z value, so the later
    // call of the two decides.
    setZ(on ? 999 : 0);
    onGeometryChanged();
    startDescriptor->setVisible(on);
    endDescriptor->setVisible(on);
}

void CVideoDayScheduleInterval::onSelected(CVideoDayScheduleInterval *ptr)
{
    onFocusChanged(ptr == this);
}

void CVideoDayScheduleInterval::onFocusChanged(bool value)
{
    setZ(value ? 999 : 0);
    onGeometryChanged();
    // Selection shows the handles, not the labels; those appear while drawing or while a handle is
    // pressed.
    startPoint->setVisible(value);
    endPoint->setVisible(value);
}

qreal CVideoDayScheduleInterval::rowWidth() const
{
    // Without a parent the width is 0, which collapses the block and makes the drag slots return
    // early.
    return parentItem() ? parentItem()->width() : 0;
}

qreal CVideoDayScheduleInterval::rowHeight() const
{
    return parentItem() ? parentItem()->height() : 0;
}

void CVideoDayScheduleInterval::onParentWidthChanged()
{
    // Pixels per minute. On a row 720 px wide it is 0.5, so 08:00 to 09:59 gives x 240 and width
    // 59.5.
    const qreal k = rowWidth() / 1440.0;
    // Keeps a negative minute from placing the block left of the row.
    const int startMinute = qMax(0, minuteOfDay(start));
    const int endMinute = qMax(0, minuteOfDay(end));
    setX(k * startMinute);
    setY(0);
    setWidth(k * (endMinute - startMinute));
    setHeight(rowHeight());
    qCDebug(lcVideoSettings).noquote() << "CVideoDayScheduleInterval::onParentWidthChanged()" << x() << y()
                                       << width() << height();
    update();
}

void CVideoDayScheduleInterval::onGeometryChanged()
{
    const qreal top = (height() - handleSize) / 2;
    // Half the handle size to the left puts the handle's centre on the edge; in a row 25 px high
    // its top is at 7.5.
    startPoint->setPosition(QPointF(-handleSize / 2, top));
    endPoint->setPosition(QPointF(width() - handleSize / 2, top));
    startDescriptor->setPosition(QPointF(-20, -15));
    endDescriptor->setPosition(QPointF(width() - 20, -15));
}

// The handles follow the pointer by themselves; the minute under a handle is
// taken from where its centre now stands, so slow drags add up. The start
// stays five minutes before the end and the end five minutes after the start.
void CVideoDayScheduleInterval::onStartPointMoved(double dx, double)
{
    if (qFuzzyIsNull(dx) || rowWidth() <= 0)
        return;
    // The handle's centre in row coordinates. With the block at x 240 and the handle dragged to
    // 25, the edge is 270; on a 720 px row that is minute 540, or 09:00.
    const qreal edge = x() + startPoint->x() + handleSize / 2;
    bool held = false;
    setFrom(minuteTime(draggedStartMinute(int(edge / rowWidth() * 1440), minuteOfDay(end), &held)));
    // At the limit the time may not change, in which case setFrom() moves nothing; the handle is
    // put back on the edge here.
    if (held)
        onGeometryChanged();
}

void CVideoDayScheduleInterval::onEndPointMoved(double dx, double)
{
    if (qFuzzyIsNull(dx) || rowWidth() <= 0)
        return;
    const qreal edge = x() + endPoint->x() + handleSize / 2;
    bool held = false;
    // Only the end moves. As long as the minute stays the same, setTo() returns early and the
    // handle keeps its small offset.
    setTo(minuteTime(draggedEndMinute(int(edge / rowWidth() * 1440), minuteOfDay(start), &held), 59));
    if (held)
        onGeometryChanged();
}

void CVideoDayScheduleInterval::onStartPointPressedChanged()
{
    startDescriptor->setVisible(startPoint->isPressed());
    // Release puts the handle exactly on the edge and only then reports the edit, so the row
    // resolves overlaps once per drag and not at every step.
    if (!startPoint->isPressed()) {
        onGeometryChanged();
        emit edited(this);
    }
}

void CVideoDayScheduleInterval::onEndPointPressedChanged()
{
    endDescriptor->setVisible(endPoint->isPressed());
    if (!endPoint->isPressed()) {
        onGeometryChanged();
        emit edited(this);
    }
}

void CVideoDayScheduleInterval::mousePressEvent(QMouseEvent *event)
{
    // Accepting keeps the press from reaching the row below, which would start drawing a new
    // interval.
    event->accept();
    emit selected(this);
}

void CVideoDayScheduleInterval::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit needEdit(qRound(event->localPos().x()), qRound(event->localPos().y()), this);
}

QSGNode *CVideoDayScheduleInterval::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGSimpleRectNode *>(oldNode);
    // The node is kept between repaints, as only its rectangle and colour change.
    if (!node)
        node = new QSGSimpleRectNode;
    // An end before the start gives a negative width, which is drawn as nothing.
    node->setRect(QRectF(0, 0, qMax<qreal>(0, width()), height()));
    node->setColor(scheduleModeColor(scheduleMode));
    return node;
}
