#pragma once
#include <QList>
#include <QObject>

class CTestPeer;

// The hub's shared record lists and collections: made on the first start,
// read again on later ones, filled as the servers start, access errors
// unshown, and the card-encoding settings read from two of them.
class TestHubShared : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sharedSetsExistWithoutServers();
    void sharedSetsFillAndAreReadAgainOnStart();
    void accessErrorsOfSharedListsAreNotShown();
    void modelOnSharedListOutlivesTheHub();

private:
    CTestPeer *addPeer();
    QList<CTestPeer *> peers;
};
