#include "serverstore.h"
#include "localdblog.h"

#include <QDebug>
#include <climits>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

void bindPoint(QSqlQuery &query, const SServerPoint &point)
{
    query.bindValue(QStringLiteral(":name"), point.name);
    query.bindValue(QStringLiteral(":user"), point.user);
    query.bindValue(QStringLiteral(":password"), point.password);
    query.bindValue(QStringLiteral(":address"), point.address);
    query.bindValue(QStringLiteral(":port"), point.port);
    query.bindValue(QStringLiteral(":authorization"), point.active);
}

} // namespace

bool validPort(int port)
{
    return port >= minimumServerPort && port <= maximumServerPort;
}

QString serversListQuery(qint32 owner)
{
    return QStringLiteral("SELECT id, name, address || ':' || port AS descriptor, "
                          "authorization || connected AS flags FROM servers WHERE owner = ")
        + QString::number(owner);
}

std::optional<SServerPoint> readServer(qint32 id)
{
    QSqlQuery query;
    query.prepare(QStringLiteral(
        "SELECT id, name, user, password, address, port, authorization, connected FROM servers WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    SServerPoint point;
    point.id = query.value(0).toInt();
    point.name = query.value(1).toString();
    point.user = query.value(2).toString();
    point.password = query.value(3).toString();
    point.address = query.value(4).toString();
    // Read whole: a stored number beyond 32 bits is not cut to a usable port.
    point.port = int(qBound<qlonglong>(INT_MIN, query.value(5).toLongLong(), INT_MAX));
    point.active = query.value(6).toBool();
    point.connected = query.value(7).toBool();
    return point;
}

bool updateServer(const SServerPoint &point)
{
    if (!validPort(point.port))
        return false;
    QSqlQuery query;
    query.prepare(QStringLiteral("UPDATE servers SET name = :name, user = :user, password = :password, "
                                 "address = :address, port = :port, authorization = :authorization, "
                                 "connected = 0 WHERE id = :id"));
    bindPoint(query, point);
    query.bindValue(QStringLiteral(":id"), point.id);
    if (query.exec())
        return true;
    qCWarning(lcLocalDb).noquote() << "updateServer() the connection point is not saved:" << query.lastError().text();
    return false;
}

qint32 insertServer(const SServerPoint &point, qint32 owner)
{
    if (!validPort(point.port))
        return 0;
    QSqlQuery query;
    query.prepare(QStringLiteral("INSERT INTO servers (name, user, password, address, port, authorization, owner) "
                                 "VALUES (:name, :user, :password, :address, :port, :authorization, :owner)"));
    bindPoint(query, point);
    query.bindValue(QStringLiteral(":owner"), owner);
    if (!query.exec()) {
        qCWarning(lcLocalDb).noquote() << "insertServer() the connection point is not saved:" << query.lastError().text();
        return 0;
    }
    QSqlQuery last;
    last.prepare(QStringLiteral("SELECT id FROM servers WHERE owner = :owner ORDER BY id DESC LIMIT 1"));
    last.bindValue(QStringLiteral(":owner"), owner);
    return last.exec() && last.next() ? last.value(0).toInt() : 0;
}

bool deleteServer(qint32 id)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("DELETE FROM servers WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    if (query.exec())
        return true;
    qCWarning(lcLocalDb).noquote() << "deleteServer() the connection point is not deleted:" << query.lastError().text();
    return false;
}

std::optional<bool> serverConnected(qint32 id)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT connected FROM servers WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toBool();
}
