/*
 * Draws the row of one day with its hour scale and creates, loads and saves the intervals lying on
 * it. A press creates an interval, the moves that follow stretch its end and the release lets go
 * of it; the pointer drawing marks the one in progress. The list of items keeps the order of
 * creation, which also decides who gives way when overlapping intervals are written as JSON.
 * Loading JSON replaces the whole list.
 */
#include "celementdayschedule.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QSGNode>

#include "celementdayscheduleinterval.h"
#include "schedulepainting.h"
#include "scheduletimes.h"

namespace {

// The interval's own source file repeats this width to place the block, so both have to change
// together.
const qreal captionWidth = 30;
const int minimalMinutes = 5;

QString endText(const QTime &time)
{
    // A QTime cannot hold 24:00, so 23:59 stands for the end of the day and is written as 24:00.
    const QString text = time.toString(QStringLiteral("hh:mm"));
    return text == QLatin1String("23:59") ? QStringLiteral("24:00") : text;
}

} // namespace

CElementDaySchedule::CElementDaySchedule(const QString &caption, QQuickItem *parent)
    : QQuickItem(parent)
    , captionText(caption)
    , captionFont(scheduleFont(12, false))
    , hourFont(scheduleFont(6, true))
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    connect(this, &QQuickItem::widthChanged, this, &QQuickItem::update);
    connect(this, &QQuickItem::heightChanged, this, &QQuickItem::update);
}

// Turns a horizontal position into a minute of the day. In a row 750 wide the time area has 720
// pixels, so x = 390 gives 360 / 720 * 1440 = 720, which is noon. Positions left of the area count
// as minute 0, those beyond its right end as 1439.
int CElementDaySchedule::minuteAt(qreal x) const
{
    const qreal area = width() - captionWidth;
    if (area <= 0)
        return 0;
    const qreal offset = qRound(x) - captionWidth;
    if (offset < 0)
        return 0;
    return qMin(int(offset / area * 1440), 1439);
}

CElementDayScheduleInterval *CElementDaySchedule::createInterval(const QTime &from, const QTime &to)
{
    auto *interval = new CElementDayScheduleInterval(this);
    // A selection travels up through the row's intervalSelected; selectEvent brings the choice
    // back to every interval, and each compares the pointer with itself to show or hide its
    // handles.
    connect(interval, &CElementDayScheduleInterval::selected, this, &CElementDaySchedule::intervalSelected);
    connect(this, &CElementDaySchedule::selectEvent, interval, &CElementDayScheduleInterval::onSelected);
    interval->setFrom(from);
    interval->setTo(to);
    items.append(interval);
    return interval;
}

void CElementDaySchedule::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (drawing)
        return;
    const int m = minuteAt(event->localPos().x());
    // Close to midnight the first length shrinks: a press at minute 1437 spans 1437 to 1439.
    drawing = createInterval(minuteTime(m), minuteTime(qMin(m + minimalMinutes, 1439)));
    emit settingsChanged();
}

void CElementDaySchedule::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!drawing)
        return;
    // The start stays where the press put it, so a pointer left of it gives the shortest length
    // and not a reversed interval.
    const int lowest = qMin(minuteOfDay(drawing->from()) + minimalMinutes, 1439);
    drawing->setTo(minuteTime(qMax(minuteAt(event->localPos().x()), lowest)));
    emit settingsChanged();
}

void CElementDaySchedule::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    drawing = nullptr;
}

QString CElementDaySchedule::settings() const
{
    return QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Indented));
}

void CElementDaySchedule::setSettings(const QString &settings)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(settings.toUtf8(), &error);
    // Text that is not a JSON array leaves the present intervals untouched.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return;
    fromJson(document.array());
}

// Elements whose "begin" or "end" is no "hh:mm" time, or whose begin lies
// after its end, cannot be placed on the row and are skipped.
void CElementDaySchedule::fromJson(const QJsonArray &array)
{
    // The interval being drawn is among those deleted below; a later move must not reach it
    // through this pointer.
    drawing = nullptr;
    const QList<CElementDayScheduleInterval *> old = items;
    items.clear();
    for (CElementDayScheduleInterval *interval : old) {
        // Deletion waits for the event loop, so the old intervals are hidden to disappear at once.
        interval->setVisible(false);
        interval->deleteLater();
    }
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        const QTime begin = readScheduleTime(object.value(QStringLiteral("begin")).toString(), false);
        const QTime end = readScheduleTime(object.value(QStringLiteral("end")).toString(), true);
        if (!begin.isValid() || !end.isValid() || begin > end)
            continue;
        createInterval(begin, end);
    }
    emit settingsChanged();
}

// Overlaps give way to the entries written before them: cut at their start,
// started at their end, or dropped when they lie inside one.
QJsonArray CElementDaySchedule::toJson() const
{
    QJsonArray array;
    // Holds the stretches after trimming, so that a later interval is compared with what was
    // really written.
    QList<QPair<QTime, QTime>> written;
    for (const CElementDayScheduleInterval *interval : items) {
        QTime begin = interval->from();
        QTime end = interval->to();
        bool dropped = false;
        for (const QPair<QTime, QTime> &entry : qAsConst(written)) {
            const QTime &b = entry.first;
            const QTime &e = entry.second;
            // With 08:00-12:00 already written, 07:00-09:00 is cut to 07:00-08:00, 09:00-10:00 is
            // dropped and 11:00-13:00 becomes 12:00-13:00.
            if (begin < b && b < end && end <= e) {
                end = b;
            } else if (begin > b && end < e) {
                dropped = true;
                break;
            } else if (b < begin && begin <= e && end > e) {
                begin = e;
            }
        }
        if (dropped)
            continue;
        written.append({ begin, end });
        QJsonObject object;
        object.insert(QStringLiteral("begin"), begin.toString(QStringLiteral("hh:mm")));
        object.insert(QStringLiteral("end"), endText(end));
        array.append(object);
    }
    return array;
}

QSGNode *CElementDaySchedule::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    // Each repaint builds the tree anew, so nothing has to be matched with the nodes of the
    // previous one.
    delete oldNode;
    auto *root = new QSGNode;
    const QColor grey("#C0C0C0");
    appendText(root, window(), captionText, captionFont, QColor("#808080"), QPointF(0, 13));
    const QRectF area(captionWidth, 15, qMax<qreal>(0, width() - captionWidth), qMax<qreal>(0, height() - 15));
    appendRectangle(root, area, QColor("#A0C0C0C0"));
    appendRectangle(root, QRectF(area.left(), area.top(), area.width(), 2), grey);
    appendRectangle(root, QRectF(area.left(), area.bottom() - 2, area.width(), 2), grey);
    appendRectangle(root, QRectF(area.left(), area.top(), 2, area.height()), grey);
    appendRectangle(root, QRectF(area.right() - 2, area.top(), 2, area.height()), grey);
    const qreal s = area.width() / 1440;
    for (int m = 0; m < 1440; m += 15) {
        const qreal x = captionWidth + m * s;
        // The ticks share their lower end at y = 14 and are 6 pixels long on the hour, 4 on the
        // half hour and 2 on the other quarters.
        const qreal from = m % 60 == 0 ? 8 : (m % 30 == 0 ? 10 : 12);
        appendRectangle(root, QRectF(x, from, 1, 14 - from), grey);
        if (m % 60 == 0)
            appendText(root, window(), QStringLiteral("%1").arg(m / 60, 2, 10, QLatin1Char('0')), hourFont, grey,
                QPointF(x, 0));
    }
    return root;
}
