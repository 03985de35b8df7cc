#pragma once
#include <nfc/nfc-types.h>

#include <cstddef>
#include <cstdint>

// What the encoder knows of a selected ISO/IEC 14443-A card: its UID, the
// flags read from ATQA and SAK, the fields of its ATS and the row of the
// identification table it matched. The record is a structure of its own,
// kept beside the library's target record and filled from it.
struct CardInfo
{
    static constexpr int none = -1;

    uint8_t uid[10] = {};
    uint64_t uidLength = 0;
    int32_t uidSizeClass = 0;          // 0 single, 1 double, 2 triple, 3 reserved
    uint8_t bitFrameAnticollision = 0;
    uint8_t randomUid = 0;
    uint8_t uidNotComplete = 0;
    uint8_t iso14443_4Compliant = 0;
    uint8_t iso18092Compliant = 0;
    uint8_t atsPresent = 0;
    int32_t maximumFrameSize = 0;
    uint8_t nadSupported = 0;
    uint8_t cidSupported = 0;
    int32_t nxpChipType = 0;           // 0 virtual card, 1 DESFire, 2 Plus, 3 other
    int32_t memorySizeCode = 0;        // 0 <1k, 1 1k, 2 2k, 3 4k, 4 8k, 15 unspecified, 16 other
    int32_t securityLevelCode = 0;
    int32_t typeIndex = none;          // row result of the ATQA table
    int32_t subIndex = none;           // row of the SAK table
    nfc_modulation modulation = {NMT_ISO14443A, NBR_106};

    // Resets everything but the modulation, which the worker writes before
    // each selection.
    void clear();
};

// Card kinds of the type index, as the worker dispatches them.
enum class CardKind { None, UltralightC, Classic, Plus, Desfire, P3sr008, SmartMx };
CardKind cardKind(int typeIndex);
// Name logged for the kind ("MIFARE_CLASSIC_4K" ...); empty for None.
const char *cardKindName(CardKind kind);
// Job type code of the kind (0 Ultralight C, 1 Classic, 2 Plus, 3 DESFire),
// or -1 for the kinds that have none.
int cardTypeCode(CardKind kind);

// Maximum frame size of an ATS format byte's FSCI (its low nibble); 0 for
// the reserved values 9 to 15.
int frameSizeFromFsci(int fsci);

// Fills `info` from `target`; answers 0.
int nfc_get(const nfc_target &target, CardInfo &info);
// Fills `info` unless its modulation type is not ISO/IEC 14443-A (a null
// record is ignored).
void nfc_get_target(const nfc_target &target, CardInfo *info);
// Fills the record from the target's ISO/IEC 14443-A data and looks the card
// up in the identification table.
void snprint_nfc_iso14443a_info(const nfc_target &target, CardInfo &info);
