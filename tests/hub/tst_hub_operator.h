#pragma once
#include <QObject>

// The operator's settings, the card reader, the card-encoding settings and the
// small services of the hub.
class TestHubOperator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void formatsAreStored();
    void cardNumber_data();
    void cardNumber();
    void cardReaderNotReady();
    void cardReadCompletes();
    void rfidSettings_data();
    void rfidSettings();
    void services();
    void marker();
    void whatQmlSees();
};
