/*
 * Moves what a connection reports into the receiver's own thread: reply, event and notify filter
 * the input and emit a signal, and a queued connection to this same object later runs the matching
 * slot.
 */
#include "crpcreceiver.h"

#include "cconverter.h"

CRpcReceiver::CRpcReceiver(QObject *parent)
    : QObject(parent)
{
    // The handles are kept so that the destructor can undo exactly these four connections.
    replyConnection = connect(
        this, &CRpcReceiver::replyReceived, this, &CRpcReceiver::onReplyReceived, Qt::QueuedConnection);
    eventConnection = connect(
        this, &CRpcReceiver::eventReceived, this, &CRpcReceiver::onEventReceived, Qt::QueuedConnection);
    decodedConnection = connect(
        this, &CRpcReceiver::eventDecoded, this, &CRpcReceiver::onEventDecoded, Qt::QueuedConnection);
    notifyConnection = connect(
        this, &CRpcReceiver::notifyReceived, this, &CRpcReceiver::onNotifyReceived, Qt::QueuedConnection);
}

CRpcReceiver::~CRpcReceiver()
{
    disconnect(replyConnection);
    disconnect(eventConnection);
    disconnect(decodedConnection);
    disconnect(notifyConnection);
}

void CRpcReceiver::reply(
    int server, const QUuid &uid, bool success, const QByteArray &metadata, const QByteArray &data)
{
    if (server == 0)
        return;
    emit replyReceived(server, uid, success, metadata, data);
}

void CRpcReceiver::event(int server, const QString &section, const QByteArray &data)
{
    if (server == 0 || data.isEmpty())
        return;
    // Parsing happens before the emit, hence in the calling thread; only the finished map is
    // queued.
    if (eventsDecoded)
        emit eventDecoded(server, section, CConverter::parseParams(data));
    else
        emit eventReceived(server, section, data);
}

void CRpcReceiver::notify(int server, const QByteArray &data)
{
    if (server == 0 || data.isEmpty())
        return;
    emit notifyReceived(server, data);
}

// Empty rather than pure, since only receivers that called decodeEvents get here.
void CRpcReceiver::onEventDecoded(int, const QString &, const QVariantMap &)
{ }

void CRpcReceiver::onNotifyReceived(int, const QByteArray &)
{ }
