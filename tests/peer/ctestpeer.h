#pragma once
#include "cpeerjournals.h"
#include "cpeerreports.h"
#include "cpeerscenario.h"
#include "cpeervideo.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUuid>
#include <QVariantMap>

class QSslSocket;

// A TLS server on loopback that speaks the client's remote-call protocol in
// place of the security servers. Calls are answered by scripted rules first
// (a table, an error, nothing, after a delay) and by the scenario otherwise;
// events and notifications can be pushed at any time, connections dropped,
// and every frame received is signalled (and kept, unless turned off). Each
// connection is served in short turns, so a long batch on one does not hold
// up the others.
class CTestPeer : public QTcpServer
{
    Q_OBJECT
public:
    enum LoginMode { AnswerLogin, IgnoreLogin, RefuseLogin };

    // One frame a client sent.
    struct Frame
    {
        int connection = 0;
        QByteArray tag;
        QUuid uid;
        QByteArray function;
        QVariantMap params;
    };

    explicit CTestPeer(QObject *parent = nullptr);
    ~CTestPeer() override;

    // The server's certificate and key (PEM) and the authorities whose client
    // certificates it accepts. False when a file cannot be read.
    bool setIdentity(const QString &certificateFile, const QString &keyFile);
    bool setClientAuthorities(const QString &caFile);
    // With true, a client without a certificate of those authorities is refused.
    void setRequireClientCertificate(bool require);
    // Holds each new connection this long before the TLS handshake starts.
    void setHandshakeDelay(int milliseconds) { handshakeDelay = milliseconds; }
    bool start(quint16 port = 0, const QHostAddress &address = QHostAddress::LocalHost);

    CPeerScenario &scenario() { return peerScenario; }
    CPeerVideo &video() { return peerVideo; }
    CPeerJournals &journals() { return peerJournals; }

    void setLoginMode(LoginMode mode) { loginMode = mode; }
    void answer(const QByteArray &function, const QByteArray &metadata, const QByteArray &body,
        const QByteArray &tag = "RPL");
    void answerTable(const QByteArray &function, const QByteArray &metadata, const TRows &rows);
    void answerError(const QByteArray &function, int code, const QByteArray &text = QByteArray());
    void ignore(const QByteArray &function);
    void setDelay(const QByteArray &function, int milliseconds);
    // The delay of every call without a delay of its own (0: none).
    void setReplyDelay(int milliseconds) { replyDelay = milliseconds; }
    void clearScript();

    // connection -1: every encrypted connection.
    void pushEvent(const QString &section, const QVariantMap &map, int connection = -1);
    // To the connections listed, packed once.
    void pushEvent(const QString &section, const QVariantMap &map, const QList<int> &connections);
    void pushNotify(int type, const QString &text, int connection = -1);
    void sendPayload(const QByteArray &payload, int connection = -1);
    void sendRaw(const QByteArray &bytes, int connection = -1);
    void dropConnections();
    // Closes every connection at once, in order: what was sent before arrives first.
    void closeConnections();

    QList<int> connections() const;
    // The encrypted connections of hub sessions: logged in (or any, when the
    // scenario has no accounts) and not turned into a video tunnel.
    QList<int> sessions() const;
    QSslCertificate peerCertificate(int connection) const;
    // Whether frames() keeps what clients sent (on by default, for tests); a
    // long-running peer turns it off and keeps only what it logs.
    void setKeepFrames(bool keep) { keepFrames = keep; }
    QList<Frame> frames() const { return received; }
    QList<Frame> frames(const QByteArray &function) const;
    void clearFrames() { received.clear(); }
    int refusedHandshakes() const { return refused; }

signals:
    void frameReceived(const CTestPeer::Frame &frame);
    void clientEncrypted(int connection);
    void clientDisconnected(int connection);
    void handshakeFailed(const QString &error);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Rule
    {
        enum Kind { Table, Error, Ignore } kind = Table;
        QByteArray tag;
        QByteArray header;
        QByteArray body;
    };
    struct Connection;

    void onReadyRead(Connection *connection);
    void readFrames(Connection *connection);
    void handle(Connection *connection, const Frame &frame);
    void send(Connection *connection, const QByteArray &tag, const QUuid &uid, const QByteArray &header,
        const QByteArray &body, int delay);
    void sendPacked(Connection *connection, const QByteArray &frame, int delay);
    void pushEvents(const QList<CPeerScenario::Event> &events);
    static QByteArray packedEvent(const QString &section, const QVariantMap &event);
    QList<Connection *> targets(int connection) const;

    QSslCertificate certificate;
    QSslKey key;
    QList<QSslCertificate> authorities;
    bool requireClientCertificate = false;
    int handshakeDelay = 0;
    LoginMode loginMode = AnswerLogin;
    QHash<QByteArray, Rule> rules;
    QHash<QByteArray, int> delays;
    int replyDelay = 0;
    CPeerScenario peerScenario;
    CPeerVideo peerVideo;
    CPeerJournals peerJournals;
    CPeerReports peerReports;
    QMap<int, Connection *> open;
    QList<Connection *> retired; // closed, deleted once their handlers have returned
    QList<Frame> received;
    bool keepFrames = true;
    int nextConnection = 1;
    int refused = 0;
};

Q_DECLARE_METATYPE(CTestPeer::Frame)
