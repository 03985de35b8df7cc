#pragma once
#include "cdevicetreemodel.h"
#include "cobjectlist.h"


// Servers > parking devices > their channels, on lists of its own of
// "ParkingDevices" (with the filter) and "ParkingChannels".
class CParkingDeviceModel : public CDeviceTreeModel
{
    Q_OBJECT
    Q_PROPERTY(CObjectList *objectChannels READ objectChannels CONSTANT)
public:
    explicit CParkingDeviceModel(QObject *parent = nullptr, const QVariantMap &filter = QVariantMap(),
        bool hideServerOnce = false, bool cached = false, bool reversed = false);

    CObjectList *objectChannels() const { return childList; }
};
