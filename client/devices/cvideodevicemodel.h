#pragma once
#include "cdevicetreemodel.h"
#include "cobjectlist.h"


// Servers > video devices > their channels, on lists of its own of "VideoDevices"
// (with the filter) and "VideoChannels". A channel's third flag is its device's
// "online". The first tree comes with the lists' first replies.
class CVideoDeviceModel : public CDeviceTreeModel
{
    Q_OBJECT
    Q_PROPERTY(CObjectList *objectChannels READ objectChannels CONSTANT)
public:
    explicit CVideoDeviceModel(QObject *parent = nullptr, const QVariantMap &filter = QVariantMap(),
        bool hideServerOnce = false, bool cached = false, bool reversed = false);

    CObjectList *objectChannels() const { return childList; }
};
