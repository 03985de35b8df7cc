#pragma once
#include <QString>

#include <optional>

// The operator accounts of the table `users` as the login and the client
// settings dialog read and write them, on the default connection, every
// value bound.

// What a successful login hands to the hub.
struct SLoginResult
{
    qint32 id = 0;
    bool admin = false;
    qint32 rfidFormat = 0;
    qint32 qrFormat = 0;
    qint32 fingerprintVendor = 10;
};

// The first enabled account (in id order) named exactly `name` whose stored
// password fits `password`; a legacy clear password that fits is replaced by
// its hash at once. Nothing when no account fits or the query fails.
std::optional<SLoginResult> verifyLogin(const QString &name, const QString &password);

// One account as the account editor shows it; the stored password is never read.
struct SAccount
{
    qint32 id = 0;
    QString name;
    bool admin = false;
    bool enable = false;
};

// The query of the accounts list (id, name, descriptor, flags); a
// non-administrator sees only his own account.
QString usersListQuery(qint32 user, bool admin);

std::optional<SAccount> readAccount(qint32 id);

// Changes name and flags of the account `account.id`, and its password to
// the hash of `newPassword` when one is given; without one the stored hash
// stays.
bool updateAccount(const SAccount &account, const std::optional<QString> &newPassword);

// Stores a new account with the hash of `password` (the empty password
// included); the formats take the table's defaults. Returns the new id, 0 on
// a failure.
qint32 insertAccount(const SAccount &account, const QString &password);

bool deleteAccount(qint32 id);
