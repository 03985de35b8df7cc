#include "cschedulemodel.h"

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
