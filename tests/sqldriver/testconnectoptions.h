#pragma once
#include <QObject>

// The connect-option grammar, without a connection.
class TestConnectOptions : public QObject
{
    Q_OBJECT
private slots:
    void settings_data();
    void settings();
    void cipherParameters_data();
    void cipherParameters();
    void keyBytes_data();
    void keyBytes();
};
