#include "cintercomnumbersplansmodel.h"

CIntercomNumbersPlansModel::CIntercomNumbersPlansModel(int server, int device, QObject *parent)
    : QAbstractListModel(parent)
    , planServer(server)
    , planDevice(device)
{
}

int CIntercomNumbersPlansModel::rowCount(const QModelIndex &) const
{
    return 0;
}

QVariant CIntercomNumbersPlansModel::data(const QModelIndex &, int) const
{
    return QVariant();
}
