/*
 * Runs the Classic and Plus parts of a card job. A Classic job derives its keys, opens the
 * sector's trailer block with them or with the transport key, and for modes 1 and 2 writes a new
 * trailer; the commands pass through nfc_initiator_mifare_cmd, which builds the frame and checks
 * lengths. Setting up or clearing a Classic card may take two runs, linked by the job's "error"
 * value. A Plus job sends its key frames itself and commits them last. Buffers that held keys are
 * wiped after use.
 */
#include "mifareoperations.h"

#include "cardinfo.h"
#include "cardjob.h"
#include "cardkeys.h"
#include "cardslog.h"
#include "ccardio.h"
#include "ccardkeysettings.h"

namespace {

const int answerCapacity = 265;
const int refusedByCard = -20;  // the RF transmission error of a refused command
const uint8_t plusDone = 0x90;  // a MIFARE Plus card's answer to a frame it took

// Sectors 32 to 39 of a 4K card have 16 blocks each; their trailers are not
// sector x 4 + 3, so the system's sector must lie below them.
const int firstLargeSector = 32;

// Counts the bytes that follow command and block: authentication takes 10, six of key and four of
// UID. The -1 for an unknown command makes the caller refuse it before the device is touched.
int parameterLength(uint8_t command)
{
    switch (command) {
    case MifareAuthenticateA:
    case MifareAuthenticateB:
        return 10;
    case MifareRead:
    case MifareRestore:
        return 0;
    case MifareWrite:
        return 16;
    case MifareTransfer:
    case MifareDecrement:
    case MifareIncrement:
        return 4;
    default:
        return -1;
    }
}

// A 7-byte UID gives its bytes 3 to 6, a 4-byte UID all of them. The length is capped at the array
// size, so a larger stored value cannot read past it. A UID under four bytes comes back short, and
// the length check of the command then refuses the authentication.
QByteArray lastFourUidBytes(const nfc_target &target)
{
    const nfc_iso14443a_info &nai = target.nti.nai;
    const size_t uidLength = nai.szUidLen;  // the target record is packed: read it by value
    const int length = int(qMin(uidLength, sizeof nai.abtUid));
    const int from = qMax(0, length - 4);
    return QByteArray(reinterpret_cast<const char *>(nai.abtUid) + from, length - from);
}

// The key must be six bytes long, so that the UID bytes land at positions 6 to 9 of the parameter.
// The joined copy holds the key and is wiped whatever the outcome.
bool authenticate(CCardIo &io, const nfc_target &target, uint8_t command, uint8_t block, const QByteArray &key)
{
    QByteArray parameter = key + lastFourUidBytes(target);
    const bool done = nfc_initiator_mifare_cmd(io, command, block, parameter);
    wipeSecret(parameter);
    return done;
}

// The sector is logged in hexadecimal, so sector 32 appears as 20.
void debugMissingSector(uint8_t sector)
{
    qCDebug(lcCards).noquote() << QStringLiteral("Error: sector: %1 not found").arg(sector, 2, 16, QLatin1Char('0'));
}

void debugAnswer(const QByteArray &answer, const char *step)
{
    qCDebug(lcCards).noquote() << answer.toHex(' ') << step;
}

} // namespace

QByteArray mifareTransportKey()
{
    return QByteArray(6, char(0xff));
}

QByteArray mifareTransportAccess()
{
    return QByteArray::fromHex("ff078069");
}

QByteArray mifareSystemAccess()
{
    return QByteArray::fromHex("78778800");
}

int mifareClassicHighestBlock(const CardInfo &info)
{
    // The ATS case comes before the sub-index and overrides it. Its 127 is the last block of 32
    // sectors of four blocks.
    if (info.atsPresent && info.memorySizeCode == 2)
        return 127;
    switch (info.subIndex) {
    case 1:
        return 19;
    case 2:
        return 63;
    case 3:
        return 255;
    default:
        return -1;
    }
}

// The parameter may be longer than the command needs; only the leading part is sent. It changes
// only after a successful READ, so on failure the caller still has its own data.
bool nfc_initiator_mifare_cmd(CCardIo &io, uint8_t command, uint8_t block, QByteArray &parameter)
{
    const int length = parameterLength(command);
    if (length < 0 || parameter.size() < length)
        return false;
    // With easy framing, libnfc leaves the framing of the exchange to the reader chip. It is set
    // before each command, so an earlier change of the setting does no harm.
    if (io.setEasyFraming(true) < 0) {
        io.reportError("nfc_device_set_property_bool");
        return false;
    }
    QByteArray frame;
    frame.append(char(command));
    frame.append(char(block));
    frame.append(parameter.left(length));
    QByteArray answer;
    const int result = io.transceive(frame, answer, answerCapacity);
    wipeSecret(frame);
    if (result < 0) {
        if (result != refusedByCard)
            io.reportError("nfc_initiator_transceive_bytes");
        return false;
    }
    if (command == MifareRead) {
        // An answer of 18 bytes is a block with two more bytes behind it, which are cut off; other
        // lengths count as a failed read.
        if (answer.size() != 16 && answer.size() != 18)
            return false;
        parameter = answer.left(16);
    }
    return true;
}

bool read_mf_classic(CCardIo &io, const nfc_target &target, uint8_t sector, const QByteArray &keyA,
                     const QByteArray *keyB)
{
    // Sector 5 gives block 23. The result fits a byte up to sector 63, and mifareClassicJob lets
    // only sectors below 32 through.
    const uint8_t trailer = uint8_t(sector * 4 + 3);
    bool done = authenticate(io, target, MifareAuthenticateA, trailer, keyA);
    // Key B is tried only after key A was accepted, and the later authentication replaces the
    // earlier one, so a write that follows runs under key B when one was given.
    if (done && keyB)
        done = authenticate(io, target, MifareAuthenticateB, trailer, *keyB);
    return done;
}

void mifareClassicJob(CCardIo &io, const nfc_target &target, const CardInfo &info, QVariantHash &job, uint8_t sector,
                      const QByteArray &seed, const CCardKeySettings &keys)
{
    const int mode = cardJobInt(job, "mode");
    const int vendor = cardJobVendor(job);
    if (mode == 0 && cardJobInt(job, "auth") == 0)
        return;
    if (mode != 0 && mode != 1 && mode != 2)
        return;

    QByteArray keyA;
    QByteArray keyB;
    if (createKey(target, info, keyA, keyB, sector, seed, job, keys) != 0) {
        wipeSecret(keyA);
        wipeSecret(keyB);
        failCardJob(job, CardJobNoKeys);
        return;
    }
    // Wipes both keys and stores the outcome. With failed unset, the code goes straight into
    // "error" without failCardJob, which is how a retry is requested without failing the job.
    const auto finish = [&](CardJobError error, bool failed) {
        wipeSecret(keyA);
        wipeSecret(keyB);
        if (failed)
            failCardJob(job, error);
        else
            job.insert(QStringLiteral("error"), int(error));
    };
    // For other vendors key B is not authenticated, although mode 1 still writes it into the
    // trailer.
    const QByteArray *derivedB = vendor == VendorOwn ? &keyB : nullptr;

    // Sector 32 would give block 131, but on a 4K card that sector spans blocks 128 to 143 and its
    // trailer is 143; writing 131 would overwrite data.
    if (sector >= firstLargeSector) {
        debugMissingSector(sector);
        finish(CardJobCardFailed, true);
        return;
    }

    // A successful read leaves "error" as it was, so finish is not used and the keys are wiped
    // here.
    if (mode == 0) {
        if (!read_mf_classic(io, target, sector, keyA, derivedB)) {
            finish(CardJobCardFailed, true);
        } else {
            wipeSecret(keyA);
            wipeSecret(keyB);
        }
        return;
    }

    // The first run tries the transport key of a blank card. If that is refused, CardJobRetry is
    // stored, and a run that finds it there tries the derived keys instead; only their refusal
    // fails the job. The attempts are split because a Classic card stops answering after a refused
    // authentication until it is selected again.
    const bool retry = cardJobInt(job, "error") == CardJobRetry;
    const bool authenticated = retry ? read_mf_classic(io, target, sector, keyA, derivedB)
                                     : read_mf_classic(io, target, sector, mifareTransportKey(), nullptr);
    if (!authenticated) {
        finish(retry ? CardJobCardFailed : CardJobRetry, retry);
        return;
    }

    const int trailer = sector * 4 + 3;
    // Sector 5 needs block 23 and is refused on a card that ends at 19. A card of unknown size has
    // -1 here, which refuses each sector.
    if (trailer > mifareClassicHighestBlock(info)) {
        debugMissingSector(sector);
        finish(CardJobCardFailed, true);
        return;
    }

    // A trailer is 16 bytes: key A (6), access bytes (4), key B (6). One write replaces all three,
    // and access bytes that do not fit the format can lock the sector for good.
    QByteArray image;
    if (mode == 1)
        image = keyA + (vendor == VendorOwn ? mifareSystemAccess() : mifareTransportAccess()) + keyB;
    else
        image = mifareTransportKey() + mifareTransportAccess() + mifareTransportKey();
    const bool written = nfc_initiator_mifare_cmd(io, MifareWrite, uint8_t(trailer), image);
    wipeSecret(image);
    if (!written) {
        qCDebug(lcCards) << "failed to write trailer block" << trailer;
        finish(CardJobCardFailed, true);
        return;
    }
    // Storing CardJobOk also replaces a CardJobRetry left by the run before.
    finish(CardJobOk, false);
}

void mifarePlusJob(CCardIo &io, const nfc_target &target, const CardInfo &info, QVariantHash &job,
                   const QByteArray &seed, const CCardKeySettings &keys)
{
    if (cardJobInt(job, "auth") == 0)
        return;
    QByteArray cardKey;
    const bool derived = createKey(target, info, cardKey, seed, job) == 0;
    wipeSecret(cardKey);  // only the success of the derivation gates the personalisation
    if (!derived) {
        failCardJob(job, CardJobNoKeys);
        return;
    }
    // The -1 stands for the commit frame and must stay last: the commit moves the card out of
    // level 0 for good, and a key frame that fails returns before it is reached. Keys taken
    // earlier stay on the card.
    for (int block : {0x9000, 0x9001, 0x9003, -1}) {
        QByteArray frame;
        if (block < 0) {
            frame.append(char(0xaa));
        } else {
            frame.append(char(0xa8));
            // The block number goes low byte first: 0x9001 is sent as A8 01 90, followed by the
            // key.
            frame.append(char(block & 0xff));
            frame.append(char(block >> 8));
            frame.append(keys.plusKey(block));
        }
        QByteArray answer;
        const int result = io.transceive(frame, answer, answerCapacity);
        wipeSecret(frame);
        if (result < 0) {
            io.reportError("nfc_initiator_transceive_bytes");
            failCardJob(job, CardJobCardFailed);
            return;
        }
        if (block >= 0)
            debugAnswer(answer, "writePerso");
        else
            qCDebug(lcCards) << "commitPerso";
        // The card answers 90 to a frame it took; any other code (0C: the
        // card refuses personalisation) ends the job here.
        if (answer.size() != 1 || uint8_t(answer.at(0)) != plusDone) {
            failCardJob(job, CardJobCardFailed);
            return;
        }
    }
}
