#pragma once
#include <QFileDevice>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>

// The TLS material of the server connections, from the native settings store
// (organisation "Tessarin", application "Client"), group "tls":
//   caCertificates     PEM file of the trusted authorities; the system's when unset
//   clientCertificate  PEM file of the client certificate
//   privateKey         PEM file of its RSA key, without pass phrase
// A file that cannot be read, and a key file that group or others may read,
// are reported once per file as a warning; the key itself is never logged.
class CRpcTlsSettings
{
public:
    static CRpcTlsSettings load();

    // TLS 1.2 or later, the server verified against the trusted authorities and
    // the name connected to, and the client certificate with its key when set.
    QSslConfiguration configuration() const;

    QString caFile;
    QString certificateFile;
    QString keyFile;
    bool ownAuthorities = false; // caFile is set: only its authorities are trusted
    QList<QSslCertificate> authorities;
    QSslCertificate certificate;
    QSslKey privateKey;
};

// Whether a key file with these permissions can be read by group or others.
bool keyFileExposed(QFileDevice::Permissions permissions);
