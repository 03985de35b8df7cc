#include "cdutytimezonesmodel.h"

CDutyTimeZonesModel::CDutyTimeZonesModel(QObject *parent, int schedule, int server, int type, bool shifts)
    : QAbstractListModel(parent)
    , scheduleValue(schedule)
    , serverValue(server)
    , typeValue(type)
    , shiftsValue(shifts)
{
}

int CDutyTimeZonesModel::rowCount(const QModelIndex &) const
{
    return 0;
}

QVariant CDutyTimeZonesModel::data(const QModelIndex &, int) const
{
    return QVariant();
}
