#include "cpeerpushes.h"

#include <QDateTime>
#include <memory>

#include "cpeervisor.h"
#include "ctestpeer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cmath>

namespace {

// Whole JSON numbers become integers, as a server sends them.
QVariantMap mapOf(const QJsonObject &object)
{
    QVariantMap map;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        if (value.isDouble() && std::floor(value.toDouble()) == value.toDouble())
            map.insert(it.key(), qlonglong(value.toDouble()));
        else if (value.isObject())
            map.insert(it.key(), mapOf(value.toObject()));
        else
            map.insert(it.key(), value.toVariant());
    }
    return map;
}

} // namespace

CPeerPushes::CPeerPushes(CTestPeer *peer, QObject *parent) : QObject(parent), peer(peer)
{
    connect(peer, &CTestPeer::clientEncrypted, this, &CPeerPushes::start);
    connect(peer, &CTestPeer::clientDisconnected, this, [this](int connection) { delete running.take(connection); });
}

bool CPeerPushes::load(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    pushes.clear();
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).object().value("pushes").toArray()) {
        const QJsonObject source = value.toObject();
        Push push;
        push.after = source.value("after").toInt();
        push.shared = source.value("shared").toBool();
        push.every = source.value("every").toInt();
        push.count = qMax(0, source.value("count").toInt());
        if (source.contains("notify")) {
            const QJsonObject notify = source.value("notify").toObject();
            push.notify = true;
            push.type = notify.value("type").toInt();
            push.text = notify.value("text").toString();
        } else if (source.contains("event")) {
            const QJsonObject event = source.value("event").toObject();
            push.section = event.value("section").toString();
            push.map = mapOf(event.value("map").toObject());
        } else {
            continue;
        }
        pushes.append(push);
    }
    return true;
}

void CPeerPushes::start(int client)
{
    if (pushes.isEmpty())
        return;
    delete running.take(client);
    auto *owner = new QObject(this);
    running.insert(client, owner);
    for (int i = 0; i < pushes.size(); ++i) {
        if (pushes.at(i).shared && pushes.at(i).started)
            continue;
        pushes[i].started = true;
        const int connection = pushes.at(i).shared ? -1 : client;
        QTimer::singleShot(pushes.at(i).after, owner, [this, owner, i, connection] {
            auto sent = std::make_shared<int>(0);
            if (!fire(pushes[i], connection, ++*sent))
                return;
            if (pushes.at(i).every > 0) {
                auto *timer = new QTimer(owner);
                timer->setTimerType(Qt::PreciseTimer);
                connect(timer, &QTimer::timeout, owner, [this, i, connection, timer, sent] {
                    if (!fire(pushes[i], connection, ++*sent))
                        timer->stop();
                });
                timer->start(pushes.at(i).every);
            }
        });
    }
}

bool CPeerPushes::fire(Push &push, int connection, int sent)
{
    const bool more = push.count == 0 || sent < push.count;
    if (push.notify) {
        peer->pushNotify(push.type, push.text, connection);
        return more;
    }
    QVariantMap map = push.map;
    if (map.value("period").toString() == QLatin1String("now"))
        map.insert("period", QDateTime::currentDateTime());
    peer->pushEvent(push.section, map, connection);
    // The scenario's timed queue events stay with the server, as its own passes.
    CPeerVisor::keep(peer->scenario().sections(), push.section, CPeerVisor::completed(push.section, map));
    if (push.map.contains("id"))
        push.map["id"] = push.map.value("id").toLongLong() + 1;
    return more;
}
