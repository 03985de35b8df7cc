#pragma once
#include "cobjectlist.h"
#include "cobjectmodel.h"

// The tree servers > video servers > channels of "VideoServerChannels", with a
// device list and a channel list of its own.
class CVideoServerDeviceModel : public CObjectModel
{
    Q_OBJECT
public:
    CVideoServerDeviceModel(QObject *parent, const QVariantMap &filter, bool hideServerOnce, bool cached, bool reversed);

    void parentCollapsed(const QModelIndex &index) override;
    void parentExpanded(const QModelIndex &index) override;
    CObjectList *channels() const { return channelList; }

public slots:
    // The tree comes with the device tree; until then nothing is shown.
    void view() override;

private:
    CObjectList *channelList = nullptr;
};
