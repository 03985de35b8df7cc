#pragma once
#include <QColor>
#include <QString>
#include <QTime>

// Recording modes of a schedule interval; the JSON and the pages carry the
// plain number, and a number outside 0..4 is kept as it is.
enum ScheduleMode { NoRecording = 0, Writing = 1, OnDetector = 2, OnMove = 3, OnAlarm = 4 };

// The colour of an interval of `mode`; modes without a colour of their own are
// drawn like a gap.
QColor scheduleModeColor(int mode);

// Minute of the day (0..1439) of a time; -1 for an invalid time.
int minuteOfDay(const QTime &time);

// The minute as a time with the given seconds (0 for a start, 59 for an end).
QTime minuteTime(int minute, int second = 0);

// The minute a start handle dragged to `pointerMinute` gives: held to 00:00
// and to five minutes before the end. `held` tells whether it was held.
int draggedStartMinute(int pointerMinute, int endMinute, bool *held);

// The minute an end handle dragged to `pointerMinute` gives: held to 23:59
// and to five minutes after the start.
int draggedEndMinute(int pointerMinute, int startMinute, bool *held);

// Reads "hh:mm" (two-digit hour 00..23, two-digit minute); "24:00" reads as
// 23:59 when `endOfDay` is set. An invalid time for anything else.
QTime readScheduleTime(const QString &text, bool endOfDay);
