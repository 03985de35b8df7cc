#pragma once
#include <QtGlobal>

// The ports a server connection point may name: what a socket can connect to.
constexpr int minimumServerPort = 1;
constexpr int maximumServerPort = 65535;

// True for a port a connection can use. Wide, so that a stored number beyond
// 16 or 32 bits is judged whole and never cut to a usable port.
constexpr bool validServerPort(qint64 port)
{
    return port >= minimumServerPort && port <= maximumServerPort;
}
