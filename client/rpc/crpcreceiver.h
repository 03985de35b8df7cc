#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantMap>

// Base of every object a server connection reports to. A connection reaches
// reply, event and notify through queued connections of its own signals, so a
// receiver released meanwhile is never called; the receiver's own queued
// connections then run the virtual slots in the order of the frames, never
// inside the connection's frame handling.
//
// A receiver that reads every event's parameters asks for them decoded
// (`decodeEvents`): each event's map is then read in the connection's thread
// and reaches `onEventDecoded` instead of `onEventReceived`, so the
// receiver's thread does not decode the pushed events itself.
class CRpcReceiver : public QObject
{
    Q_OBJECT
public:
    explicit CRpcReceiver(QObject *parent = nullptr);
    ~CRpcReceiver() override;

    // Passed on unless the server id is 0.
    void reply(
        int server, const QUuid &uid, bool success, const QByteArray &metadata, const QByteArray &data);
    // Passed on unless the server id is 0 or the data is empty.
    void event(int server, const QString &section, const QByteArray &data);
    void notify(int server, const QByteArray &data);

signals:
    void replyReceived(
        int server, const QUuid &uid, bool success, const QByteArray &metadata, const QByteArray &data);
    void eventReceived(int server, const QString &section, const QByteArray &data);
    void eventDecoded(int server, const QString &section, const QVariantMap &map);
    void notifyReceived(int server, const QByteArray &data);

public slots:
    virtual void onReplyReceived(
        int server, const QUuid &uid, bool success, const QByteArray &metadata, const QByteArray &data)
        = 0;
    virtual void onEventReceived(int server, const QString &section, const QByteArray &data) = 0;
    virtual void onEventDecoded(int server, const QString &section, const QVariantMap &map);
    virtual void onNotifyReceived(int server, const QByteArray &data);

protected:
    // Before any connection reports to this receiver.
    void decodeEvents() { eventsDecoded = true; }

private:
    bool eventsDecoded = false;
    QMetaObject::Connection decodedConnection;
    QMetaObject::Connection replyConnection;
    QMetaObject::Connection eventConnection;
    QMetaObject::Connection notifyConnection;
};
