/*
 * Reads the certificate and key files named in the settings store and turns them into a TLS
 * configuration. load() never fails as a whole: what cannot be read stays empty or null in the
 * returned object and is told through warnOnce(), whose set of reported problems is shared by the
 * calling threads. configuration() then applies what was loaded on top of Qt's defaults.
 */
#include "crpctlssettings.h"
#include "rpclog.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSettings>
#include <QSslSocket>

namespace {

// Each problem of a file is reported once per run. Connections are made in
// several threads (the video streams make their own), hence the lock.
void warnOnce(const QString &problem, const QString &fileName)
{
    static QMutex mutex;
    static QSet<QString> reported;
    {
        QMutexLocker locker(&mutex);
        // The line break keeps the two parts apart, so two different problems of one file are each
        // told once.
        const QString key = problem + QLatin1Char('\n') + fileName;
        if (reported.contains(key))
            return;
        reported.insert(key);
    }
    qCWarning(lcRpc).noquote() << "CRpcTlsSettings::load()" << problem << fileName;
}

QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    // A missing file and an empty one look alike here: both give no bytes, which parse to an empty
    // list or a null object, so load() tests the parsed result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool keyFileExposed(QFileDevice::Permissions permissions)
{
    // Either bit is enough: mode 0600 gives false, 0640 gives true through ReadGroup.
    return permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

CRpcTlsSettings CRpcTlsSettings::load()
{
    CRpcTlsSettings result;
    QSettings settings(QStringLiteral("Tessarin"), QStringLiteral("Client"));
    settings.beginGroup(QStringLiteral("tls"));
    result.caFile = settings.value(QStringLiteral("caCertificates")).toString();
    result.certificateFile = settings.value(QStringLiteral("clientCertificate")).toString();
    result.keyFile = settings.value(QStringLiteral("privateKey")).toString();
    settings.endGroup();

    if (!result.caFile.isEmpty()) {
        // A configured file that yields nothing trusts nothing: the
        // connections fail rather than fall back to other authorities.
        result.ownAuthorities = true;
        result.authorities = QSslCertificate::fromData(readFile(result.caFile), QSsl::Pem);
        if (result.authorities.isEmpty())
            warnOnce(QStringLiteral("cannot read trusted authorities from"), result.caFile);
    }
    if (!result.certificateFile.isEmpty()) {
        result.certificate = QSslCertificate(readFile(result.certificateFile), QSsl::Pem);
        if (result.certificate.isNull())
            warnOnce(QStringLiteral("cannot read the client certificate"), result.certificateFile);
    }
    if (!result.keyFile.isEmpty()) {
        const QFileInfo info(result.keyFile);
        if (info.exists() && keyFileExposed(info.permissions()))
            warnOnce(QStringLiteral("the private key file is readable by group or others:"), result.keyFile);
        // The key is parsed as RSA and without a pass phrase, so another key type or an encrypted
        // file comes out null.
        result.privateKey = QSslKey(readFile(result.keyFile), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
        if (result.privateKey.isNull())
            warnOnce(QStringLiteral("cannot read the private key"), result.keyFile);
    }
    return result;
}

QSslConfiguration CRpcTlsSettings::configuration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // The flag decides, not the list: an empty list from an unreadable file must still replace the
    // system's authorities.
    if (ownAuthorities)
        configuration.setCaCertificates(authorities);
    // The certificate and key go in only as a pair; when either is null, the connection presents
    // no client certificate.
    if (!certificate.isNull() && !privateKey.isNull()) {
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(privateKey);
    }
    return configuration;
}
