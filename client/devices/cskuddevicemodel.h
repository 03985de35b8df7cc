#pragma once
#include "cobjectlist.h"
#include "cobjectmodel.h"

// The tree servers > access control devices > channels of "SkudChannels",
// on the hub's shared "SkudDevices" list when it has one.
class CSkudDeviceModel : public CObjectModel
{
    Q_OBJECT
public:
    CSkudDeviceModel(QObject *parent, const QVariantMap &filter, bool hideServerOnce, bool cached, bool reversed);

    void parentCollapsed(const QModelIndex &index) override;
    void parentExpanded(const QModelIndex &index) override;

public slots:
    // The tree comes with the device tree; until then nothing is shown.
    void view() override;
};
