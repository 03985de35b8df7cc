#pragma once
#include "serverport.h"

#include <QString>
#include <QVector>

#include <optional>

// The server connection points of the table `servers`, the one place that
// reads and writes the table for the client settings dialog and the hub, on
// the default connection, every value bound.

struct SServerPoint
{
    qint32 id = 0;
    QString name;
    QString user;
    QString password; // stored as entered: the servers need it at login
    QString address;
    qint64 port = 9999; // as stored: a number beyond 32 bits is not cut
    bool active = false;    // `authorization`
    bool connected = false; // NULL reads as not connected
};

// The spin box takes up to five digits, so that a port above the highest one
// is seen whole and refused rather than cut to four digits.
constexpr int largestTypedPort = 99999;

// The query of the servers list (id, name, descriptor, flags) of one operator.
QString serversListQuery(qint32 owner);

std::optional<SServerPoint> readServer(qint32 id);

// Every connection point of `owner`, in ascending id order; nothing when the
// table cannot be read.
QVector<SServerPoint> readServers(qint32 owner);

// Writes every field of the row `point.id` and marks it not connected. A port
// outside 1 to 65535 is refused, as for an insert.
bool updateServer(const SServerPoint &point);

// Stores a new connection point of `owner`; returns its id, 0 on a failure.
qint32 insertServer(const SServerPoint &point, qint32 owner);

bool deleteServer(qint32 id);

// The row's `connected` flag; nothing when the row cannot be read.
std::optional<bool> serverConnected(qint32 id);

// Marks the row connected or not, as the hub learns it.
bool setServerConnected(qint32 id, bool connected);
