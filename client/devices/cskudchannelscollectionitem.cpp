/*
 * Turns door requests into commands sent through the owning collection and holds the channel's
 * last received state. Commands leave that state alone; only store replaces it.
 */
#include "cskudchannelscollectionitem.h"

#include "cskudchannelscollection.h"

#include <QVariantMap>

CSkudChannelsCollectionItem::CSkudChannelsCollectionItem(QObject *parent)
    : QObject(parent)
{ }

CSkudChannelsCollectionItem::CSkudChannelsCollectionItem(CSkudChannelsCollection *owner, int id)
    : QObject(owner)
    , collection(owner)
    , channelId(id)
{ }

void CSkudChannelsCollectionItem::open(int direction)
{
    // The collection pointer is null for an item made by QML and becomes null by itself when the
    // collection is destroyed.
    if (!values.enable || !collection)
        return;
    const QVariantMap params { { QStringLiteral("channel"), channelId }, { QStringLiteral("direction"), direction } };
    collection->execute(direction != 0 ? QStringLiteral("openDoorEntry(params)") : QStringLiteral("openDoorExit(params)"),
        params);
}

void CSkudChannelsCollectionItem::changeMode(int value)
{
    if (!values.enable || !collection)
        return;
    collection->execute(QStringLiteral("changeDeviceMode(params)"),
        { { QStringLiteral("channel"), channelId }, { QStringLiteral("mode"), value } });
}

void CSkudChannelsCollectionItem::store(const SSkudChannelState &state)
{
    // Compared before the overwrite and announced after it, so slots read the new values.
    const bool changed = values.differsVisibly(state);
    values = state;
    if (changed)
        emit updated();
}
