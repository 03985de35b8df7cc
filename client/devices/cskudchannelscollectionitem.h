#pragma once
#include "skudchannelstate.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class CSkudChannelsCollection;

// The live state of one access channel of one server, handed out by its
// collection, and the two door commands of that channel. Commands are sent
// only while the channel is enabled.
class CSkudChannelsCollectionItem : public QObject
{
    Q_OBJECT
public:
    // QML declares properties of this type; such an item has no collection.
    explicit CSkudChannelsCollectionItem(QObject *parent = nullptr);
    CSkudChannelsCollectionItem(CSkudChannelsCollection *collection, int id);

    Q_INVOKABLE int id() const { return channelId; }
    Q_INVOKABLE QString name() const { return values.name; }
    Q_INVOKABLE int lockMode() const { return values.mode; }
    Q_INVOKABLE bool isEnable() const { return values.enable; }
    Q_INVOKABLE int state() const { return values.state; }
    Q_INVOKABLE QDateTime stateMoment() const { return values.stateMoment; }
    Q_INVOKABLE int lockState() const { return values.lockState; }
    Q_INVOKABLE QDateTime lockStateMoment() const { return values.lockStateMoment; }
    Q_INVOKABLE int doorState() const { return values.doorState; }
    Q_INVOKABLE QDateTime doorStateMoment() const { return values.doorStateMoment; }
    Q_INVOKABLE bool isDefect() const { return values.defect; }
    Q_INVOKABLE QDateTime defectMoment() const { return values.defectMoment; }
    Q_INVOKABLE bool isCracked() const { return values.cracked; }
    Q_INVOKABLE QDateTime crackedMoment() const { return values.crackedMoment; }
    Q_INVOKABLE bool isFire() const { return values.fire; }
    Q_INVOKABLE QDateTime fireMoment() const { return values.fireMoment; }
    Q_INVOKABLE bool isSabotage() const { return values.sabotage; }
    Q_INVOKABLE QDateTime sabotageMoment() const { return values.sabotageMoment; }
    Q_INVOKABLE int authDirection() const { return values.authDirection; }
    Q_INVOKABLE QString authPerson() const { return values.authPerson; }
    Q_INVOKABLE QDateTime authMoment() const { return values.authMoment; }

    // One pass: direction 0 exit, any other value entry.
    Q_INVOKABLE void open(int direction = 1);
    Q_INVOKABLE void changeMode(int value);

    const SSkudChannelState &channelState() const { return values; }
    // Stores every value; emits `updated` when a watcher sees a difference.
    void store(const SSkudChannelState &state);

signals:
    void updated();

private:
    QPointer<CSkudChannelsCollection> collection;
    int channelId = 0;
    SSkudChannelState values;
};
