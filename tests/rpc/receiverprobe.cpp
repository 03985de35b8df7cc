/*
 * Keeps what a connection hands to its receiver in plain lists and a counter, so that a test can
 * wait for replied() and then look up the outcome.
 */
#include "receiverprobe.h"

void ReceiverProbe::onReplyReceived(
    int server, const QUuid &uid, bool success, const QByteArray &metadata, const QByteArray &data)
{
    // Stored before the signal goes out, so a slot on replied() already finds this reply last in
    // the list.
    replies.append({ server, uid, success, metadata, data });
    emit replied();
}

void ReceiverProbe::onEventReceived(int, const QString &section, const QByteArray &)
{
    events.append(section);
}

void ReceiverProbe::onNotifyReceived(int, const QByteArray &)
{
    ++notifications;
}

ReceiverProbe::Reply ReceiverProbe::replyTo(const QUuid &uid) const
{
    for (const Reply &reply : replies) {
        if (reply.uid == uid)
            return reply;
    }
    return Reply();
}

int ReceiverProbe::failures() const
{
    int count = 0;
    for (const Reply &reply : replies)
        count += reply.success ? 0 : 1;
    return count;
}
