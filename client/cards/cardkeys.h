#pragma once
#include <QByteArray>
#include <QVariantHash>

#include <nfc/nfc-types.h>

#include <cstdint>

struct CardInfo;
class CCardKeySettings;

// Key schemes of a card job's "vendor".
enum CardVendor { VendorUnknown = -1, VendorOwn = 0, VendorHikvision = 1, VendorJobKeys = 255 };

// The job's "vendor": VendorOwn when the job has none, VendorUnknown when it
// is no whole number (a text such as "abc", a fraction, a flag), which no
// key scheme accepts.
int cardJobVendor(const QVariantHash &job);

// The byte of the derivation block between the UID and the ATQA of the AES
// card key.
extern const uint8_t cardKeyFiller;

// The 16-byte derivation block: the UID bytes, `middle`, the two ATQA bytes
// as the reader reports them and the SAK, repeated and cut after 16 bytes.
QByteArray derivationBlock(const nfc_target &target, const CardInfo &info, uint8_t middle);

// The AES card key of MIFARE Plus and DESFire cards into `key` (16 bytes).
// Answers 0 on success, 1 when the job's "vendor" or keys do not allow it.
int createKey(const nfc_target &target, const CardInfo &info, QByteArray &key, const QByteArray &seed,
              const QVariantHash &job);

// Keys A and B (6 bytes each) of a MIFARE Classic sector. Answers 0 on
// success, 1 on failure ("vendor" 1 sets key B before it refuses a UID that
// is not 4 bytes long).
int createKey(const nfc_target &target, const CardInfo &info, QByteArray &keyA, QByteArray &keyB, uint8_t sector,
              const QByteArray &seed, const QVariantHash &job, const CCardKeySettings &keys);
