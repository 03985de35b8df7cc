#pragma once
#include <QByteArray>

// The installation's secrets of the card key scheme, read from the system
// scope of the native settings store (organisation "Tessarin", application
// "Client", group "cards") as hexadecimal text:
//   seed                    default seed of the key derivation (16 bytes)
//   plus_card_master_key    MIFARE Plus block 9000 (16 bytes)
//   plus_configuration_key  MIFARE Plus block 9001 (16 bytes)
//   plus_level3_switch_key  MIFARE Plus block 9003 (16 bytes)
//   hikvision_key_b         key B of the "hikvision" scheme (6 bytes)
//   hikvision_des_key       two-key Triple-DES key of the "hikvision" scheme (16 bytes)
// A missing value, or one that is not hexadecimal text of the right length,
// gives the built-in value. No value is ever logged.
class CCardKeySettings
{
public:
    // The built-in values.
    CCardKeySettings();
    ~CCardKeySettings();
    CCardKeySettings(const CCardKeySettings &other);
    CCardKeySettings &operator=(const CCardKeySettings &other);

    // The built-in values, replaced by the installation's settings.
    static CCardKeySettings load();

    const QByteArray &seed() const { return defaultSeed; }
    // The 16-byte key of a Plus personalisation block (0x9000, 0x9001,
    // 0x9003); empty for any other block.
    QByteArray plusKey(int block) const;
    const QByteArray &hikvisionKeyB() const { return hikvisionB; }
    const QByteArray &hikvisionDesKey() const { return hikvisionDes; }

private:
    QByteArray defaultSeed;
    QByteArray plusMaster;
    QByteArray plusConfiguration;
    QByteArray plusLevel3Switch;
    QByteArray hikvisionB;
    QByteArray hikvisionDes;
};

// Overwrites the bytes of a secret before it is released.
void wipeSecret(QByteArray &secret);
