/*
 * Turns operator passwords into Argon2id strings and checks typed ones against what is stored.
 * checkPassword looks at the stored value's prefix first: a hash goes to libsodium's verifier,
 * anything else is compared as clear text and reported as Legacy on a match. Hashing and verifying
 * need libsodium initialised, which both see to themselves through one shared check.
 */
#include "passwordhash.h"
#include "localdblog.h"

#include <QByteArray>
#include <QDebug>

#include <sodium.h>

namespace {

const char schemeMarker[] = "$argon2id$";

bool sodiumReady()
{
    // sodium_init gives 0 at first, 1 when already initialised and -1 on failure, so both
    // non-negative results count as ready.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Wipes the UTF-8 copy of a password once it is no longer needed.
class SecretBytes
{
public:
    explicit SecretBytes(const QString &text) : bytes(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(bytes.data(), size_t(bytes.size())); }
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;

    const char *data() const { return bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes.size()); }

private:
    QByteArray bytes;
};

} // namespace

QString hashPassword(const QString &password)
{
    if (!sodiumReady()) {
        qCDebug(lcLocalDb) << "hashPassword() libsodium cannot be initialised";
        return {};
    }
    const SecretBytes secret(password);
    char stored[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(stored, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0) {
        qCDebug(lcLocalDb) << "hashPassword() hashing failed";
        return {};
    }
    return QString::fromLatin1(stored);
}

bool isPasswordHash(const QString &stored)
{
    return stored.startsWith(QLatin1String(schemeMarker));
}

PasswordMatch checkPassword(const QString &typed, const QString &stored)
{
    if (isPasswordHash(stored)) {
        if (!sodiumReady())
            return PasswordMatch::NoMatch;
        const QByteArray hash = stored.toLatin1();
        // crypto_pwhash_STRBYTES counts the closing zero, so a genuine hash string is shorter;
        // anything longer is refused before verifying.
        if (hash.size() >= int(crypto_pwhash_STRBYTES))
            return PasswordMatch::NoMatch;
        const SecretBytes secret(typed);
        return crypto_pwhash_str_verify(hash.constData(), secret.data(), secret.size()) == 0
            ? PasswordMatch::Hashed
            : PasswordMatch::NoMatch;
    }
    const SecretBytes secret(typed);
    const SecretBytes clear(stored);
    // sodium_memcmp takes one length for both sides, so the lengths are settled first, in UTF-8
    // bytes: two Cyrillic letters count as 4.
    if (secret.size() != clear.size())
        return PasswordMatch::NoMatch;
    if (secret.size() == 0)
        return PasswordMatch::Legacy;
    return sodium_memcmp(secret.data(), clear.data(), size_t(secret.size())) == 0 ? PasswordMatch::Legacy
                                                                                : PasswordMatch::NoMatch;
}
