#pragma once
#include <QList>
#include <QObject>

class CTestPeer;

// Servers from the local table, sessions against test peers over TLS, the
// connected flag in the table, and the hub's release.
class TestHubSessions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sessionsMarkTheirServersConnected();
    void failedReconnectsChangeNothing();
    void updateReadsTheRulesAgain();
    void unusablePortIsNeverConnected_data();
    void unusablePortIsNeverConnected();
    void releaseFinishesEveryConnection();

private:
    CTestPeer *addPeer();
    QList<CTestPeer *> peers;
};
