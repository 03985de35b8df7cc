#pragma once
#include "crpcreceiver.h"

#include <QList>

// A receiver that keeps what a connection hands on.
class ReceiverProbe : public CRpcReceiver
{
    Q_OBJECT
public:
    struct Reply
    {
        int server = 0;
        QUuid uid;
        bool success = false;
        QByteArray metadata;
        QByteArray data;
    };

    using CRpcReceiver::CRpcReceiver;

    void onReplyReceived(int server, const QUuid &uid, bool success, const QByteArray &metadata,
        const QByteArray &data) override;
    void onEventReceived(int server, const QString &section, const QByteArray &data) override;
    void onNotifyReceived(int server, const QByteArray &data) override;

    // The reply to a call, or a null uid when none came.
    Reply replyTo(const QUuid &uid) const;
    int failures() const;

    QList<Reply> replies;
    QStringList events; // section names
    int notifications = 0;

signals:
    void replied();
};
