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

QTime readScheduleTime(const QString &text, bool endOfDay)
{
    if (endOfDay && text == QLatin1String("24:00"))
        return QTime(23, 59);
    if (text.size() != 5 || text.at(2) != QLatin1Char(':'))
        return QTime();
    return QTime::fromString(text, QStringLiteral("hh:mm"));
}
