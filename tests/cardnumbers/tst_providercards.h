#pragma once
#include <QObject>

// What a page reaches through its provider: the card conversions, the card
// reader and the QR codes, called from QML on a provider over a real hub.
class TestProviderCards : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void conversionsFromQml();
    void cardReadFromQml();
    void qrFromQml();
};
