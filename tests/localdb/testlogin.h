#pragma once
#include <QObject>

// The login dialog against a prepared database.
class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void login_data();
    void login();
    void failedAttemptEmptiesPassword();
    void shownInRussian();
    void legacyPasswordIsReplacedByHash();
    void leaving_data();
    void leaving();
};
