#pragma once
#include "ceventsqueuemodel.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

// What the visor queue tests share: a moment of today or of a day before,
// and the event ids of the queue's rows from the newest.
namespace {

inline QDateTime at(int daysAgo, int h, int m, int s)
{
    return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(h, m, s));
}

inline QList<int> rowIds(const CEventsQueueModel &model)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.itemId(row);
    return ids;
}

} // namespace
