#include "cskuddevicemodel.h"

#include "cobjectlist.h"
#include "hubobjects.h"

CSkudDeviceModel::CSkudDeviceModel(QObject *parent, const QVariantMap &filter, bool, bool, bool)
    : CObjectModel(parent, HubObjects::object(QStringLiteral("SkudDevices")), 0, QStringLiteral("SkudDevices"), filter)
{
    CObjectList *channels = HubObjects::object(QStringLiteral("SkudChannels"));
    if (channels) {
        connect(channels, &CObjectList::updated, this, &CSkudDeviceModel::view);
        connect(channels, &CObjectList::deletedRecord, this, &CSkudDeviceModel::view);
        connect(channels, &CObjectList::insertedRecord, this, &CSkudDeviceModel::view);
    }
    view();
}

void CSkudDeviceModel::parentCollapsed(const QModelIndex &) { }

void CSkudDeviceModel::parentExpanded(const QModelIndex &) { }

void CSkudDeviceModel::view()
{
    emit updated();
}
