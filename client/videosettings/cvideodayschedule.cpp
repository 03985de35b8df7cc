/*
 * Manages one day's intervals as child items and turns mouse drags into new ones. A press creates
 * an interval, moves stretch its end, and the release hands it to onEdited(), which makes the
 * others give way; dragging a handle of an existing interval ends in the same method. Intervals
 * are closed ranges that start on a minute and end at second 59, so neighbours are one second
 * apart. The list of intervals is the shared state: fromJson() refills it, and records() reads it
 * back with the gaps filled in.
 */
#include "cvideodayschedule.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMouseEvent>
#include <QSGNode>

#include "cvideodayscheduleinterval.h"
#include "schedulepainting.h"
#include "scheduletimes.h"

namespace {

const int minimalMinutes = 5;

QString hhmmText(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm"));
}

QJsonObject entry(const QTime &begin, const QTime &end, int mode)
{
    QJsonObject object;
    object.insert(QStringLiteral("begin"), hhmmText(begin));
    object.insert(QStringLiteral("end"), hhmmText(end));
    object.insert(QStringLiteral("mode"), mode);
    return object;
}

// "mode" as an integer; missing, not a number or not integral gives 0.
int modeOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    return number == double(int(number)) ? int(number) : 0;
}

} // namespace

CVideoDaySchedule::CVideoDaySchedule(QQuickItem *parent)
    : QQuickItem(parent)
    , captionFont(scheduleFont(12, false))
    , hourFont(scheduleFont(6, true))
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setHeight(25);
    captionText = dayName(day);
    if (parent) {
        // Only the parent given here is watched, while onWidthChanged() reads whichever parent
        // item is current.
        connect(parent, &QQuickItem::widthChanged, this, &CVideoDaySchedule::onWidthChanged);
        onWidthChanged();
    }
    connect(this, &QQuickItem::widthChanged, this, [this] {
        // The intervals derive their position from the row width and must be placed again. Their
        // slot is protected and therefore called by name; if it is renamed, this string has to
        // follow, as the compiler will not notice.
        for (CVideoDayScheduleInterval *interval : qAsConst(items))
            QMetaObject::invokeMethod(interval, "onParentWidthChanged");
        update();
    });
}

QString CVideoDaySchedule::dayName(int day)
{
    switch (day) {
    case 0: return tr("Monday");
    case 1: return tr("Tuesday");
    case 2: return tr("Wednesday");
    case 3: return tr("Thursday");
    case 4: return tr("Friday");
    case 5: return tr("Saturday");
    case 6: return tr("Sunday");
    default: return QString();
    }
}

void CVideoDaySchedule::setMode(int mode)
{
    // The mode applies to intervals drawn from now on; existing ones keep theirs.
    if (mode == drawMode)
        return;
    drawMode = mode;
    emit modeChanged();
    update();
}

void CVideoDaySchedule::setDayOfWeek(int value)
{
    if (value == day)
        return;
    day = value;
    // Replaces a caption set earlier, so a custom caption has to be set after the day.
    captionText = dayName(day);
    update();
    emit dayOfWeekChanged();
}

void CVideoDaySchedule::setCaption(const QString &caption)
{
    if (caption == captionText)
        return;
    captionText = caption;
    update();
    emit captionChanged();
}

void CVideoDaySchedule::onWidthChanged()
{
    if (parentItem())
        setWidth(parentItem()->width() - 30);
}

CVideoDayScheduleInterval *CVideoDaySchedule::createInterval(int mode, const QTime &from, const QTime &to)
{
    // The row becomes both parent item and owner. The caller must still append the interval to
    // items, without which onEdited() and onNeedDelete() ignore it.
    auto *interval = new CVideoDayScheduleInterval(this);
    connect(interval, &CVideoDayScheduleInterval::selected, this, &CVideoDaySchedule::intervalSelected);
    connect(interval, &CVideoDayScheduleInterval::edited, this, &CVideoDaySchedule::onEdited);
    connect(interval, &CVideoDayScheduleInterval::needEdit, this, &CVideoDaySchedule::onNeedEdit);
    connect(interval, &CVideoDayScheduleInterval::needDelete, this, &CVideoDaySchedule::onNeedDelete);
    // A selection is broadcast to the row's intervals: the one that matches the pointer shows its
    // handles, the others hide theirs.
    connect(this, &CVideoDaySchedule::selectEvent, interval, &CVideoDayScheduleInterval::onSelected);
    interval->setMode(mode);
    interval->setFrom(from);
    interval->setTo(to);
    interval->onSelected(nullptr);
    return interval;
}

int CVideoDaySchedule::minuteAt(qreal x) const
{
    if (width() <= 0)
        return 0;
    // On a row 720 px wide, x 360 gives minute 720, which is 12:00. The right edge would give 1440
    // and is held at 1439; a pointer left of the row gives 0.
    return qBound(0, int(qRound(x) / width() * 1440), 1439);
}

void CVideoDaySchedule::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A second press during a drag must not replace the interval being drawn.
    if (drawing)
        return;
    // A press at minute 600 starts with 10:00 to 10:05:59. Near midnight the end is capped at
    // 23:59:59.
    const int m = minuteAt(event->localPos().x());
    CVideoDayScheduleInterval *interval =
        createInterval(drawMode, minuteTime(m), minuteTime(qMin(m + minimalMinutes, 1439), 59));
    interval->setSelected(true);
    items.append(interval);
    drawing = interval;
    emit intervalSelected(interval);
}

void CVideoDaySchedule::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!drawing)
        return;
    // The start stays where the press was, so dragging left of it only shrinks the interval to its
    // minimum. From 23:57 the minimum is capped at minute 1439.
    const int lowest = qMin(minuteOfDay(drawing->from()) + minimalMinutes, 1439);
    drawing->setTo(minuteTime(qMax(minuteAt(event->localPos().x()), lowest), 59));
}

void CVideoDaySchedule::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!drawing)
        return;
    CVideoDayScheduleInterval *drawn = drawing;
    drawn->setSelected(false);
    drawing = nullptr;
    // Overlaps are allowed while drawing and resolved only here. The interval has been in items
    // since the press, as onEdited() requires.
    onEdited(drawn);
}

void CVideoDaySchedule::onNeedEdit(double dx, double dy, CVideoDayScheduleInterval *ptr)
{
    // The interval reports a point in its own coordinates, while listeners get it in the row's:
    // (12, 5) in an interval at x 300 becomes (312, 5). Without an interval the point passes
    // unchanged.
    const QPointF point = ptr ? ptr->mapToItem(this, QPointF(dx, dy)) : QPointF(dx, dy);
    emit needEdit(point.x(), point.y(), ptr);
}

void CVideoDaySchedule::onNeedDelete(CVideoDayScheduleInterval *ptr)
{
    // Leaving the list first makes a repeated request for the same interval do nothing.
    if (!items.removeOne(ptr))
        return;
    if (drawing == ptr)
        drawing = nullptr;
    ptr->setVisible(false);
    // The request may come from a signal of this very interval, so it has to outlive the call;
    // hiding it removes it from view at once.
    ptr->deleteLater();
}

// The edited interval wins: every other interval of the row gives way, is cut,
// split around it or removed.
void CVideoDaySchedule::onEdited(CVideoDayScheduleInterval *e)
{
    if (!e || !items.contains(e))
        return;
    // Changes to the list are collected and applied after the loop, which must not alter the list
    // it walks.
    QList<CVideoDayScheduleInterval *> added;
    QList<CVideoDayScheduleInterval *> removed;
    for (CVideoDayScheduleInterval *o : qAsConst(items)) {
        if (o == e)
            continue;
        // No shared second: 08:00 to 09:59:59 and 10:00 to 11:59:59 leave each other alone.
        if (e->to() < o->from() || o->to() < e->from())
            continue;
        if (o->from() < e->from() && e->to() < o->to()) {
            // With 10:00 to 11:59:59 edited inside 08:00 to 17:59:59, the new part is 12:00 to
            // 17:59:59 and the old one shrinks to 08:00 to 09:59:59. The new part has to be made
            // first, while the old end is still there to read.
            added.append(createInterval(o->mode(), e->to().addSecs(1), o->to()));
            o->setTo(e->from().addSecs(-1));
        } else if (o->from() >= e->from() && o->to() <= e->to()) {
            removed.append(o);
        } else {
            // Only one end overlaps here. If the edited interval starts at 09:30, one of 08:00 to
            // 09:59:59 now ends at 09:29:59. The one second steps cannot wrap past midnight, since
            // the other interval reaches beyond the edited one on that side.
            if (o->from() < e->from() && o->to() >= e->from())
                o->setTo(e->from().addSecs(-1));
            if (e->to() >= o->from() && e->to() < o->to())
                o->setFrom(e->to().addSecs(1));
        }
    }
    for (CVideoDayScheduleInterval *o : qAsConst(removed))
        onNeedDelete(o);
    items.append(added);
}

void CVideoDaySchedule::clear()
{
    // The interval being drawn is in the list too, so the pointer would dangle after the deletion.
    drawing = nullptr;
    const QList<CVideoDayScheduleInterval *> all = items;
    items.clear();
    for (CVideoDayScheduleInterval *interval : all) {
        interval->setVisible(false);
        interval->deleteLater();
    }
}

// Entries whose "begin" or "end" is no "hh:mm" time, or whose start lies after
// its end, cannot be placed on the row and are skipped.
void CVideoDaySchedule::fromJson(const QString &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return;
    // Comes after the parse check, so text that is not a JSON array leaves the current intervals
    // in place.
    clear();
    const QJsonArray array = document.array();
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        const int mode = modeOf(object.value(QStringLiteral("mode")));
        // Such stretches get no interval; they are simply gaps, which records() writes out again.
        if (mode == NoRecording)
            continue;
        const QTime begin = readScheduleTime(object.value(QStringLiteral("begin")).toString(), false);
        const QTime end = readScheduleTime(object.value(QStringLiteral("end")).toString(), true);
        if (!begin.isValid() || !end.isValid() || begin > end)
            continue;
        // The end minute belongs to the interval: "09:59" ends at 09:59:59.
        items.append(createInterval(mode, begin, QTime(end.hour(), end.minute(), 59)));
    }
    update();
}

QString CVideoDaySchedule::toJson() const
{
    return QString::fromUtf8(QJsonDocument(records()).toJson(QJsonDocument::Indented));
}

QJsonArray CVideoDaySchedule::records() const
{
    // By start; of several intervals with one start the last in the list.
    QMap<QTime, CVideoDayScheduleInterval *> ordered;
    for (CVideoDayScheduleInterval *interval : items)
        ordered.insert(interval->from(), interval);
    const int endOfDay = 24 * 3600;
    QJsonArray array;
    // The first second of the day not yet covered. With one interval of 08:00 to 17:59:59 the
    // result is 00:00 to 08:00 in mode 0, 08:00 to 17:59 in its own mode, and 18:00 to 23:59 in
    // mode 0.
    int cursor = 0;
    for (CVideoDayScheduleInterval *interval : qAsConst(ordered)) {
        const int start = interval->from().msecsSinceStartOfDay() / 1000;
        if (cursor < start)
            array.append(entry(QTime::fromMSecsSinceStartOfDay(cursor * 1000), interval->from(), 0));
        array.append(entry(interval->from(), interval->to(), interval->mode()));
        cursor = interval->to().msecsSinceStartOfDay() / 1000 + 1;
    }
    // An interval up to 23:59:59 moves the cursor to 86400 and adds no tail. An empty row gives a
    // single entry, 00:00 to 23:59 in mode 0.
    if (cursor < endOfDay - 1)
        array.append(entry(QTime::fromMSecsSinceStartOfDay(cursor * 1000), QTime(23, 59), 0));
    return array;
}

QSGNode *CVideoDaySchedule::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    delete oldNode;
    auto *root = new QSGNode;
    const QColor line("#E0E0E0");
    appendRectangle(root, QRectF(0, 0, width(), height()), line);
    // The caption lies above the item and the hour scale below it, both outside its bounds, so the
    // layout around the row has to leave room for them.
    appendText(root, window(), captionText, captionFont, QColor("#808080"), QPointF(0, -16));
    const qreal step = width() / 24;
    for (int hour = 0; hour < 24; ++hour) {
        const qreal x = hour * step;
        appendRectangle(root, QRectF(x, height() + 2, 1, 4), line);
        appendRectangle(root, QRectF(x + step / 2, height() + 2, 1, 2), line);
        appendText(root, window(), QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')), hourFont,
            QColor("#999999"), QPointF(x, height() + 6));
    }
    return root;
}
