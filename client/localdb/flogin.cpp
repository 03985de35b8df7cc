/*
 * Runs the login attempt. A click passes the typed name and password to `verifyLogin`; a match is
 * copied to the public result fields and closes the dialog as accepted, while a failure clears the
 * password, shows a reason and leaves the dialog open for another try.
 */
#include "flogin.h"

#include "accountstore.h"
#include "localdblog.h"
#include "tessarinversion.h"
#include "ui_flogin.h"

#include <QDebug>
#include <QLabel>
#include <QSqlDatabase>

// The form's background lives in this library's resources.
static void initResources()
{
    // The macro must not be expanded inside a namespace, hence a function at file level.
    Q_INIT_RESOURCE(localdb);
}

FLogin::FLogin(QWidget *parent) : QDialog(parent), ui(new Ui_FLogin)
{
    initResources();
    ui->setupUi(this);
    ui->label->setText(QStringLiteral("Версия: ") + QStringLiteral(TESSARIN_VERSION_TEXT));

    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("lMessage"));
    messageLabel->setGeometry(6, 305, 128, 41);
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    messageLabel->setStyleSheet(QStringLiteral("color: rgb(184, 98, 61); font-size: 8pt;"));
}

FLogin::~FLogin()
{
    delete ui;
}

void FLogin::on_bLogin_clicked()
{
    if (const std::optional<SLoginResult> account = verifyLogin(ui->eLogin->text(), ui->ePassword->text())) {
        // The results are stored before `accept()`, so they are ready when the opener continues.
        userId = account->id;
        admin = account->admin;
        rfidFormat = account->rfidFormat;
        qrFormat = account->qrFormat;
        fingerprintVendor = account->fingerprintVendor;
        qCDebug(lcLocalDb) << "FLogin::on_bLogin_clicked() logged in as user" << userId;
        accept();
        return;
    }
    // Only these two are reset; the other result fields mean something only when `userId` is not
    // 0.
    userId = 0;
    admin = false;
    ui->ePassword->clear();
    // The operator learns why; which of name and password was wrong stays unsaid.
    if (!QSqlDatabase::database(QSqlDatabase::defaultConnection, false).isOpen())
        messageLabel->setText(tr("The local database is not available: nobody can log in"));
    else if (ui->eLogin->text().isEmpty())
        messageLabel->setText(tr("Enter the login name"));
    else
        messageLabel->setText(tr("Wrong login or password"));
}

void FLogin::on_bCancel_clicked()
{
    close();
}
