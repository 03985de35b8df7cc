#pragma once
#include "crpcprovider.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

class CSkudChannelsCollectionItem;
struct SSkudChannelState;

// The live states of the access channels of one server: read from
// "SkudChannelsStates" each time the server starts, kept current from the
// server's pushed changes, one item per channel id ever asked for or received.
// The items are children of the collection and live until it switches to
// another server or goes.
class CSkudChannelsCollection : public QObject, public CRpcProvider
{
    Q_OBJECT
public:
    // Made from QML: no parent and no server.
    explicit CSkudChannelsCollection(QObject *parent = nullptr, int server = 0);
    ~CSkudChannelsCollection() override;

    int server() const { return serverId; }
    // The item of that channel, made with a new channel's values when missing.
    Q_INVOKABLE CSkudChannelsCollectionItem *item(int id);
    int count() const { return items.size(); }
    // Items obtained before a switch must not be used after it.
    void setServer(int server);
    // Sends a command to the collection's server; nothing without one.
    Q_INVOKABLE void execute(const QString &function, const QVariantMap &params = QVariantMap());

    void receivedEvent(int server, const QString &section, const QVariantMap &map) override;

    static void selectReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    static void executeReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);

public slots:
    void onServerConnected(int server);
    void onServerDisconnected(int server);

private:
    void update();
    void receivedData(const QByteArray &metadata, const QByteArray &data);
    void updateItem(CSkudChannelsCollectionItem *item, const SSkudChannelState &state);
    void releaseItems();

    int serverId = 0;
    QHash<int, CSkudChannelsCollectionItem *> items;
};
