#include "ceventsmodel.h"

CEventsModel::CEventsModel(QObject *parent, int server, const QVariantMap &filter)
    : QAbstractListModel(parent)
    , journalServer(server)
    , journalFilter(filter)
{
}

int CEventsModel::rowCount(const QModelIndex &) const
{
    return 0;
}

QVariant CEventsModel::data(const QModelIndex &, int) const
{
    return QVariant();
}
