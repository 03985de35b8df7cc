#pragma once
#include <QObject>

// Opening and closing: the open flags, the busy time-out, the key actions and
// the errors of a failed open.
class TestOpen : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void busyTimeout_data();
    void busyTimeout();
    void readOnly();
    void uriFileName();
    void missingFileReadOnlyFails();
    void keyActions_data();
    void keyActions();
    void notADatabaseIsInvalidPassword();
    void lockedFileIsNoInvalidPassword();
    void keyNeverSharesACache_data();
    void keyNeverSharesACache();
    void keyedDatabaseNeverJoinsASharedCache_data();
    void keyedDatabaseNeverJoinsASharedCache();
    void storedSqlCannotReachFiles();
    void closeFinalizesLiveResults();
};
