#pragma once
#include <QObject>

// The page "Users": accounts created, edited with and without a new
// password, deleted; what a non-administrator sees.
class TestAccounts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void createsAccountThatLogsIn();
    void savesNewAccountOnceThenUpdatesIt();
    void editKeepsHashWithoutNewPassword();
    void editWithNewPasswordReplacesHash();
    void refusesDifferingPasswords();
    void deletesOtherAccountButNotOwn();
    void nonAdministratorSeesOnlyOwnAccount();
    void rowIconColour_data();
    void rowIconColour();
    void screenshot();
};
