#include "cpeerpushes.h"

#include "ctestpeer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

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
}

bool CPeerPushes::load(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QJsonArray pushes = QJsonDocument::fromJson(file.readAll()).object().value("pushes").toArray();
    for (const QJsonValue &value : pushes) {
        const QJsonObject push = value.toObject();
        auto fire = std::make_shared<std::function<void()>>();
        if (push.contains("notify")) {
            const QJsonObject notify = push.value("notify").toObject();
            const int type = notify.value("type").toInt();
            const QString text = notify.value("text").toString();
            *fire = [this, type, text] { peer->pushNotify(type, text); };
        } else if (push.contains("event")) {
            const QJsonObject event = push.value("event").toObject();
            const QString section = event.value("section").toString();
            auto map = std::make_shared<QVariantMap>(mapOf(event.value("map").toObject()));
            *fire = [this, section, map] {
                peer->pushEvent(section, *map);
                if (map->contains("id"))
                    (*map)["id"] = map->value("id").toLongLong() + 1;
            };
        } else {
            continue;
        }
        const int every = push.value("every").toInt();
        QTimer::singleShot(push.value("after").toInt(), this, [this, fire, every] {
            (*fire)();
            if (every > 0) {
                auto *timer = new QTimer(this);
                connect(timer, &QTimer::timeout, this, [fire] { (*fire)(); });
                timer->start(every);
            }
        });
    }
    return true;
}
