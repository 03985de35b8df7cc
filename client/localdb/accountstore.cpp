/*
 * Runs the SQL for login and for the operator accounts in the users table. Each query uses Qt's
 * default database connection, which must be open before the first call and used from its own
 * thread. New passwords pass through hashPassword(), and an empty hash stops the write;
 * verifyLogin() checks a stored value with checkPassword() and replaces it by a hash after a
 * Legacy match. Database errors are not thrown but come back as an empty optional, false or 0.
 */
#include "accountstore.h"

#include "passwordhash.h"
#include "localdblog.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Replaces a clear password that has just been verified by its hash.
void replaceLegacyPassword(qint32 id, const QString &password)
{
    const QString hash = hashPassword(password);
    // Without a hash the stored value stays as it is, so the next login matches as Legacy again
    // and retries.
    if (hash.isEmpty())
        return;
    QSqlQuery update;
    update.prepare(QStringLiteral("UPDATE users SET password = ? WHERE id = ?"));
    update.addBindValue(hash);
    update.addBindValue(id);
    // A failed update is only logged: the password has already been verified, and the login goes
    // on.
    if (!update.exec())
        qCDebug(lcLocalDb).noquote() << "verifyLogin() cannot store the password hash:" << update.lastError().text();
}

} // namespace

std::optional<SLoginResult> verifyLogin(const QString &name, const QString &password)
{
    QSqlQuery query;
    query.setForwardOnly(true);
    // Disabled accounts are left out here. Names may repeat, so the order by id makes the lowest
    // id with a matching password win.
    query.prepare(QStringLiteral("SELECT id, password, admin, rfid_format, qr_format, fingerprint_vendor "
                                 "FROM users WHERE name = ? AND enable = 1 ORDER BY id"));
    query.addBindValue(name);
    if (!query.exec()) {
        qCDebug(lcLocalDb).noquote() << "verifyLogin()" << query.lastError().text();
        return std::nullopt;
    }
    while (query.next()) {
        // An account whose password is NULL cannot log in, not even with an empty password.
        if (query.value(1).isNull())
            continue;
        const PasswordMatch match = checkPassword(password, query.value(1).toString());
        if (match == PasswordMatch::NoMatch)
            continue;
        SLoginResult result;
        result.id = query.value(0).toInt();
        result.admin = query.value(2).toBool();
        result.rfidFormat = query.value(3).toInt();
        result.qrFormat = query.value(4).toInt();
        result.fingerprintVendor = query.value(5).toInt();
        // The values are copied before this call, because finish() ends access to the row. It also
        // closes the select before the update below goes to the same table.
        query.finish();
        if (match == PasswordMatch::Legacy)
            replaceLegacyPassword(result.id, password);
        return result;
    }
    return std::nullopt;
}

QString usersListQuery(qint32 user, bool admin)
{
    // Where || concatenates, as in standard SQL, an enable of 1 gives the flags "11" and 0 gives
    // "00".
    QString query = QStringLiteral(
        "SELECT id, name, CASE WHEN admin = 1 THEN 'Administrator' ELSE 'Operator' END AS descriptor, "
        "enable || enable AS flags FROM users");
    // An operator who is no administrator gets only the own row: user 7 adds " WHERE id = 7". The
    // id is an integer, so it needs no quoting.
    if (!admin)
        query += QStringLiteral(" WHERE id = ") + QString::number(user);
    return query;
}

std::optional<SAccount> readAccount(qint32 id)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT id, name, admin, enable FROM users WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    // A failed query and an unknown id look the same to the caller.
    if (!query.exec() || !query.next())
        return std::nullopt;
    SAccount account;
    account.id = query.value(0).toInt();
    account.name = query.value(1).toString();
    account.admin = query.value(2).toBool();
    account.enable = query.value(3).toBool();
    return account;
}

bool updateAccount(const SAccount &account, const std::optional<QString> &newPassword)
{
    QString hash;
    if (newPassword) {
        // Hashing comes before the query, so a failure here leaves the name and the rights
        // unchanged too.
        hash = hashPassword(*newPassword);
        if (hash.isEmpty())
            return false;
    }
    QSqlQuery query;
    // Without a new password the column is not named at all and keeps its value. The text chosen
    // here and the binding of :password below depend on the same test and must stay in step.
    query.prepare(newPassword
            ? QStringLiteral("UPDATE users SET name = :name, admin = :admin, enable = :enable, password = :password "
                             "WHERE id = :id")
            : QStringLiteral("UPDATE users SET name = :name, admin = :admin, enable = :enable WHERE id = :id"));
    query.bindValue(QStringLiteral(":name"), account.name);
    query.bindValue(QStringLiteral(":admin"), account.admin);
    query.bindValue(QStringLiteral(":enable"), account.enable);
    if (newPassword)
        query.bindValue(QStringLiteral(":password"), hash);
    query.bindValue(QStringLiteral(":id"), account.id);
    // True means that the statement ran, not that a row with this id was found.
    if (query.exec())
        return true;
    qCDebug(lcLocalDb).noquote() << "updateAccount()" << query.lastError().text();
    return false;
}

qint32 insertAccount(const SAccount &account, const QString &password)
{
    const QString hash = hashPassword(password);
    // Ids returned on success come from the table; 0 is the failure value.
    if (hash.isEmpty())
        return 0;
    // The format and vendor columns that verifyLogin() reads are not set here, so a new row gets
    // their column defaults.
    QSqlQuery query;
    query.prepare(QStringLiteral(
        "INSERT INTO users (name, password, admin, enable) VALUES (:name, :password, :admin, :enable)"));
    query.bindValue(QStringLiteral(":name"), account.name);
    query.bindValue(QStringLiteral(":password"), hash);
    query.bindValue(QStringLiteral(":admin"), account.admin);
    query.bindValue(QStringLiteral(":enable"), account.enable);
    if (!query.exec()) {
        qCDebug(lcLocalDb).noquote() << "insertAccount()" << query.lastError().text();
        return 0;
    }
    QSqlQuery last;
    return last.exec(QStringLiteral("SELECT id FROM users ORDER BY id DESC LIMIT 1")) && last.next()
        ? last.value(0).toInt()
        : 0;
}

bool deleteAccount(qint32 id)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("DELETE FROM users WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    // As in updateAccount(), an id without a row still counts as success.
    return query.exec();
}
