#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QUuid>
#include <QVariantMap>

class CRpcProvider;

// Static facade of the remote-call layer: the call record that travels from a
// provider through the controller into a connection's thread, the type of the
// reply callbacks, and the texts of the servers' error codes.
class CRpc
{
public:
    // A static reply function of the calling class: the calling provider, the
    // id of the server that answered, success (false for an error reply), the
    // reply header and the reply body (on failure the error text). It runs in
    // the GUI thread, once for every server that answers.
    typedef void (*Callback)(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);

    // One remote call, copied whole wherever it goes. A default record has a
    // new random uid, server 0, no function, no parameters, a null time, a null
    // provider uid and no callback.
    struct Call
    {
        Call();

        QUuid uid;
        int server = 0; // below 1: every server with an active session
        QByteArray function; // signature text, such as "selectData(section, params)"
        QVariantMap params;
        QDateTime time; // carried along; nothing sets or reads it
        QUuid providerUid;
        Callback callback = nullptr;
    };

    // The UTF-8 text of a server error code, translated; for a code outside
    // the table the fallback text unchanged.
    static QByteArray errorDescription(int code, const QByteArray &fallback);

    // The server's code of "No access".
    static constexpr int noAccessCode = 0x1000002;
    // The error code of a failed reply, read from its metadata (the error
    // reply's header): what callers decide on, since the text is translated.
    static int errorCode(const QByteArray &metadata);
    // A failed reply that refused access: the code of "No access", or a
    // server's own text "Access denied".
    static bool isAccessError(const QByteArray &metadata, const QByteArray &data);

    // Subscribes a provider to the events of a section on a server, through
    // the hub's controller; local, nothing is sent.
    static void subscribe(CRpcProvider *provider, const QString &section, int server);
};

Q_DECLARE_METATYPE(CRpc::Call)
