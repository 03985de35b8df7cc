#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

class CTestPeer;

// Events and notifications that the standalone peer pushes on its own to
// the hub sessions of its clients (CTestPeer::sessions: not to their video
// tunnels), read from the "pushes" list of a scenario file; the times count
// from the moment the client's connection is encrypted:
//   { "after": ms, "every": ms (0: once), "notify": { "type": 0..2, "text": "..." } }
//   { "after": ms, "every": ms, "count": n (0: no end), "event": { "section": "...", "map": { ... } } }
// The pushes keep the pace of "every" from the first one on: a timeout that
// comes late sends every push due by then.
// An event map's "id", when there, counts up by one at every push; a "period"
// of "now" is the moment of the push. With "shared": true a push runs once,
// from the first client's encryption, and goes to every session connected.
class CPeerPushes : public QObject
{
    Q_OBJECT
public:
    explicit CPeerPushes(CTestPeer *peer, QObject *parent = nullptr);

    // False when the file cannot be read; a scenario without "pushes" pushes nothing.
    bool load(const QString &fileName, QString *error = nullptr);

private:
    struct Push
    {
        int after = 0;
        int every = 0;
        int count = 0;
        bool shared = false;
        bool started = false; // a shared push, once it runs
        bool notify = false;
        int type = 0;
        QString text;
        QString section;
        QVariantMap map;
    };

    void start(int connection);
    // False once the push has been sent its count of times.
    bool fire(Push &push, int connection, int sent);

    CTestPeer *peer;
    QList<Push> pushes;
    QHash<int, QObject *> running; // a connection's timers, by connection
    QObject *shared = nullptr; // the timers of the shared pushes
};
