#pragma once
#include "crpcserver.h"

#include <QMetaType>
#include <QString>

// What a connection needs of its server record to connect and log in: a copy
// taken in the thread that writes the record and handed to the connection's
// thread with each start or stop request, so the connection never reads the
// record itself.
struct SRpcEndpoint
{
    QString address;
    int port = 0;
    QString user;
    QString password; // a secret: never logged or shown
    bool inUse = false;

    static SRpcEndpoint of(const CRpcServer &server)
    {
        SRpcEndpoint endpoint;
        endpoint.address = server.address();
        endpoint.port = server.port();
        endpoint.user = server.user();
        endpoint.password = server.password();
        endpoint.inUse = server.isUsing();
        return endpoint;
    }
};

Q_DECLARE_METATYPE(SRpcEndpoint)
