#include "cschedulemodel.h"

#include <QDate>

CScheduleModel::CScheduleModel(QObject *parent, int month, int year, int schedule, int server, int type)
    : QAbstractListModel(parent)
    , monthValue(month)
    , yearValue(year)
    , scheduleValue(schedule)
    , serverValue(server)
    , typeValue(type)
{
}

int CScheduleModel::rowCount(const QModelIndex &) const
{
    return 0;
}

QVariant CScheduleModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

QVariantMap CScheduleModel::itemParams(int day, int timezone) const
{
    Q_UNUSED(timezone)
    QVariantMap params{ { QStringLiteral("schedule"), scheduleValue } };
    const QDate date(yearValue, monthValue, day);
    if (date.isValid())
        params.insert(QStringLiteral("period"), date.toString(QStringLiteral("yyyy-MM-dd")));
    return params;
}
