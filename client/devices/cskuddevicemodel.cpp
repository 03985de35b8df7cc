/*
 * Joins the device tree to live channel states: serverShown makes a collection for a server, and
 * the look-ups find it by server id. The model is the collections' parent, so they end with it.
 */
#include "cskuddevicemodel.h"

#include "cobjectlist.h"
#include "cskudchannelscollection.h"
#include "hubobjects.h"

CSkudDeviceModel::CSkudDeviceModel(QObject *parent, const QVariantMap &filter, bool hideServerOnce, bool cached,
    bool reversed)
    : CDeviceTreeModel(parent, HubObjects::object(QStringLiteral("SkudDevices")), QStringLiteral("SkudDevices"),
        filter, hideServerOnce, cached, reversed)
{
    childList = HubObjects::object(QStringLiteral("SkudChannels"));
    followChildren(childList);
    view();
}

void CSkudDeviceModel::serverShown(int server)
{
    // A server shown again keeps its collection, and with it the items already handed out.
    if (!collections.contains(server))
        collections.insert(server, new CSkudChannelsCollection(this, server));
}

CSkudChannelsCollection *CSkudDeviceModel::skudChannelsCollection(int server) const
{
    return collections.value(server, nullptr);
}

CSkudChannelsCollectionItem *CSkudDeviceModel::skudChannelsCollectionItem(int server, int id) const
{
    CSkudChannelsCollection *collection = collections.value(server, nullptr);
    // Asking for an unknown channel id makes its item.
    return collection ? collection->item(id) : nullptr;
}
