/*
 * Sets up a device tree for video devices, handing the base no device list and following an
 * unfiltered channel list the model owns.
 */
#include "cvideodevicemodel.h"

#include "cobjectlist.h"

CVideoDeviceModel::CVideoDeviceModel(QObject *parent, const QVariantMap &filter, bool hideServerOnce,
    bool cached, bool reversed)
    : CDeviceTreeModel(parent, nullptr, QStringLiteral("VideoDevices"), filter, hideServerOnce, cached, reversed)
{
    childList = new CObjectList(this, QStringLiteral("VideoChannels"), QVariantMap(), 0);
    announceAppend = true;
    videoFlags = true;
    followChildren(childList);
}
