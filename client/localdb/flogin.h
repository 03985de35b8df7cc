#pragma once
#include <QDialog>

class QLabel;
class Ui_FLogin;

// The login dialog: checks a name and password against the enabled accounts
// of the local table `users`. After a successful login the result fields hold
// the account; `userId` 0 means nobody logged in.
class FLogin : public QDialog
{
    Q_OBJECT
public:
    explicit FLogin(QWidget *parent = nullptr);
    ~FLogin() override;

    qint32 userId = 0;
    bool admin = false;
    qint32 rfidFormat = 0;
    qint32 qrFormat = 0;
    qint32 fingerprintVendor = 10;

private slots:
    void on_bLogin_clicked();
    void on_bCancel_clicked();

private:
    Ui_FLogin *ui;
    QLabel *messageLabel; // why the last attempt failed, beside the buttons
};
