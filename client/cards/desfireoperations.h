#pragma once

// The MIFARE DESFire operations of a card job: authentication with the key a
// version announces, the read that proves the system's application key, the
// write that sets it up, and the clearing; all through the card I/O interface.

#include <QByteArray>
#include <QVariantHash>

#include <nfc/nfc-types.h>

#include <cstdint>

class CCardIo;
class CDesfireTag;
struct CardInfo;

// Key version that marks an application key set by the system.
constexpr uint8_t systemDesfireKeyVersion = 0x42;
// Application that clearing sets up.
constexpr uint32_t clearDesfireAid = 0x000001;

// Authenticates `keyNumber` with the factory or test key that its version
// announces; 0 on success, -1 on failure.
int mifare_desfire_auto_authenticate(CDesfireTag &tag, uint8_t keyNumber);

// Proves that application `aid` carries the system's key `applicationKey`;
// 1 on success, -1 on failure.
int read_mf_desfire(CCardIo &io, const nfc_target &target, const QByteArray &applicationKey, uint32_t aid);

// Sets the card up: the PICC master key (the first 8 bytes of `piccKeySource`
// as a DES key) when `changePiccKey` is set, and application `aid` with the
// AES key `applicationKey`, version 42. 1 on success, -1 on failure; nothing
// done before a failure is undone.
int write_mf_desfire(CCardIo &io, const nfc_target &target, const QByteArray &applicationKey,
                     const QByteArray &piccKeySource, uint32_t aid, bool changePiccKey);

// The set-up on application 000001.
int clear_mf_desfire(CCardIo &io, const nfc_target &target, const QByteArray &applicationKey,
                     const QByteArray &piccKeySource);

// The DESFire job: an authenticated read (mode 0 with "auth"), the set-up
// (mode 1) or the clear (mode 2), with the seed as the PICC key source.
void mifareDesfireJob(CCardIo &io, const nfc_target &target, const CardInfo &info, QVariantHash &job,
                      const QByteArray &seed);
