/*
 * Opens an encrypted connection to the peer, packs queries into frames and passes incoming frames
 * to the subclass. The constructor sets up TLS and the reading, so open() and then call() are all
 * a test needs.
 */
#include "crawrpcclient.h"

#include "testcertificates.h"

#include <QFile>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>

namespace {

QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

CRawRpcClient::CRawRpcClient(const QString &certificate, const QString &key)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslCertificate::fromPath(TestCertificates::caCertificate()));
    if (!certificate.isEmpty()) {
        configuration.setLocalCertificate(QSslCertificate(readFile(certificate)));
        configuration.setPrivateKey(QSslKey(readFile(key), QSsl::Rsa));
    }
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    socket.setSslConfiguration(configuration);
    connect(&socket, &QSslSocket::readyRead, this, [this] {
        // One read may hold several frames or part of one, so the reader lives as long as the
        // client.
        for (const CRpcFrame &frame : reader.feed(socket.readAll()))
            frameRead(frame);
    });
}

// The spy is set before connecting so that the signal is not missed. wait() runs the event loop,
// which lets a peer in the same thread do its side of the handshake.
bool CRawRpcClient::open(quint16 port)
{
    QSignalSpy encrypted(&socket, &QSslSocket::encrypted);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    return encrypted.wait(10000);
}

QUuid CRawRpcClient::call(const QByteArray &function, const QVariantMap &params)
{
    const QUuid uid = QUuid::createUuid();
    socket.write(CRpcFrame::pack(CRpcFrame::query(uid, QString::fromLatin1(function), params)));
    socket.flush();
    return uid;
}
