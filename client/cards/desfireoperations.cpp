/*
 * Reads, sets up and clears DESFire cards for a card job, talking to the card through a tag object
 * obtained from the card I/O interface. mifareDesfireJob derives the application key, picks the
 * operation by mode and records a failure in the job; success leaves the job as it was. Clearing
 * is the write with a fixed application and a forced PICC key change. The order of steps matters
 * on the card: selecting an application or replacing the key in use ends the authentication, so
 * the write authenticates again where it needs to. The operations return 1 on success, while the
 * authentication helper returns 0.
 */
#include "desfireoperations.h"

#include "cardjob.h"
#include "cardkeys.h"
#include "cardslog.h"
#include "ccardio.h"
#include "ccardkeysettings.h"
#include "cdesfiretag.h"

namespace {

// Used with a key count of 1 when the write creates an application, so key 0 is the only key
// there.
const uint8_t applicationKeySettings = 0x0f;

// Keys of cards prepared for tests, announced by their key versions.
const char testDesKey[] = "69dca4c6ab68ce79";                                    // version AA
const char testTripleDesKey[] = "4b4ff420bb708d30a8d9ab86c497c530";              // version C7
const char testThreeKeyDesKey[] = "5522566621c8c37a1a9ee9a75806a76f8e93388fc40cb0e2";  // version 55

void debugLine(const char *text)
{
    qCDebug(lcCards).noquote() << "[cDebug]:" << text;
}

// The number is printed in decimal, so application 0x000010 shows as 16.
void debugLine(const char *text, uint32_t aid)
{
    qCDebug(lcCards).noquote() << "[cDebug]:" << text << aid;
}

// A null result stands for both cases, no DESFire tag made of the target and a tag that did not
// connect; callers test only for null. The returned pointer owns the tag, which lives until the
// operation returns.
std::unique_ptr<CDesfireTag> connectedTag(CCardIo &io, const nfc_target &target)
{
    std::unique_ptr<CDesfireTag> tag = io.desfireTag(target);
    if (tag && tag->connect() < 0)
        tag.reset();
    return tag;
}

} // namespace

// The version is read first because it decides both the key and the authentication command: AA,
// for example, leads to the DES test key and the plain authenticate call. An unlisted version
// returns -1 without an authentication attempt, which lets the write go on to its own PICC key.
int mifare_desfire_auto_authenticate(CDesfireTag &tag, uint8_t keyNumber)
{
    uint8_t version = 0;
    if (tag.getKeyVersion(keyNumber, version) < 0)
        return -1;
    int result = -1;
    switch (version) {
    case 0x00:
        result = tag.authenticate(keyNumber, DesfireKey::des(QByteArray(8, '\0')));
        break;
    case 0x42:
        result = tag.authenticateAes(keyNumber, DesfireKey::aes(QByteArray(16, '\0')));
        break;
    case 0x55:
        // A three-key triple DES key needs the ISO authentication command; the plain one used for
        // the shorter keys takes only DES and two-key triple DES.
        result = tag.authenticateIso(keyNumber, {DesfireKey::Kind::ThreeKeyTripleDes, QByteArray::fromHex(testThreeKeyDesKey), 0});
        break;
    case 0xaa:
        result = tag.authenticate(keyNumber, DesfireKey::des(QByteArray::fromHex(testDesKey)));
        break;
    case 0xc7:
        result = tag.authenticate(keyNumber, {DesfireKey::Kind::TripleDes, QByteArray::fromHex(testTripleDesKey), 0});
        break;
    default:
        qCDebug(lcCards).noquote() << QStringLiteral("Unknown master key. %1").arg(version, 2, 16, QLatin1Char('0'));
        return -1;
    }
    return result < 0 ? -1 : 0;
}

int read_mf_desfire(CCardIo &io, const nfc_target &target, const QByteArray &applicationKey, uint32_t aid)
{
    const auto fail = [](const char *line) {
        debugLine(line);
        return -1;
    };
    std::unique_ptr<CDesfireTag> tag = connectedTag(io, target);
    if (!tag)
        return fail("error connect");
    if (tag->selectApplication(aid) < 0) {
        debugLine("error select application", aid);
        return -1;
    }
    uint8_t version = 0;
    if (tag->getKeyVersion(0, version) < 0)
        return fail("error get key version");
    // The version is compared before any authentication, so a card whose application key was not
    // set by this system is turned away without the key being tried.
    if (version != systemDesfireKeyVersion) {
        qCDebug(lcCards).noquote() << QStringLiteral("[cDebug]: wrong key version: %1 (expected %2).")
                                          .arg(version, 2, 16, QLatin1Char('0'))
                                          .arg(systemDesfireKeyVersion, 2, 16, QLatin1Char('0'));
        return -1;
    }
    if (tag->authenticateAes(0, DesfireKey::aes(applicationKey)) < 0)
        return fail("error authenticate app");
    return 1;
}

int write_mf_desfire(CCardIo &io, const nfc_target &target, const QByteArray &applicationKey,
                     const QByteArray &piccKeySource, uint32_t aid, bool changePiccKey)
{
    const auto fail = [](const char *line) {
        debugLine(line);
        return -1;
    };
    std::unique_ptr<CDesfireTag> tag = connectedTag(io, target);
    if (!tag)
        return fail("error connect");

    DesfireKey piccKey = DesfireKey::des(piccKeySource);
    DesfireKey appKey = DesfireKey::aes(applicationKey, systemDesfireKeyVersion);
    // Once the two keys exist, the returns below pass through this lambda, so the key bytes are
    // wiped on success and on failure. A new return must do the same. In result(fail(...)) the log
    // line is written first and the wipe follows.
    const auto result = [&piccKey, &appKey](int value) {
        wipeSecret(piccKey.value);
        wipeSecret(appKey.value);
        return value;
    };
    // No application has been selected since the connect, so key 0 here is the PICC master key. A
    // card still carrying a factory or test key is opened by its version; one already set up falls
    // through to the key made from piccKeySource.
    if (mifare_desfire_auto_authenticate(*tag, 0) == 0) {
        debugLine("authenticate with Default key");
    } else if (tag->authenticate(0, piccKey) >= 0) {
        debugLine("authenticate with Tessarin key");
    } else {
        return result(fail("error authenticate with Tessarin key"));
    }

    if (changePiccKey) {
        // The old key is null because the key being replaced is the one just authenticated with.
        // The card drops the session after such a change, hence the authentication with the new
        // key right below. A card already opened with piccKey gets the same key written again.
        if (tag->changeKey(0, piccKey, nullptr) < 0)
            return result(fail("error change Tessarin key authenticate"));
        if (tag->authenticate(0, piccKey) < 0)
            return result(fail("error Tessarin authenticate"));
    }

    // An application that already exists is only checked: if its key 0 accepts appKey, the job is
    // done and nothing in it is rewritten, so a repeated set-up succeeds.
    if (tag->selectApplication(aid) >= 0) {
        if (tag->authenticateAes(0, appKey) < 0)
            return result(fail("error authenticate app"));
        return result(1);
    }
    // Only the card's answer that the application is missing leads to its creation; another
    // selection error, such as a lost card, ends the write.
    if (!tag->applicationNotFound()) {
        debugLine("error select application", aid);
        return result(-1);
    }
    if (tag->createApplicationAes(aid, applicationKeySettings, 1) < 0) {
        debugLine("error create application", aid);
        return result(-1);
    }
    // Creating an application does not enter it. Without this selection, key 0 below would still
    // mean the PICC master key and the change would hit the wrong key.
    if (tag->selectApplication(aid) < 0) {
        debugLine("error select application", aid);
        return result(-1);
    }
    uint8_t version = 0;
    if (tag->getKeyVersion(0, version) < 0)
        return result(fail("error get key version"));
    if (version == 0 && tag->authenticateAes(0, DesfireKey::aes(QByteArray(16, '\0'))) < 0)
        return result(fail("error authenticate app"));
    // appKey carries version 42 onto the card, and read_mf_desfire demands that version before it
    // authenticates.
    if (tag->changeKey(0, appKey, nullptr) < 0)
        return result(fail("error change key app"));
    return result(1);
}

int clear_mf_desfire(CCardIo &io, const nfc_target &target, const QByteArray &applicationKey,
                     const QByteArray &piccKeySource)
{
    return write_mf_desfire(io, target, applicationKey, piccKeySource, clearDesfireAid, true);
}

void mifareDesfireJob(CCardIo &io, const nfc_target &target, const CardInfo &info, QVariantHash &job,
                      const QByteArray &seed)
{
    const int mode = cardJobInt(job, "mode");
    // A read without "auth" has nothing to prove and leaves the job untouched, as does a mode
    // other than 0, 1 or 2 below.
    if (mode == 0 && cardJobInt(job, "auth") == 0)
        return;
    if (mode != 0 && mode != 1 && mode != 2)
        return;
    QByteArray applicationKey;
    if (createKey(target, info, applicationKey, seed, job) != 0) {
        failCardJob(job, CardJobNoKeys);
        return;
    }
    const uint32_t aid = uint32_t(cardJobInt(job, "aid", systemDesfireAid));
    int result = -1;
    // The job's aid counts for modes 0 and 1; clearing uses its own constant. For modes 1 and 2
    // the seed serves twice, in the derivation above and as the source of the PICC key.
    if (mode == 0)
        result = read_mf_desfire(io, target, applicationKey, aid);
    else if (mode == 1)
        result = write_mf_desfire(io, target, applicationKey, seed, aid, true);
    else
        result = clear_mf_desfire(io, target, applicationKey, seed);
    wipeSecret(applicationKey);
    if (result < 1)
        failCardJob(job, CardJobCardFailed);
}
