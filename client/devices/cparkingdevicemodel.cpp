/*
 * Shows parking devices with their channels, using the shared tree building unchanged and
 * supplying only the two lists.
 */
#include "cparkingdevicemodel.h"

#include "cobjectlist.h"
#include "hubobjects.h"

CParkingDeviceModel::CParkingDeviceModel(QObject *parent, const QVariantMap &filter, bool hideServerOnce,
    bool cached, bool reversed)
    : CDeviceTreeModel(parent, HubObjects::object(QStringLiteral("ParkingDevices")),
        QStringLiteral("ParkingDevices"), filter, hideServerOnce, cached, reversed)
{
    childList = new CObjectList(this, QStringLiteral("ParkingChannels"), QVariantMap(), 0);
    followChildren(childList);
    // Comes last, because the rebuild already reads childList.
    view();
}
