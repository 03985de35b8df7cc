#include "flogin.h"

#include "accountstore.h"
#include "localdblog.h"
#include "tessarinversion.h"
#include "ui_flogin.h"

#include <QDebug>

// The form's background lives in this library's resources.
static void initResources()
{
    Q_INIT_RESOURCE(localdb);
}

FLogin::FLogin(QWidget *parent) : QDialog(parent), ui(new Ui_FLogin)
{
    initResources();
    ui->setupUi(this);
    ui->label->setText(QStringLiteral("Версия: ") + QStringLiteral(TESSARIN_VERSION_TEXT));
}

FLogin::~FLogin()
{
    delete ui;
}

void FLogin::on_bLogin_clicked()
{
    if (const std::optional<SLoginResult> account = verifyLogin(ui->eLogin->text(), ui->ePassword->text())) {
        userId = account->id;
        admin = account->admin;
        rfidFormat = account->rfidFormat;
        qrFormat = account->qrFormat;
        fingerprintVendor = account->fingerprintVendor;
        qCDebug(lcLocalDb) << "FLogin::on_bLogin_clicked() logged in as user" << userId;
        accept();
        return;
    }
    userId = 0;
    admin = false;
    ui->ePassword->clear();
}

void FLogin::on_bCancel_clicked()
{
    close();
}
