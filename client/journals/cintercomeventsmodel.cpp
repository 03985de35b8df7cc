#include "cintercomeventsmodel.h"

CIntercomEventsModel::CIntercomEventsModel(QObject *parent, int server, const QVariantMap &filter)
    : QAbstractListModel(parent)
    , journalServer(server)
    , journalFilter(filter)
{
}

int CIntercomEventsModel::rowCount(const QModelIndex &) const
{
    return 0;
}

QVariant CIntercomEventsModel::data(const QModelIndex &, int) const
{
    return QVariant();
}
