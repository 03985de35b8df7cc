#include "flogin.h"

#include "passwordhash.h"
#include "ui_flogin.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

// The form's background lives in this library's resources.
static void initResources()
{
    Q_INIT_RESOURCE(localdb);
}

namespace {

// Replaces a clear password that has just been verified by its hash.
void replaceLegacyPassword(qint32 id, const QString &password)
{
    const QString hash = hashPassword(password);
    if (hash.isEmpty())
        return;
    QSqlQuery update;
    update.prepare(QStringLiteral("UPDATE users SET password = ? WHERE id = ?"));
    update.addBindValue(hash);
    update.addBindValue(id);
    if (!update.exec())
        qDebug().noquote() << "FLogin::on_bLogin_clicked() cannot store the password hash:" << update.lastError().text();
}

} // namespace

FLogin::FLogin(QWidget *parent) : QDialog(parent), ui(new Ui_FLogin)
{
    initResources();
    ui->setupUi(this);
    ui->label->setText(QStringLiteral("Версия: %1.%2.%3.%4").arg(2).arg(10).arg(3).arg(1));
}

FLogin::~FLogin()
{
    delete ui;
}

void FLogin::on_bLogin_clicked()
{
    const QString name = ui->eLogin->text();
    const QString password = ui->ePassword->text();

    QSqlQuery query;
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT id, password, admin, rfid_format, qr_format, fingerprint_vendor "
                                 "FROM users WHERE name = ? AND enable = 1 ORDER BY id"));
    query.addBindValue(name);
    if (query.exec()) {
        while (query.next()) {
            if (query.value(1).isNull())
                continue;
            const PasswordMatch match = checkPassword(password, query.value(1).toString());
            if (match == PasswordMatch::NoMatch)
                continue;
            userId = query.value(0).toInt();
            admin = query.value(2).toBool();
            rfidFormat = query.value(3).toInt();
            qrFormat = query.value(4).toInt();
            fingerprintVendor = query.value(5).toInt();
            query.finish();
            if (match == PasswordMatch::Legacy)
                replaceLegacyPassword(userId, password);
            qDebug() << "FLogin::on_bLogin_clicked() logged in as user" << userId;
            accept();
            return;
        }
    } else {
        qDebug().noquote() << "FLogin::on_bLogin_clicked()" << query.lastError().text();
    }
    userId = 0;
    admin = false;
    ui->ePassword->clear();
}

void FLogin::on_bCancel_clicked()
{
    close();
}
