#pragma once
#include <QString>

// Operator passwords are stored as Argon2id hashes in libsodium's string
// form; its "$argon2id$" prefix marks a stored value as a hash. A stored value
// without it is a clear password left by an older installation.

enum class PasswordMatch {
    NoMatch,  // the typed password does not fit the stored value
    Hashed,   // verified against a stored hash
    Legacy,   // equals a stored clear value, which should now be replaced by its hash
};

// Salted hash of a password in its stored form; empty when hashing failed.
QString hashPassword(const QString &password);

// Whether a stored value carries the hash scheme's marker.
bool isPasswordHash(const QString &stored);

// Checks a typed password against a stored value (hash or legacy clear text).
PasswordMatch checkPassword(const QString &typed, const QString &stored);
