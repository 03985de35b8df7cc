#pragma once
#include <QVariant>

// Integer arithmetic of the report model: results beyond the 64-bit range
// stop at its nearest end instead of wrapping.
qint64 saturatingAdd(qint64 left, qint64 right);
qint64 saturatingMultiply(qint64 left, qint64 right);
// The integer nearest to a real number, the range's nearest end beyond it, 0 for no number.
qint64 saturatingRound(double number);

// Whether a value is a boolean or a number.
bool isReportNumber(const QVariant &value);

// How the report model orders values: no value first, numbers numerically,
// dates, times and date-times chronologically, everything else by its text,
// character code by character code without regard to letter case.
// Answers below 0, 0 or above 0.
int compareReportValues(const QVariant &left, const QVariant &right);

// The hash of a group value, by its kind: a boolean as 0 or 1, an integer as
// itself, a real, a text, a date, a time or a date-time by the hash of that
// kind, any other kind as one fixed value.
uint qHash(const QVariant &value, uint seed = 0);
