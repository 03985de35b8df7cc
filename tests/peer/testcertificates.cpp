/*
 * Builds the paths of the test certificates and keys from one directory fixed at compile time, and
 * checks that the set exists. The named functions go through file(), so the check and the tests
 * look at the same paths.
 */
#include "testcertificates.h"

#include <QFileInfo>
#include <QStringList>

namespace TestCertificates {

QString directory()
{
    return QStringLiteral(TESSARIN_TEST_CERTS_DIR);
}

static QString file(const char *name)
{
    return directory() + QLatin1Char('/') + QLatin1String(name);
}

QString caCertificate()
{
    return file("ca.pem");
}
QString serverCertificate()
{
    return file("server.pem");
}
QString serverKey()
{
    return file("server.key");
}
QString clientCertificate()
{
    return file("client.pem");
}
QString clientKey()
{
    return file("client.key");
}
QString foreignCaCertificate()
{
    return file("foreign-ca.pem");
}
QString foreignCertificate()
{
    return file("foreign.pem");
}
QString foreignKey()
{
    return file("foreign.key");
}

bool available()
{
    // Existence is all that is checked, not content. A new certificate function needs an entry
    // here too.
    const QStringList files { caCertificate(), serverCertificate(), serverKey(), clientCertificate(),
        clientKey(), foreignCaCertificate(), foreignCertificate(), foreignKey() };
    for (const QString &name : files) {
        if (!QFileInfo::exists(name))
            return false;
    }
    return true;
}

} // namespace TestCertificates
