#include "cparkingdevicemodel.h"

#include "cobjectlist.h"
#include "hubobjects.h"

CParkingDeviceModel::CParkingDeviceModel(QObject *parent, const QVariantMap &filter, bool, bool, bool)
    : CObjectModel(parent, HubObjects::object(QStringLiteral("ParkingDevices")), 0, QStringLiteral("ParkingDevices"), filter)
{
    channelList = new CObjectList(this, QStringLiteral("ParkingChannels"), QVariantMap(), 0);
    if (channelList) {
        connect(channelList, &CObjectList::updated, this, &CParkingDeviceModel::view);
        connect(channelList, &CObjectList::deletedRecord, this, &CParkingDeviceModel::view);
        connect(channelList, &CObjectList::insertedRecord, this, &CParkingDeviceModel::view);
    }
    view();
}

void CParkingDeviceModel::parentCollapsed(const QModelIndex &) { }

void CParkingDeviceModel::parentExpanded(const QModelIndex &) { }

void CParkingDeviceModel::view()
{
    emit updated();
}
