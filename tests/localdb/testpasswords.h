#pragma once
#include <QObject>

// Password hashing and the deployment values.
class TestPasswords : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void hashIsSaltedAndMarked();
    void checkPassword_data();
    void checkPassword();
    void generatedKeyIsKeptOwnerOnly();
    void deploymentValuesWin();
};
