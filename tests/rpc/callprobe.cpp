/*
 * Stores each reply and event before emitting the signal, so a connected slot finds the new entry
 * already in the list.
 */
#include "callprobe.h"

#include <algorithm>

CallProbe::CallProbe(QObject *parent)
    : QObject(parent)
{ }

void CallProbe::callReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
{
    // Null or a provider of another type gives null here, and the reply is dropped.
    auto *probe = dynamic_cast<CallProbe *>(provider);
    if (!probe)
        return;
    probe->replies.append({ server, success, metadata, data });
    emit probe->replied();
}

void CallProbe::receivedEvent(int server, const QString &section, const QVariantMap &map)
{
    events.append({ server, section, map });
    emit eventArrived();
}

QList<int> CallProbe::replyServers() const
{
    QList<int> servers;
    for (const Reply &reply : replies)
        servers.append(reply.server);
    // Replies may come in any order; sorting makes the list comparable.
    std::sort(servers.begin(), servers.end());
    return servers;
}
