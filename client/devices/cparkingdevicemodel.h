#pragma once
#include "cobjectlist.h"
#include "cobjectmodel.h"

// The tree servers > parking devices > channels of "ParkingChannels", on the
// hub's shared "ParkingDevices" list when it has one; the channels are a list of its own.
class CParkingDeviceModel : public CObjectModel
{
    Q_OBJECT
public:
    CParkingDeviceModel(QObject *parent, const QVariantMap &filter, bool hideServerOnce, bool cached, bool reversed);

    void parentCollapsed(const QModelIndex &index) override;
    void parentExpanded(const QModelIndex &index) override;
    CObjectList *channels() const { return channelList; }

public slots:
    // The tree comes with the device tree; until then nothing is shown.
    void view() override;

private:
    CObjectList *channelList = nullptr;
};
