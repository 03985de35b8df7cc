#pragma once
#include "clighthub.h"

#include <QMap>
#include <QString>
#include <QStringList>

class CObjectList;
class CObjectModel;

// What the device model tests share: a light hub that knows servers by id
// and holds shared record lists, rows fed to a list as a server's select
// reply, and a tree written as indented text.
namespace DeviceFixture {

class CDeviceHub : public CLightHub
{
    Q_OBJECT
public:
    // The servers "Server <id>" at 192.0.2.<id>, port 7000 + id.
    explicit CDeviceHub(const QList<int> &servers = { 1, 2 });
    CObjectList *object(const QString &section) const override { return shared.value(section, nullptr); }
    // A shared list of that section, made once, owned by the hub.
    CObjectList *share(const QString &section);

private:
    QMap<QString, CObjectList *> shared;
};

// Plain columns of those names.
QByteArray metadata(const QStringList &fields);
// A JSON array of rows, each with "server" (1 when missing) and any of the
// fields; each server's rows arrive as one select reply of that server.
void feed(CObjectList *list, const QStringList &fields, const QString &rowsJson);
// One line per node, two spaces per level below the root: the name, then
// the flags in brackets when the node has any.
QString dump(const CObjectModel &model);

} // namespace DeviceFixture
