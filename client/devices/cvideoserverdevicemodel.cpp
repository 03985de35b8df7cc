#include "cvideoserverdevicemodel.h"

#include "cobjectlist.h"

CVideoServerDeviceModel::CVideoServerDeviceModel(QObject *parent, const QVariantMap &filter, bool, bool, bool)
    : CObjectModel(parent, nullptr, 0, QStringLiteral("VideoServerDevices"), filter)
{
    channelList = new CObjectList(this, QStringLiteral("VideoServerChannels"), QVariantMap(), 0);
    if (channelList) {
        connect(channelList, &CObjectList::updated, this, &CVideoServerDeviceModel::view);
        connect(channelList, &CObjectList::deletedRecord, this, &CVideoServerDeviceModel::view);
        connect(channelList, &CObjectList::insertedRecord, this, &CVideoServerDeviceModel::view);
    }
}

void CVideoServerDeviceModel::parentCollapsed(const QModelIndex &) { }

void CVideoServerDeviceModel::parentExpanded(const QModelIndex &) { }

void CVideoServerDeviceModel::view()
{
    emit updated();
}
