#pragma once
#include <QObject>

// Card number conversions, the card order preference and the card
// parameter lists of read and write jobs.
class TestCardNumbers : public QObject
{
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void rfid_data();
    void rfid();
    void cardReversPreference();
    void listCardParams_data();
    void listCardParams();
};
