#pragma once
#include "cdevicetreemodel.h"
#include "cobjectlist.h"
#include "cskudchannelscollection.h"
#include "cskudchannelscollectionitem.h"

#include <QHash>

// Servers > access control devices > their channels, on the hub's shared
// lists of "SkudDevices" and "SkudChannels", with the live channel states of
// every server that has had a node.
class CSkudDeviceModel : public CDeviceTreeModel
{
    Q_OBJECT
    Q_PROPERTY(CObjectList *objectChannels READ objectChannels CONSTANT)
public:
    explicit CSkudDeviceModel(QObject *parent = nullptr, const QVariantMap &filter = QVariantMap(),
        bool hideServerOnce = false, bool cached = false, bool reversed = false);

    CObjectList *objectChannels() const { return childList; }
    // Null for a server that never had a node.
    Q_INVOKABLE CSkudChannelsCollection *skudChannelsCollection(int server) const;
    Q_INVOKABLE CSkudChannelsCollectionItem *skudChannelsCollectionItem(int server, int id) const;

protected:
    void serverShown(int server) override;

private:
    QHash<int, CSkudChannelsCollection *> collections;
};
