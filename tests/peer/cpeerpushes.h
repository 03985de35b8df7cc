#pragma once
#include <QObject>
#include <QString>

class CTestPeer;

// Events and notifications that the standalone peer pushes on its own, read
// from the "pushes" list of a scenario file:
//   { "after": ms, "every": ms (0: once), "notify": { "type": 0..2, "text": "..." } }
//   { "after": ms, "every": ms, "event": { "section": "...", "map": { ... } } }
// An event map's "id", when there, counts up by one at every push. Pushes go
// to every encrypted connection open at that moment.
class CPeerPushes : public QObject
{
    Q_OBJECT
public:
    explicit CPeerPushes(CTestPeer *peer, QObject *parent = nullptr);

    // False when the file cannot be read; a scenario without "pushes" starts none.
    bool load(const QString &fileName, QString *error = nullptr);

private:
    CTestPeer *peer;
};
