#pragma once

// The MIFARE Classic and Plus operations of a card job: the Classic commands,
// the authenticated read and trailer writes of the system's sector, and the
// Plus personalisation; all through the card I/O interface.

#include <QByteArray>
#include <QVariantHash>

#include <nfc/nfc-types.h>

#include <cstdint>

class CCardIo;
class CCardKeySettings;
struct CardInfo;

// MIFARE Classic commands.
enum MifareCommand : uint8_t {
    MifareAuthenticateA = 0x60,
    MifareAuthenticateB = 0x61,
    MifareRead = 0x30,
    MifareWrite = 0xa0,
    MifareTransfer = 0xb0,
    MifareDecrement = 0xc0,
    MifareIncrement = 0xc1,
    MifareRestore = 0xc2
};

// The published transport key of blank cards (six bytes FF).
QByteArray mifareTransportKey();
// Access bytes of the transport configuration (FF 07 80 69) and of the
// system's configuration (78 77 88 00).
QByteArray mifareTransportAccess();
QByteArray mifareSystemAccess();

// The highest block number of a Classic card: 127 for a card with an ATS and
// memory size code 2, otherwise 19, 63 or 255 by the sub-index 1, 2 or 3; -1
// when the record names no Classic size.
int mifareClassicHighestBlock(const CardInfo &info);

// One MIFARE Classic command with easy framing. `parameter` holds the key and
// the last four UID bytes (authentication), 16 data bytes (WRITE) or 4 bytes
// (value commands); READ replaces it with the 16 bytes read. False on any
// failure; a card that refuses a command (-20) is not reported.
bool nfc_initiator_mifare_cmd(CCardIo &io, uint8_t command, uint8_t block, QByteArray &parameter);

// Authenticates the trailer of `sector` with key A and, when given, key B.
bool read_mf_classic(CCardIo &io, const nfc_target &target, uint8_t sector, const QByteArray &keyA,
                     const QByteArray *keyB);

// The MIFARE Classic job of the stored `sector`: an authenticated read, the
// write of the system's trailer (mode 1) or of the transport trailer (mode 2).
void mifareClassicJob(CCardIo &io, const nfc_target &target, const CardInfo &info, QVariantHash &job, uint8_t sector,
                      const QByteArray &seed, const CCardKeySettings &keys);

// The MIFARE Plus personalisation in security level 0 with the system's keys.
void mifarePlusJob(CCardIo &io, const nfc_target &target, const CardInfo &info, QVariantHash &job,
                   const QByteArray &seed, const CCardKeySettings &keys);
