/*
 * Sends the events and notifications of a scenario file to hub sessions on timers. load() fills
 * the list of pushes, then the encryption of a client runs start(), which sets single-shot timers
 * whose timeout calls fire() and, for a repeated push, starts a repeating timer. The timers belong
 * to an owner object, one per connection and one for the shared pushes, so deleting an owner stops
 * its timers. They keep indexes into the list, so load() has to come before the first client.
 */
#include "cpeerpushes.h"

#include <QDateTime>
#include <QElapsedTimer>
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
        // Values inside an array go through toVariant() as a whole and miss this conversion.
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
    // Deleted later: a push's write to a connection reset by its client closes
    // the connection there and then, inside the push's own timer.
    connect(peer, &CTestPeer::clientDisconnected, this, [this](int connection) {
        if (QObject *owner = running.take(connection))
            owner->deleteLater();
    });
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
        // A negative count becomes 0, which fire() takes as no end.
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
            // An entry of neither kind is left out; one with both counts as a notification.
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
    // A second encryption signal for the same connection replaces its timers instead of doubling
    // the pushes.
    if (QObject *previous = running.take(client))
        previous->deleteLater();
    auto *mine = new QObject(this);
    running.insert(client, mine);
    for (int i = 0; i < pushes.size(); ++i) {
        if (pushes.at(i).shared && pushes.at(i).started)
            continue;
        pushes[i].started = true;
        // In fire() a negative connection stands for every session.
        const int connection = pushes.at(i).shared ? -1 : client;
        // A shared push outlives the client that started it.
        if (pushes.at(i).shared && !shared)
            shared = new QObject(this);
        QObject *owner = pushes.at(i).shared ? shared : mine;
        QTimer::singleShot(pushes.at(i).after, owner, [this, owner, i, connection] {
            // The counter is held by a shared pointer because the repeating timer goes on counting
            // after this lambda is gone.
            auto sent = std::make_shared<int>(0);
            if (!fire(pushes[i], connection, ++*sent))
                return;
            if (pushes.at(i).every > 0) {
                // The pushes keep their schedule from the first: a timeout
                // that comes late sends every push due by then.
                auto since = std::make_shared<QElapsedTimer>();
                since->start();
                auto *timer = new QTimer(owner);
                timer->setTimerType(Qt::PreciseTimer);
                connect(timer, &QTimer::timeout, owner, [this, i, connection, timer, sent, since] {
                    // The first push is already sent, hence the 1. With "every" at 100 and a
                    // timeout at 350 ms, due is 1 + 3 = 4, so a counter of 1 leads to pushes 2, 3
                    // and 4 at once.
                    const qint64 due = 1 + since->elapsed() / pushes.at(i).every;
                    while (*sent < due) {
                        if (!fire(pushes[i], connection, ++*sent)) {
                            timer->stop();
                            return;
                        }
                    }
                });
                timer->start(pushes.at(i).every);
            }
        });
    }
}

bool CPeerPushes::fire(Push &push, int connection, int sent)
{
    // The caller has already raised sent, so a push skipped for lack of a session uses up its
    // count too. With a count of 3, the calls with sent 1 and 2 return true and the one with 3
    // returns false.
    const bool more = push.count == 0 || sent < push.count;
    const QList<int> sessions = peer->sessions();
    const QList<int> to = connection < 0 ? sessions : QList<int> { connection };
    if (connection >= 0 && !sessions.contains(connection))
        return more; // not a session (yet, or any more)
    if (push.notify) {
        for (int session : to)
            peer->pushNotify(push.type, push.text, session);
        return more;
    }
    // The moment goes into a copy, so the stored map keeps its "now" for the next push.
    QVariantMap map = push.map;
    if (map.value("period").toString() == QLatin1String("now"))
        map.insert("period", QDateTime::currentDateTime());
    peer->pushEvent(push.section, map, to);
    // The scenario's timed queue events stay with the server, as its own passes.
    CPeerVisor::keep(peer->scenario().sections(), push.section, CPeerVisor::completed(push.section, map));
    // The id counts up in the list itself, so connections running the same push draw on one
    // sequence: from 500 the first push carries 500 and the next 501, whichever client gets it.
    if (push.map.contains("id"))
        push.map["id"] = push.map.value("id").toLongLong() + 1;
    return more;
}
