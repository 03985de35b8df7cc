#include "ctimezonesmodel.h"

CTimeZonesModel::CTimeZonesModel(QObject *parent, int schedule, int server, int type)
    : QAbstractListModel(parent)
    , scheduleValue(schedule)
    , serverValue(server)
    , typeValue(type)
{
}

int CTimeZonesModel::rowCount(const QModelIndex &) const
{
    return 0;
}

QVariant CTimeZonesModel::data(const QModelIndex &, int) const
{
    return QVariant();
}
