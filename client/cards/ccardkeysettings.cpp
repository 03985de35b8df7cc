/*
 * Holds the keys of the card schemes, starting from built-in values that load() replaces one by
 * one with valid settings from the system scope. Each key is judged alone, so a bad entry leaves
 * the others in force. Secrets are overwritten through wipeSecret when they are replaced by a
 * setting or when the object is destroyed.
 */
#include "ccardkeysettings.h"

#include "cardslog.h"

#include <QSettings>

#include <openssl/crypto.h>

namespace {

QByteArray builtIn(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// Replaces `value` with the setting `key` when it is hexadecimal text of
// `length` bytes.
void readSetting(QSettings &settings, const char *key, int length, QByteArray &value)
{
    const QString name = QLatin1String(key);
    if (!settings.contains(name))
        return;
    QByteArray text = settings.value(name).toString().trimmed().toLatin1();
    // Checked by hand because fromHex skips characters that are not hexadecimal instead of
    // failing. A 16-byte key needs exactly 32 digits after trimming, so an empty setting is
    // refused too.
    bool hex = text.size() == length * 2;
    for (char c : qAsConst(text))
        hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
    if (hex) {
        wipeSecret(value);
        value = QByteArray::fromHex(text);
    } else {
        // Logs the setting's name and expected length, but not its text.
        qCDebug(lcCards).noquote() << "CCardKeySettings::load() the setting" << name
                                   << "is not a key of" << length << "bytes; the built-in one is used";
    }
    wipeSecret(text);
}

} // namespace

// A buffer shared with another QByteArray is copied first, so the other holder keeps its value and
// must wipe its own. The secret is empty afterwards.
void wipeSecret(QByteArray &secret)
{
    if (!secret.isEmpty() && !secret.isDetached())
        secret.detach();
    if (!secret.isEmpty())
        OPENSSL_cleanse(secret.data(), size_t(secret.size()));
    secret.clear();
}

CCardKeySettings::CCardKeySettings()
    : defaultSeed(builtIn("e1418efa257ea2e7e29c7987135c5fd8")),
      plusMaster(builtIn("448762f0dd8f24a91ee9304d7cdf984c")),
      plusConfiguration(builtIn("b0431f5c6d612bba0712b1ed7a2687ec")),
      plusLevel3Switch(builtIn("3f0e8932280a205c39500383395cc211")),
      hikvisionB(builtIn("615fcfa1b0c6")),
      hikvisionDes(builtIn("c972c7244f6101ef5fe8723d1a542e64"))
{
}

CCardKeySettings::~CCardKeySettings()
{
    // A new key member has to be added to this list to be wiped as well.
    for (QByteArray *secret : {&defaultSeed, &plusMaster, &plusConfiguration, &plusLevel3Switch, &hikvisionB, &hikvisionDes})
        wipeSecret(*secret);
}

// Copies share their buffers through QByteArray; destroying one leaves the keys of the other
// intact, because wipeSecret detaches first.
CCardKeySettings::CCardKeySettings(const CCardKeySettings &other) = default;
CCardKeySettings &CCardKeySettings::operator=(const CCardKeySettings &other) = default;

CCardKeySettings CCardKeySettings::load()
{
    CCardKeySettings keys;
    QSettings settings(QSettings::SystemScope, QStringLiteral("Tessarin"), QStringLiteral("Client"));
    settings.beginGroup(QStringLiteral("cards"));
    // The lengths must match what the key schemes expect, 16 bytes for AES and two-key DES and 6
    // for a sector key.
    readSetting(settings, "seed", 16, keys.defaultSeed);
    readSetting(settings, "plus_card_master_key", 16, keys.plusMaster);
    readSetting(settings, "plus_configuration_key", 16, keys.plusConfiguration);
    readSetting(settings, "plus_level3_switch_key", 16, keys.plusLevel3Switch);
    readSetting(settings, "hikvision_key_b", 6, keys.hikvisionB);
    readSetting(settings, "hikvision_des_key", 16, keys.hikvisionDes);
    return keys;
}

// An empty result means there is no key for the block, 0x9002 included, so callers must test for
// it.
QByteArray CCardKeySettings::plusKey(int block) const
{
    switch (block) {
    case 0x9000:
        return plusMaster;
    case 0x9001:
        return plusConfiguration;
    case 0x9003:
        return plusLevel3Switch;
    default:
        return QByteArray();
    }
}
