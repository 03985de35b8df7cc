/*
 * Turns the raw ISO/IEC 14443-A data of a selected target into a CardInfo record and sorts the
 * card into a kind. Both nfc_get and nfc_get_target lead to snprint_nfc_iso14443a_info, which
 * clears the record, copies the UID, splits ATQA and SAK into flags, then reads the ATS and
 * searches the two tables. The typeIndex found there goes to cardKind, whose result selects the
 * log name and the job type code.
 */
#include "cardinfo.h"

#include <cstring>

namespace {

struct AtqaRow
{
    uint16_t atqa;
    // Bits cleared here are ignored in the comparison and must be zero in `atqa` too. With 0xff0f,
    // the row for 0x0004 also accepts 0x0044.
    uint16_t mask;
    int typeIndex;
    // Positions in sakTable, so rows there cannot be moved freely. The unused tail is filled with
    // zeros, which are valid positions; without the -1 they would match row 0.
    int sakRows[8];  // ended by -1
};

struct SakRow
{
    uint8_t sak;
    uint8_t mask;
};

// The identification table, looked up in row order; the last matching pair
// wins. Row 10 has no SAK rows and never matches.
const AtqaRow atqaTable[] = {
    {0x0044, 0xffff, 0, {0, -1}},                       // Ultralight
    {0x0044, 0xffff, 1, {0, -1}},                       // Ultralight C
    {0x0004, 0xff0f, 2, {1, -1}},                       // Mini
    {0x0004, 0xff0f, 3, {2, -1}},                       // Classic 1K
    {0x0002, 0xff0f, 4, {3, -1}},                       // Classic 4K
    {0x0004, 0xffff, 5, {5, 6, 7, 8, 9, -1}},           // Plus, 4-byte UID
    {0x0002, 0xffff, 5, {5, 6, 7, 8, 9, -1}},           // Plus, 4-byte UID
    {0x0044, 0xffff, 6, {4, 5, 6, 7, 8, 9, -1}},        // Plus, 7-byte UID
    {0x0042, 0xffff, 6, {4, 5, 6, 7, 8, 9, -1}},        // Plus, 7-byte UID
    {0x0344, 0xffff, 7, {10, -1}},                      // DESFire
    {0x0044, 0xffff, 8, {-1}},                          // P3SR008
    {0x0002, 0xf0ff, 10, {11, -1}},                     // SmartMX, MIFARE 4K emulation
    {0x0048, 0xf0ff, 11, {11, -1}},                     // SmartMX, 7-byte UID
};

const SakRow sakTable[] = {
    {0x00, 0xff},  // Ultralight, Ultralight C
    {0x09, 0xff},  // Mini
    {0x08, 0xff},  // Classic 1K
    {0x18, 0xff},  // Classic 4K
    {0x08, 0xff},  // Plus 2K, level 1
    {0x18, 0xff},  // Plus 4K, level 1
    {0x10, 0xff},  // Plus 2K, level 2
    {0x11, 0xff},  // Plus 4K, level 2
    {0x20, 0xff},  // Plus 2K, level 3
    {0x20, 0xff},  // Plus 4K, level 3
    {0x20, 0xff},  // DESFire
    {0x00, 0x00},  // SmartMX, any SAK
};

// True when exactly one of the low five bits is set: 0x04 passes, 0x00 and 0x06 do not.
bool singleBit(uint8_t value)
{
    return value == 1 || value == 2 || value == 4 || value == 8 || value == 16;
}

// Bits 1 to 3 decide first, whatever bit 0 is: 0x02 gives 3. Only for the remaining values does
// the whole low nibble count, so 0x0e gives 4 and 0x0f gives 5. The 0 of a cleared record means no
// code was read.
int securityLevel(uint8_t value)
{
    const int bits = (value >> 1) & 0x07;
    if (bits == 0)
        return 2;
    if (bits == 1)
        return 3;
    switch (value & 0x0f) {
    case 0x0e:
        return 4;
    case 0x0f:
        return 5;
    default:
        return 6;
    }
}

void readAts(const nfc_iso14443a_info &nai, CardInfo &info)
{
    const size_t length = nai.szAtsLen < sizeof nai.abtAts ? nai.szAtsLen : sizeof nai.abtAts;
    if (length == 0)
        return;
    const uint8_t *ats = nai.abtAts;
    info.atsPresent = 1;
    info.maximumFrameSize = frameSizeFromFsci(ats[0] & 0x0f);
    size_t position = 1;
    // A short ATS can leave `position` past its end, so each later read compares it with `length`
    // first.
    if (ats[0] & 0x10)
        ++position;  // TA(1)
    if (ats[0] & 0x20)
        ++position;  // TB(1)
    if ((ats[0] & 0x40) && position < length) {
        info.nadSupported = ats[position] & 0x01;
        info.cidSupported = (ats[position] & 0x02) ? 1 : 0;
        ++position;
    }
    if (position >= length || ats[position] != 0xc1)
        return;
    // Exactly five bytes from 0xc1 on is the short form, without a chip byte: chip type and memory
    // size keep their cleared 0. With 0xc1 at index 4 and a length of 9, the level is read from
    // index 7; in the longer form it is read from index 8.
    if (length == position + 5) {
        position += 2;
    } else {
        if (position + 2 < length) {
            const uint8_t chip = ats[position + 2];
            const int family = chip >> 4;
            info.nxpChipType = family <= 2 ? family : 3;
            const int memory = chip & 0x0f;
            info.memorySizeCode = (memory <= 4 || memory == 15) ? memory : 16;
        }
        position += 3;
    }
    if (position + 2 < length)
        info.securityLevelCode = securityLevel(ats[position + 1]);
}

// Goes on after a match, so later, more specific rows override earlier ones. ATQA 0x0044 with SAK
// 0x00 matches type 0, then type 1, and ends as type 1 with subIndex 0. Without a match both
// indexes stay at `none`.
void lookUp(const nfc_iso14443a_info &nai, CardInfo &info)
{
    const uint16_t atqa = uint16_t(nai.abtAtqa[0] << 8 | nai.abtAtqa[1]);
    for (const AtqaRow &row : atqaTable) {
        if ((atqa & row.mask) != row.atqa)
            continue;
        for (int sakRow : row.sakRows) {
            if (sakRow < 0)
                break;
            if ((nai.btSak & sakTable[sakRow].mask) == sakTable[sakRow].sak) {
                info.typeIndex = row.typeIndex;
                info.subIndex = sakRow;
            }
        }
    }
}

} // namespace

void CardInfo::clear()
{
    // nfc_get_target tests the modulation before it fills a record, so the value has to survive
    // the reset for the next call.
    const nfc_modulation kept = modulation;
    *this = CardInfo();
    modulation = kept;
}

CardKind cardKind(int typeIndex)
{
    switch (typeIndex) {
    case 0:
    case 1:
        return CardKind::UltralightC;
    case 2:
    case 3:
    case 4:
        return CardKind::Classic;
    case 5:
    case 6:
        return CardKind::Plus;
    case 7:
        return CardKind::Desfire;
    case 8:
        return CardKind::P3sr008;
    case 9:
    case 10:
    case 11:
        return CardKind::SmartMx;
    default:
        return CardKind::None;
    }
}

const char *cardKindName(CardKind kind)
{
    switch (kind) {
    case CardKind::UltralightC:
        return "MIFARE_ULTRALIGHT_C";
    case CardKind::Classic:
        return "MIFARE_CLASSIC_4K";
    case CardKind::Plus:
        return "MIFARE_PLUS_7B";
    case CardKind::Desfire:
        return "MIFARE_DESFIRE";
    case CardKind::P3sr008:
        return "P3SR008";
    case CardKind::SmartMx:
        return "SMARTMX_7B";
    case CardKind::None:
        break;
    }
    return "";
}

int cardTypeCode(CardKind kind)
{
    switch (kind) {
    case CardKind::UltralightC:
        return 0;
    case CardKind::Classic:
        return 1;
    case CardKind::Plus:
        return 2;
    case CardKind::Desfire:
        return 3;
    default:
        return -1;
    }
}

// The table ends at FSCI 8 (256 bytes), hence the range check; FSCI 5 gives 64.
int frameSizeFromFsci(int fsci)
{
    static const int sizes[] = {16, 24, 32, 40, 48, 64, 96, 128, 256};
    return fsci >= 0 && fsci < 9 ? sizes[fsci] : 0;
}

// The 0 does not tell whether the record was filled: with another modulation type it is left
// untouched.
int nfc_get(const nfc_target &target, CardInfo &info)
{
    nfc_get_target(target, &info);
    return 0;
}

void nfc_get_target(const nfc_target &target, CardInfo *info)
{
    if (!info || info->modulation.nmt != NMT_ISO14443A)
        return;
    snprint_nfc_iso14443a_info(target, *info);
}

void snprint_nfc_iso14443a_info(const nfc_target &target, CardInfo &info)
{
    const nfc_iso14443a_info &nai = target.nti.nai;
    // Must come first: readAts and lookUp write only what they find, and values of the previous
    // card would otherwise remain.
    info.clear();
    info.uidLength = nai.szUidLen < sizeof info.uid ? nai.szUidLen : sizeof info.uid;
    std::memcpy(info.uid, nai.abtUid, size_t(info.uidLength));
    // An ATQA low byte of 0x44 gives size class 1 (double) from its top two bits, and a single
    // anticollision bit, 0x04, from its low five.
    info.uidSizeClass = (nai.abtAtqa[1] >> 6) & 0x03;
    info.bitFrameAnticollision = singleBit(nai.abtAtqa[1] & 0x1f) ? 1 : 0;
    info.randomUid = info.uidLength > 0 && info.uid[0] == 0x08 ? 1 : 0;
    info.uidNotComplete = (nai.btSak & 0x04) ? 1 : 0;
    info.iso14443_4Compliant = (nai.btSak & 0x20) ? 1 : 0;
    info.iso18092Compliant = (nai.btSak & 0x40) ? 1 : 0;
    readAts(nai, info);
    lookUp(nai, info);
}
