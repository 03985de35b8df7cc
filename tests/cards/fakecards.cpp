/*
 * Plays NFC cards in memory, so that card operations can run without a reader and be judged by
 * what they sent. FakeCard::transceive records each frame and hands it to the virtual answerFrame,
 * where the Classic and Plus cards decide on an answer from their own state. DESFire takes another
 * path: desfireTag gives out a tag that works on the keys and applications of its FakeDesfireCard
 * and logs its commands there. Selection and authentication belong to the tag, the stored keys to
 * the card. MessageCollector stands apart and diverts Qt's log messages into static lists.
 */
#include "fakecards.h"

#include <algorithm>
#include <cstring>

namespace {

// Negative, so transceive passes it on as the result instead of the answer's length.
const int refused = -20;

// C1 C2 C3 of a trailer's own access condition.
int trailerCondition(const QByteArray &access)
{
    // The access bytes are bytes 6 to 9 of the trailer, so at(1) is byte 7 and at(2) byte 8. With
    // ff 07 80 69, bit 7 of 07 is 0, bit 3 of 80 is 0 and bit 7 of 80 is 1, which gives 0b001.
    const quint8 byte7 = quint8(access.at(1));
    const quint8 byte8 = quint8(access.at(2));
    return ((byte7 >> 7) & 1) << 2 | ((byte8 >> 3) & 1) << 1 | ((byte8 >> 7) & 1);
}

bool keyBReadable(const QByteArray &access)
{
    // Under these conditions key B can be read out as data, and answerFrame then refuses to
    // authenticate with it.
    const int condition = trailerCondition(access);
    return condition == 0b000 || condition == 0b010 || condition == 0b001;
}

// Whether the key may write the access bits (and so the trailer).
bool mayWriteTrailer(const QByteArray &access, bool withKeyB)
{
    // Key A can write only under 0b001, key B only under 0b011 and 0b101; under the other
    // conditions the trailer stays as it is.
    switch (trailerCondition(access)) {
    case 0b001:
        return !withKeyB;
    case 0b011:
    case 0b101:
        return withKeyB;
    default:
        return false;
    }
}

// One session with a FakeDesfireCard, which must outlive it because the tag holds only a
// reference. A new tag starts at the PICC level (aid 0) without authentication.
class FakeDesfireTag : public CDesfireTag
{
public:
    explicit FakeDesfireTag(FakeDesfireCard &card) : card(card) {}

    int connect() override
    {
        card.commands << QStringLiteral("connect");
        return card.connectFails ? -1 : 0;
    }
    int disconnect() override { return 0; }
    int selectApplication(uint32_t aid) override
    {
        card.commands << QStringLiteral("select %1").arg(aid, 6, 16, QLatin1Char('0'));
        // Selecting drops the authentication even when it fails, but a failed select leaves the
        // earlier selection in place. Aid 0 is the PICC itself and need not be in the map.
        authenticated = -1;
        notFound = aid != 0 && !card.applications.contains(aid);
        if (notFound)
            return -1;
        selected = aid;
        return 0;
    }
    bool applicationNotFound() const override { return notFound; }
    int getKeyVersion(uint8_t keyNumber, uint8_t &version) override
    {
        card.commands << QStringLiteral("version %1").arg(keyNumber);
        const DesfireKey *key = keyAt(keyNumber);
        if (!key)
            return -1;
        version = key->version;
        return 0;
    }
    int authenticate(uint8_t keyNumber, const DesfireKey &key) override
    {
        card.commands << QStringLiteral("authenticate %1").arg(keyNumber);
        return check(keyNumber, key, {DesfireKey::Kind::Des, DesfireKey::Kind::TripleDes});
    }
    int authenticateIso(uint8_t keyNumber, const DesfireKey &key) override
    {
        card.commands << QStringLiteral("authenticate iso %1").arg(keyNumber);
        return check(keyNumber, key, {DesfireKey::Kind::ThreeKeyTripleDes});
    }
    int authenticateAes(uint8_t keyNumber, const DesfireKey &key) override
    {
        card.commands << QStringLiteral("authenticate aes %1").arg(keyNumber);
        return check(keyNumber, key, {DesfireKey::Kind::Aes});
    }
    int changeKey(uint8_t keyNumber, const DesfireKey &newKey, const DesfireKey *) override
    {
        card.commands << QStringLiteral("change key %1").arg(keyNumber);
        DesfireKey *key = keyAt(keyNumber);
        // Any key is changed under an authentication with key 0 of the selected level; the old key
        // handed in is not looked at.
        if (!key || authenticated != 0)
            return -1;
        *key = newKey;
        // The session ends with each change, so the caller has to authenticate again before the
        // next one.
        authenticated = -1;
        return 0;
    }
    int createApplicationAes(uint32_t aid, uint8_t keySettings, uint8_t keyCount) override
    {
        card.commands << QStringLiteral("create %1").arg(aid, 6, 16, QLatin1Char('0'));
        // Applications are created from the PICC level only, and an aid already in use is refused
        // rather than replaced.
        if (selected != 0 || card.applications.contains(aid))
            return -1;
        FakeDesfireCard::Application application;
        application.settings = keySettings;
        for (int i = 0; i < keyCount; ++i)
            application.keys.append(DesfireKey::aes(QByteArray(16, '\0')));
        card.applications.insert(aid, application);
        return 0;
    }

private:
    // Points into the card's own storage, so what changeKey writes through it outlasts the tag.
    // The PICC level has key 0 only; an application with 3 keys answers null from number 3 on.
    DesfireKey *keyAt(int keyNumber)
    {
        if (selected == 0)
            return keyNumber == 0 ? &card.piccKey : nullptr;
        auto it = card.applications.find(selected);
        if (it == card.applications.end() || keyNumber >= it->keys.size())
            return nullptr;
        return &it->keys[keyNumber];
    }
    int check(int keyNumber, const DesfireKey &key, std::initializer_list<DesfireKey::Kind> kinds)
    {
        const DesfireKey *stored = keyAt(keyNumber);
        // Cleared before the comparison, so a failed attempt also ends an earlier authentication.
        authenticated = -1;
        // The key's kind must suit the command and equal the stored kind, so the right bytes sent
        // with the wrong command fail. The version is not compared.
        if (!stored || std::find(kinds.begin(), kinds.end(), key.kind) == kinds.end() || stored->kind != key.kind
            || stored->value != key.value)
            return -1;
        authenticated = keyNumber;
        return 0;
    }

    FakeDesfireCard &card;
    quint32 selected = 0;
    int authenticated = -1;
    bool notFound = false;
};

// Qt takes a plain function as handler, which is why the lists it fills are static.
void collectMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    MessageCollector::messages << message;
    MessageCollector::categories << QString::fromLatin1(context.category);
}

} // namespace

QStringList MessageCollector::messages;
QStringList MessageCollector::categories;

MessageCollector::MessageCollector()
{
    // The lists outlive a collector and can still be read after it; the next one empties them.
    messages.clear();
    categories.clear();
    previous = qInstallMessageHandler(collectMessage);
}

MessageCollector::~MessageCollector()
{
    // Collectors that overlap must end in reverse order, or a handler already replaced comes back.
    qInstallMessageHandler(previous);
}

nfc_target makeTarget(const QByteArray &uid, quint16 atqa, quint8 sak, const QByteArray &ats)
{
    nfc_target target;
    std::memset(&target, 0, sizeof target);
    target.nm = {NMT_ISO14443A, NBR_106};
    nfc_iso14443a_info &nai = target.nti.nai;
    // An atqa of 0x0344 is stored as 03, then 44.
    nai.abtAtqa[0] = quint8(atqa >> 8);
    nai.abtAtqa[1] = quint8(atqa);
    nai.btSak = sak;
    nai.szUidLen = size_t(uid.size());
    // The lengths are taken as given: uid must fit abtUid, and ats must fit abtAts.
    std::memcpy(nai.abtUid, uid.constData(), size_t(uid.size()));
    nai.szAtsLen = size_t(ats.size());
    std::memcpy(nai.abtAts, ats.constData(), size_t(ats.size()));
    return target;
}

bool sameKey(const DesfireKey &a, const DesfireKey &b)
{
    return a.kind == b.kind && a.value == b.value && a.version == b.version;
}

FakeCard::FakeCard(const nfc_target &target)
    : target(target)
{
}

int FakeCard::setEasyFraming(bool)
{
    return easyFramingResult;
}

int FakeCard::transceive(const QByteArray &frame, QByteArray &answer, int capacity)
{
    // Recorded before it is answered, so in answerFrame frames.size() is the number of the current
    // frame; FakePlusCard counts on this.
    frames.append(frame);
    answer.clear();
    const int result = answerFrame(frame, answer);
    // An answer of 16 bytes with a capacity of 4 is cut and returns 4. A result of 0 or more from
    // answerFrame only means success.
    answer.truncate(capacity);
    return result < 0 ? result : answer.size();
}

void FakeCard::reportError(const char *what)
{
    reported << QString::fromLatin1(what);
}

std::unique_ptr<CDesfireTag> FakeCard::desfireTag(const nfc_target &)
{
    return nullptr;
}

int FakeCard::framesOf(quint8 command) const
{
    int count = 0;
    for (const QByteArray &frame : frames)
        count += !frame.isEmpty() && quint8(frame.at(0)) == command;
    return count;
}

int FakeCard::answerFrame(const QByteArray &, QByteArray &)
{
    return refused;
}

FakeClassicCard::FakeClassicCard(const nfc_target &target, int highestBlock)
    : FakeCard(target), highestBlock(highestBlock)
{
    // Gives each whole sector up to highestBlock a trailer: 63 yields sectors 0 to 15, as the
    // trailer of sector 16 would be block 67. These access bytes give condition 0b001, so key A
    // authenticates and may write the trailer, while key B cannot authenticate.
    const QByteArray transport(6, char(0xff));
    for (int sector = 0; trailerOfSector(sector) <= highestBlock; ++sector)
        setTrailer(sector, transport, QByteArray::fromHex("ff078069"), transport);
}

int FakeClassicCard::sectorOfBlock(int block)
{
    // The first 32 sectors have 4 blocks, the later ones 16: block 150 is in sector 32 + 22 / 16 =
    // 33, whose trailer is block 159.
    return block < 128 ? block / 4 : 32 + (block - 128) / 16;
}

int FakeClassicCard::trailerOfSector(int sector)
{
    return sector < 32 ? sector * 4 + 3 : 128 + (sector - 32) * 16 + 15;
}

void FakeClassicCard::setTrailer(int sector, const QByteArray &keyA, const QByteArray &access, const QByteArray &keyB)
{
    // Key A, access bytes and key B take 6, 4 and 6 bytes; answerFrame cuts the trailer at these
    // offsets. Setting it here needs no authentication and does not count in writes.
    blocks.insert(trailerOfSector(sector), keyA + access + keyB);
}

void FakeClassicCard::reselect()
{
    authenticatedSector = -1;
    halted = false;
}

int FakeClassicCard::answerFrame(const QByteArray &frame, QByteArray &answer)
{
    // Once halted, the card refuses every frame until reselect, so an operation must select it
    // again after a failed authentication.
    if (halted || frame.size() < 2)
        return refused;
    const quint8 command = quint8(frame.at(0));
    const int number = quint8(frame.at(1));
    if (number > highestBlock) {
        halted = true;
        return refused;
    }
    const int sector = sectorOfBlock(number);
    const QByteArray trailer = blocks.value(trailerOfSector(sector));
    const QByteArray access = trailer.mid(6, 4);
    switch (command) {
    case 0x60:
    case 0x61: {
        const bool withB = command == 0x61;
        const QByteArray key = frame.mid(2, 6);
        // Authentication carries the last four bytes of the UID: with 7 bytes, those from index 3.
        // The UID needs at least 4 bytes.
        const QByteArray uid(reinterpret_cast<const char *>(target.nti.nai.abtUid) + target.nti.nai.szUidLen - 4, 4);
        const bool matches = frame.size() == 12 && frame.mid(8, 4) == uid
            && key == (withB ? trailer.mid(10, 6) : trailer.left(6)) && !(withB && keyBReadable(access));
        if (!matches) {
            halted = true;
            authenticatedSector = -1;
            return refused;
        }
        // Holds for the whole sector, until another authentication or reselect.
        authenticatedSector = sector;
        authenticatedWithB = withB;
        return 0;
    }
    case 0xa0: {
        if (authenticatedSector != sector || frame.size() != 18)
            return refused;
        // Only trailers are checked against the access bits; other blocks need just the sector's
        // authentication. A refused write does not halt the card.
        if (number == trailerOfSector(sector) && !mayWriteTrailer(access, authenticatedWithB))
            return refused;
        blocks.insert(number, frame.mid(2, 16));
        ++writes;
        answer = QByteArray(1, char(0x0a));
        return 0;
    }
    case 0x30:
        if (authenticatedSector != sector)
            return refused;
        // A block never written reads as 16 zero bytes.
        answer = blocks.value(number, QByteArray(16, '\0'));
        return 0;
    default:
        return refused;
    }
}

int FakePlusCard::answerFrame(const QByteArray &frame, QByteArray &answer)
{
    // With failingFrame at 0 no frame fails, since the current one is already counted. The -1
    // keeps a failed exchange apart from a refusal.
    if (frames.size() == failingFrame)
        return -1;
    if (frame.isEmpty() || (quint8(frame.at(0)) != 0xa8 && quint8(frame.at(0)) != 0xaa))
        return refused;
    answer = QByteArray(1, char(0x90));
    return 0;
}

FakeDesfireCard::FakeDesfireCard(const nfc_target &target)
    : FakeCard(target), piccKey(DesfireKey::des(QByteArray(8, '\0')))
{
}

std::unique_ptr<CDesfireTag> FakeDesfireCard::desfireTag(const nfc_target &)
{
    if (!tagAvailable)
        return nullptr;
    // Each call starts a fresh session on the same card: changed keys and new applications remain,
    // selection and authentication do not.
    return std::unique_ptr<CDesfireTag>(new FakeDesfireTag(*this));
}
