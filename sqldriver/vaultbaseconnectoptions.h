#pragma once
#include <QString>
#include <QVector>

#include <array>

// One configuration call for the page codec: vaultbase_config_cipher(connection,
// cipher, parameter, value).
struct CipherParameter
{
    QString cipher;
    QString parameter;
    int value = 0;

    bool operator==(const CipherParameter &other) const
    {
        return cipher == other.cipher && parameter == other.parameter && value == other.value;
    }
};

// The settings a connect-option text asks for; they live only for one open.
struct VaultBaseConnectOptions
{
    enum class KeyAction { None, Create, Update, Remove };

    // Number of value-taking cipher options (AES128CBC_LEGACY .. RC4_LEGACY_PAGE_SIZE).
    static constexpr int cipherOptionCount = 19;

    int busyTimeout = 5000;
    bool readOnly = false;
    bool openUri = false;
    bool sharedCache = false;
    bool regexp = false;
    int regexpCacheSize = 25;
    int cipher = 0; // 0: none chosen, else the scheme id 1..5
    KeyAction keyAction = KeyAction::None;
    QString newPassword; // null unless QSQLITE_UPDATE_KEY=<text> was given
    // Values of the cipher options, in the order of the option table.
    std::array<int, cipherOptionCount> cipherValues;

    VaultBaseConnectOptions();
};

// Parses a connect-option text ("QSQLITE_BUSY_TIMEOUT=250;QSQLITE_OPEN_READONLY").
// Unknown options and unreadable values change nothing.
VaultBaseConnectOptions parseConnectOptions(const QString &options);

// The codec configuration calls for the cipher the options chose, in the order
// the codec expects them; empty when no cipher was chosen.
QVector<CipherParameter> cipherParameters(const VaultBaseConnectOptions &options);

// "aes128cbc" .. "rc4" in any letter case -> 1 .. 5; anything else 0.
int _cipherNameToValue(const QString &name);

// Name of the cipher scheme with the id 1 .. 5; empty for any other id.
QString cipherName(int cipher);

// The key bytes of a password: the first N bytes of its UTF-8 form, N being its
// length in UTF-16 code units. Stored databases depend on this rule.
QByteArray passwordKeyBytes(const QString &password);
