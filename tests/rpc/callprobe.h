/*
 * Calls are given callReply as their callback, which finds the probe through the provider pointer
 * and adds to its lists; tests wait for the signals or read the lists.
 */
#pragma once
#include "crpcprovider.h"

#include <QList>
#include <QObject>
#include <QVariantMap>

// A provider that keeps every reply its calls get and every event it receives.
class CallProbe : public QObject, public CRpcProvider
{
    Q_OBJECT
public:
    struct Reply
    {
        int server = 0;
        bool success = false;
        QByteArray metadata;
        QByteArray data;
    };
    struct Event
    {
        int server = 0;
        QString section;
        QVariantMap map;
    };

    explicit CallProbe(QObject *parent = nullptr);

    // Static, so the provider argument takes the place of this.
    static void callReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    void receivedEvent(int server, const QString &section, const QVariantMap &map) override;

    // One entry per reply, ascending, duplicates kept.
    QList<int> replyServers() const;

    QList<Reply> replies;
    QList<Event> events;

signals:
    void replied();
    void eventArrived();
};
