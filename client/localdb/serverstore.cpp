/*
 * Reads and writes rows of `servers` through short-lived queries on the default connection. One
 * column list and one row decoder serve both point readers, and one binding helper serves update
 * and insert, so a new column has to be added to these together. Insert and update check the port
 * before any SQL is run. A failed statement shows in the return value: an empty optional, an empty
 * list, false or 0.
 */
#include "serverstore.h"
#include "localdblog.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The order fixes the indexes 0 to 7 that pointOf reads; a column put in the middle shifts those
// after it. The table name is part of the text, so the readers add only their WHERE.
const QString pointColumns =
    QStringLiteral("id, name, user, password, address, port, authorization, connected FROM servers");

SServerPoint pointOf(const QSqlQuery &query)
{
    SServerPoint point;
    point.id = query.value(0).toInt();
    point.name = query.value(1).toString();
    point.user = query.value(2).toString();
    point.password = query.value(3).toString();
    point.address = query.value(4).toString();
    // Read whole: a stored number beyond 32 bits is not cut to a usable port;
    // what is no number at all reads as 0.
    point.port = query.value(5).toLongLong();
    point.active = query.value(6).toBool();
    point.connected = query.value(7).toBool();
    return point;
}

// Binds the fields that update and insert have in common; both statements must name these
// placeholders exactly. The caller binds `:id` or `:owner` itself. `connected` is not among them,
// so its value in `point` is not stored.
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

QString serversListQuery(qint32 owner)
{
    // `||` joins text: address "alpha" with port 9999 gives "alpha:9999", and authorization 1 with
    // connected 0 gives "10". The owner is a 32-bit integer, so only digits and a sign can enter
    // the text.
    return QStringLiteral("SELECT id, name, address || ':' || port AS descriptor, "
                          "authorization || connected AS flags FROM servers WHERE owner = ")
        + QString::number(owner);
}

std::optional<SServerPoint> readServer(qint32 id)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT ") + pointColumns + QStringLiteral(" WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    // A failed query and an id without a row both end as nullopt.
    if (!query.exec() || !query.next())
        return std::nullopt;
    return pointOf(query);
}

QVector<SServerPoint> readServers(qint32 owner)
{
    QVector<SServerPoint> points;
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT ") + pointColumns + QStringLiteral(" WHERE owner = :owner ORDER BY id"));
    query.bindValue(QStringLiteral(":owner"), owner);
    if (!query.exec()) {
        qCDebug(lcLocalDb).noquote() << "readServers()" << query.lastError().text();
        return points;
    }
    while (query.next())
        points.append(pointOf(query));
    return points;
}

bool updateServer(const SServerPoint &point)
{
    if (!validServerPort(point.port))
        return false;
    QSqlQuery query;
    query.prepare(QStringLiteral("UPDATE servers SET name = :name, user = :user, password = :password, "
                                 "address = :address, port = :port, authorization = :authorization, "
                                 "connected = 0 WHERE id = :id"));
    bindPoint(query, point);
    query.bindValue(QStringLiteral(":id"), point.id);
    // exec also succeeds when no row has this id: true means the statement ran, not that a row
    // changed.
    if (query.exec())
        return true;
    qCWarning(lcLocalDb).noquote() << "updateServer() the connection point is not saved:" << query.lastError().text();
    return false;
}

qint32 insertServer(const SServerPoint &point, qint32 owner)
{
    if (!validServerPort(point.port))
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
    // Reads the new row's id back as the highest one of this owner, such as 7 beside older rows 3
    // and 5; this relies on ids that grow with each insert.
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
    // A NULL flag reads as false here, while a missing row has already given nullopt.
    return query.value(0).toBool();
}

bool setServerConnected(qint32 id, bool connected)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("UPDATE servers SET connected = :connected WHERE id = :id"));
    query.bindValue(QStringLiteral(":connected"), connected ? 1 : 0);
    query.bindValue(QStringLiteral(":id"), id);
    if (query.exec())
        return true;
    qCDebug(lcLocalDb).noquote() << "setServerConnected()" << query.lastError().text();
    return false;
}
