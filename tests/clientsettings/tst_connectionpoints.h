#pragma once
#include <QObject>

// The page "Servers": the operator's own connection points created, edited
// and deleted, the connection state, and the hub reconnecting after a save.
class TestConnectionPoints : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void newPointStartsWithDefaults();
    void createsPointOfOperator();
    void editResetsConnected();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void showsOnlyOwnPoints();
    void typedPort_data();
    void typedPort();
    void stateAfterSave_data();
    void stateAfterSave();
    void connectionState_data();
    void connectionState();
    void unusableStoredPort_data();
    void unusableStoredPort();
    void readOnlyDatabaseRefusesVisibly_data();
    void readOnlyDatabaseRefusesVisibly();
    void shownInRussian();
    void hubReconnectsToSavedPoint();
    void correctedPortReconnects();
    void pointSaysWhyItDoesNotConnect();
};
