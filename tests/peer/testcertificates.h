#pragma once
#include <QString>

// Where the CTest fixture "peer_certs" leaves the certificates of the tests
// (made by make-test-certs.sh before the first test that needs them). Keys are
// RSA PEM without pass phrase.
namespace TestCertificates {

QString directory();

QString caCertificate(); // the test authority that signs server and client
QString serverCertificate(); // 127.0.0.1 and localhost
QString serverKey();
QString clientCertificate();
QString clientKey();
QString foreignCaCertificate(); // an authority that nobody trusts
QString foreignCertificate(); // signed by the foreign authority, for client and server use
QString foreignKey();

// True when every file above is there.
bool available();

} // namespace TestCertificates
