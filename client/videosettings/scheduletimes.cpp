/*
 * Converts between times, minutes of the day and text, and limits handle drags so that an interval
 * keeps its minimum length where the day has room for it.
 */
#include "scheduletimes.h"

QColor scheduleModeColor(int mode)
{
    switch (mode) {
    case Writing: return QColor("#298044");
    case OnDetector: return QColor("#FEE83F");
    case OnMove: return QColor("#FE773F");
    case OnAlarm: return QColor("#E31F25");
    default: return QColor("#E0E0E0");
    }
}

int minuteOfDay(const QTime &time)
{
    return time.isValid() ? time.hour() * 60 + time.minute() : -1;
}

QTime minuteTime(int minute, int second)
{
    return QTime(minute / 60, minute % 60, second);
}

namespace {

// The shortest interval a handle drag leaves, in minutes.
const int minimalMinutes = 5;

} // namespace

int draggedStartMinute(int pointerMinute, int endMinute, bool *held)
{
    // An end at 08:00 (480) limits the start to 475; an end at minute 3 limits it to 0.
    const int limit = qMax(0, endMinute - minimalMinutes);
    *held = pointerMinute < 0 || pointerMinute > limit;
    return pointerMinute < 0 ? 0 : qMin(pointerMinute, limit);
}

int draggedEndMinute(int pointerMinute, int startMinute, bool *held)
{
    // A start at 1437 gives 1439, not 1442, because the day ends first.
    const int limit = qMin(1439, startMinute + minimalMinutes);
    *held = pointerMinute >= 1440 || pointerMinute < limit;
    return pointerMinute >= 1440 ? 1439 : qMax(pointerMinute, limit);
}

QTime readScheduleTime(const QString &text, bool endOfDay)
{
    // QTime cannot hold 24:00, so the last minute stands in for it.
    if (endOfDay && text == QLatin1String("24:00"))
        return QTime(23, 59);
    if (text.size() != 5 || text.at(2) != QLatin1Char(':'))
        return QTime();
    return QTime::fromString(text, QStringLiteral("hh:mm"));
}
