/*
 * Sets up a device tree for video servers and gives it an unfiltered channel list, owned by the
 * model, to follow.
 */
#include "cvideoserverdevicemodel.h"

#include "cobjectlist.h"

CVideoServerDeviceModel::CVideoServerDeviceModel(QObject *parent, const QVariantMap &filter, bool hideServerOnce,
    bool cached, bool reversed)
    : CDeviceTreeModel(parent, nullptr, QStringLiteral("VideoServerDevices"), filter, hideServerOnce, cached, reversed)
{
    childList = new CObjectList(this, QStringLiteral("VideoServerChannels"), QVariantMap(), 0);
    announceAppend = true;
    videoFlags = true;
    followChildren(childList);
}
