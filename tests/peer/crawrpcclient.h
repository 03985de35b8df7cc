#pragma once
#include "crpcframe.h"
#include "crpcframereader.h"

#include <QByteArray>
#include <QObject>
#include <QSslSocket>
#include <QString>
#include <QUuid>
#include <QVariantMap>

// A bare client of the test peer made of the codec and frame classes alone: a
// TLS socket that trusts the test authority (and shows the client certificate
// when given one) and a frame reader. Each frame read goes to frameRead().
class CRawRpcClient : public QObject
{
public:
    explicit CRawRpcClient(const QString &certificate = QString(), const QString &key = QString());

    // Connects to the peer on 127.0.0.1; false when no encrypted session came within 10 s.
    bool open(quint16 port);
    // Sends a query frame for the function and returns its tag.
    QUuid call(const QByteArray &function, const QVariantMap &params = {});

    QSslSocket socket;
    CRpcFrameReader reader;

protected:
    virtual void frameRead(const CRpcFrame &frame) = 0;
};
