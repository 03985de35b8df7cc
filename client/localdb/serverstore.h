#pragma once
#include <QString>

#include <optional>

// The server connection points of the table `servers` as the client settings
// dialog reads and writes them, on the default connection, every value bound.

struct SServerPoint
{
    qint32 id = 0;
    QString name;
    QString user;
    QString password; // stored as entered: the servers need it at login
    QString address;
    int port = 9999;
    bool active = false;    // `authorization`
    bool connected = false; // NULL reads as not connected
};

// The lowest and highest port a connection point may name.
constexpr int minimumServerPort = 1;
constexpr int maximumServerPort = 65535;
// The spin box takes up to five digits, so that a port above the highest one
// is seen whole and refused rather than cut to four digits.
constexpr int largestTypedPort = 99999;

bool validPort(int port);

// The query of the servers list (id, name, descriptor, flags) of one operator.
QString serversListQuery(qint32 owner);

std::optional<SServerPoint> readServer(qint32 id);

// Writes every field of the row `point.id` and marks it not connected.
bool updateServer(const SServerPoint &point);

// Stores a new connection point of `owner`; returns its id, 0 on a failure.
qint32 insertServer(const SServerPoint &point, qint32 owner);

bool deleteServer(qint32 id);

// The row's `connected` flag; nothing when the row cannot be read.
std::optional<bool> serverConnected(qint32 id);
