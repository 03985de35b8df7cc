#include "vaultbaseconnectoptions.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

enum CipherId { Aes128Cbc = 1, Aes256Cbc = 2, ChaCha20 = 3, SqlCipher = 4, Rc4 = 5 };

// How the value of a cipher option is stored.
enum class ValueKind { Flag, Range };

struct CipherOption
{
    const char *option;
    int cipher;
    const char *parameter;
    ValueKind kind;
    int minimum;
    int maximum;
    int defaultValue;
};

// The value-taking cipher options in the order they are matched; per cipher
// this is also the order in which the codec receives its parameters.
const CipherOption cipherOptions[VaultBaseConnectOptions::cipherOptionCount] = {
    {"AES128CBC_LEGACY", Aes128Cbc, "legacy", ValueKind::Flag, 0, 1, 0},
    {"AES128CBC_LEGACY_PAGE_SIZE", Aes128Cbc, "legacy_page_size", ValueKind::Range, 0, 65536, 0},
    {"AES256CBC_LEGACY", Aes256Cbc, "legacy", ValueKind::Flag, 0, 1, 0},
    {"AES256CBC_LEGACY_PAGE_SIZE", Aes256Cbc, "legacy_page_size", ValueKind::Range, 0, 65536, 0},
    {"AES256CBC_KDF_ITER", Aes256Cbc, "kdf_iter", ValueKind::Range, 1, intMax, 4001},
    {"CHACHA20_LEGACY", ChaCha20, "legacy", ValueKind::Flag, 0, 1, 0},
    {"CHACHA20_LEGACY_PAGE_SIZE", ChaCha20, "legacy_page_size", ValueKind::Range, 0, 65536, 4096},
    {"CHACHA20_KDF_ITER", ChaCha20, "kdf_iter", ValueKind::Range, 1, intMax, 64007},
    {"SQLCIPHER_LEGACY", SqlCipher, "legacy", ValueKind::Range, 0, 4, 0},
    {"SQLCIPHER_LEGACY_PAGE_SIZE", SqlCipher, "legacy_page_size", ValueKind::Range, 0, 65536, 4096},
    {"SQLCIPHER_KDF_ITER", SqlCipher, "kdf_iter", ValueKind::Range, 1, intMax, 256000},
    {"SQLCIPHER_FAST_KDF_ITER", SqlCipher, "fast_kdf_iter", ValueKind::Range, 1, intMax, 2},
    {"SQLCIPHER_HMAC_USE", SqlCipher, "hmac_use", ValueKind::Flag, 0, 1, 1},
    {"SQLCIPHER_HMAC_PGNO", SqlCipher, "hmac_pgno", ValueKind::Range, 0, 2, 1},
    {"SQLCIPHER_HMAC_SALT_MASK", SqlCipher, "hmac_salt_mask", ValueKind::Range, 0, 255, 0x3A},
    {"SQLCIPHER_KDF_ALGORITHM", SqlCipher, "kdf_algorithm", ValueKind::Range, 0, 2, 2},
    {"SQLCIPHER_HMAC_ALGORITHM", SqlCipher, "hmac_algorithm", ValueKind::Range, 0, 2, 2},
    {"SQLCIPHER_PLAINTEXT_HEADER_SIZE", SqlCipher, "plaintext_header_size", ValueKind::Range, 0, 100, 0},
    {"RC4_LEGACY_PAGE_SIZE", Rc4, "legacy_page_size", ValueKind::Range, 0, 65536, 0},
};

const char *const cipherNames[] = {"aes128cbc", "aes256cbc", "chacha20", "sqlcipher", "rc4"};

// Reads "= n" after an option name; false when the rest is not of that form.
bool readAssignedNumber(const QString &rest, qint64 *value)
{
    if (!rest.startsWith(QLatin1Char('=')))
        return false;
    bool ok = false;
    const qint64 number = rest.mid(1).trimmed().toLongLong(&ok, 10);
    if (ok)
        *value = number;
    return ok;
}

int bounded(qint64 value, int minimum, int maximum)
{
    return int(qBound<qint64>(minimum, value, maximum));
}

// True when `option` begins with `name`, except that a *_LEGACY name does not
// take an option that begins with the same cipher's *_LEGACY_PAGE_SIZE name.
bool matchesName(const QString &option, const QString &name)
{
    if (!option.startsWith(name))
        return false;
    return !(name.endsWith(QLatin1String("_LEGACY"))
             && option.startsWith(name + QLatin1String("_PAGE_SIZE")));
}

} // namespace

VaultBaseConnectOptions::VaultBaseConnectOptions()
{
    for (int i = 0; i < cipherOptionCount; ++i)
        cipherValues[i] = cipherOptions[i].defaultValue;
}

int _cipherNameToValue(const QString &name)
{
    for (int i = 0; i < 5; ++i) {
        if (name.compare(QLatin1String(cipherNames[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

QString cipherName(int cipher)
{
    if (cipher < 1 || cipher > 5)
        return QString();
    return QString::fromLatin1(cipherNames[cipher - 1]);
}

VaultBaseConnectOptions parseConnectOptions(const QString &text)
{
    using KeyAction = VaultBaseConnectOptions::KeyAction;
    VaultBaseConnectOptions result;

    // Spaces go first, so no value (a new password included) can hold a space
    // or a semicolon.
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    const QStringList parts = compact.split(QLatin1Char(';'));

    for (const QString &part : parts) {
        QString option = part.trimmed();
        qint64 number = 0;

        // Value-taking names, in the order of the option table. A matched name
        // is cut off and the rest stands in for the option from then on.
        const QString busyName = QStringLiteral("QSQLITE_BUSY_TIMEOUT");
        if (matchesName(option, busyName)) {
            option = option.mid(busyName.size()).trimmed();
            if (readAssignedNumber(option, &number))
                result.busyTimeout = bounded(number, intMin, intMax);
        }
        const QString updateKeyName = QStringLiteral("QSQLITE_UPDATE_KEY");
        if (matchesName(option, updateKeyName)) {
            option = option.mid(updateKeyName.size()).trimmed();
            result.keyAction = KeyAction::Update;
            if (option.startsWith(QLatin1Char('=')))
                result.newPassword = option.mid(1);
        }
        const QString useCipherName = QStringLiteral("QSQLITE_USE_CIPHER");
        if (matchesName(option, useCipherName)) {
            option = option.mid(useCipherName.size()).trimmed();
            // The character after the name separates; whichever it is, it is skipped.
            result.cipher = _cipherNameToValue(option.mid(1).trimmed());
        }
        for (int i = 0; i < VaultBaseConnectOptions::cipherOptionCount; ++i) {
            const CipherOption &entry = cipherOptions[i];
            const QString name = QLatin1String(entry.option);
            if (!matchesName(option, name))
                continue;
            option = option.mid(name.size()).trimmed();
            if (!readAssignedNumber(option, &number))
                continue;
            result.cipherValues[i] = entry.kind == ValueKind::Flag
                                         ? (number != 0 ? 1 : 0)
                                         : bounded(number, entry.minimum, entry.maximum);
        }

        // Whole-option names.
        if (option == QLatin1String("QSQLITE_OPEN_READONLY")) {
            result.readOnly = true;
        } else if (option == QLatin1String("QSQLITE_OPEN_URI")) {
            result.openUri = true;
        } else if (option == QLatin1String("QSQLITE_ENABLE_SHARED_CACHE")) {
            result.sharedCache = true;
        } else if (option == QLatin1String("QSQLITE_CREATE_KEY")) {
            result.keyAction = KeyAction::Create;
        } else if (option == QLatin1String("QSQLITE_REMOVE_KEY")) {
            result.keyAction = KeyAction::Remove;
        } else if (option.startsWith(QLatin1String("QSQLITE_ENABLE_REGEXP"))) {
            const QString rest = option.mid(int(qstrlen("QSQLITE_ENABLE_REGEXP"))).trimmed();
            if (rest.isEmpty()) {
                result.regexp = true;
            } else if (readAssignedNumber(rest, &number)) {
                result.regexp = true;
                if (number >= 1)
                    result.regexpCacheSize = bounded(number, 1, intMax);
            }
        }
    }
    return result;
}

QVector<CipherParameter> cipherParameters(const VaultBaseConnectOptions &options)
{
    QVector<CipherParameter> calls;
    const QString name = cipherName(options.cipher);
    if (name.isEmpty())
        return calls;
    // The RC4 scheme exists only in its legacy form.
    if (options.cipher == Rc4)
        calls.append({name, QStringLiteral("legacy"), 1});
    for (int i = 0; i < VaultBaseConnectOptions::cipherOptionCount; ++i) {
        if (cipherOptions[i].cipher == options.cipher)
            calls.append({name, QLatin1String(cipherOptions[i].parameter), options.cipherValues[i]});
    }
    return calls;
}

QByteArray passwordKeyBytes(const QString &password)
{
    // Cut in place, so that no other copy of the key bytes is left behind.
    QByteArray key = password.toUtf8();
    const int length = qMin(key.size(), password.size());
    std::fill(key.begin() + length, key.end(), '\0');
    key.truncate(length);
    return key;
}
