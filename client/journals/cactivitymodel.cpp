#include "cactivitymodel.h"

CActivityModel::CActivityModel(QObject *parent, int server, const QVariantMap &filter)
    : QAbstractListModel(parent)
    , journalServer(server)
    , journalFilter(filter)
{
}

int CActivityModel::rowCount(const QModelIndex &) const
{
    return 0;
}

QVariant CActivityModel::data(const QModelIndex &, int) const
{
    return QVariant();
}
