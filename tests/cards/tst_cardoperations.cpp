/*
 * Runs jobs through CCardProcessor on fake cards and checks both the job that comes back and the
 * state left on the card. job() builds a request, run() repeats process() and completePass() with
 * a reselection in between, and errorOf() reads the outcome, where -1 means that there is no error
 * entry. The fakes record the frames or commands they receive, so a test can also show what was
 * not sent. A processor keeps sector and seed from one job to the next, so the order of the jobs
 * within a test matters; a new one starts with the built-in seed and sector 1.
 */
#include "cardinfo.h"
#include "cardjob.h"
#include "ccardkeysettings.h"
#include "ccardprocessor.h"
#include "desfireoperations.h"
#include "fakecards.h"
#include "mifareoperations.h"

#include <QtTest>

#include <memory>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Keys computed by derivation-vectors.sh for the cards below.
const char classicUid[] = "3a4b5c6d";                         // ATQA 0004, SAK 08
// These values are fixed results, not calls to createKey(), so an error in the derivation can't
// cancel itself out in the tests. They hold for classicUid with its ATQA and SAK; changing any of
// the three means computing the keys again.
const QByteArray classicKeyA1 = hex("77ae7c72812f");          // sector 1, built-in seed
const QByteArray classicKeyB1 = hex("1f6dce27a8fe");
const QByteArray classicKeyA2 = hex("71e1ec3d6419");          // sector 2, built-in seed
const QByteArray classicKeyB2 = hex("be9600117a10");
// A seed unlike the built-in one. Tests using it show that the seed of the job reaches the
// derivation, which equal seeds would hide.
const QByteArray otherSeed = hex("00112233445566778899aabbccddeeff");
const QByteArray classicKeyA3Other = hex("2b52b244846b");     // sector 3, other seed
const QByteArray classicKeyB3Other = hex("95a0880ad61e");
const QByteArray hikvisionKeyA1 = hex("50e2d22046c9");        // sector 1
const QByteArray hikvisionKeyB = hex("615fcfa1b0c6");
const char desfireUid[] = "04a1b2c3d4e5f6";                   // ATQA 0344, SAK 20
const QByteArray desfireAppKeyOther = hex("f592044aedece275e3c19a418669cbc1");  // other seed

const QByteArray transportKey(6, char(0xff));
// The access bytes of a sector in delivery state. A trailer is key A, these four bytes and key B:
// 6 + 4 + 6 = 16 bytes.
const QByteArray transportAccess = hex("ff078069");
// In the notation used for the next constant, 78 77 88 gives the trailer C1C2C3 = 011, which lets
// key B alone rewrite it. An encoded sector therefore has to be authenticated with key B right
// before the write. The fourth byte takes no part in the access conditions.
const QByteArray systemAccess = hex("78778800");
// Trailer C1C2C3 = 111: nothing of the trailer can be written any more.
const QByteArray lockedAccess = hex("77878800");

// As outcomesByMode() reports them: 0 Ultralight, 1 Classic, 2 Plus, 3 DESFire.
const QList<int> allTypes{0, 1, 2, 3};

std::unique_ptr<FakeClassicCard> classicCard(const char *uid = classicUid, quint16 atqa = 0x0004, quint8 sak = 0x08,
                                             int highestBlock = 63)
{
    // The default highest block of 63 fits a 1K card: 16 sectors of 4 blocks, numbered from 0.
    // Other sizes need a matching ATQA, SAK and highest block.
    return std::make_unique<FakeClassicCard>(makeTarget(hex(uid), atqa, sak), highestBlock);
}

std::unique_ptr<FakeDesfireCard> desfireCard()
{
    // Nothing is set on the fake, so it starts as a factory card; encodeDesfire() turns it into an
    // encoded one.
    return std::make_unique<FakeDesfireCard>(makeTarget(hex(desfireUid), 0x0344, 0x20));
}

// Puts the card into the state an encoding with otherSeed leaves behind, as
// desfireEncodesFactoryCardThenAgain() checks: the seed as PICC key and the system application
// with its derived AES key. A processor needs the same seed, from this job or an earlier one, to
// open it.
void encodeDesfire(FakeDesfireCard &card)
{
    card.piccKey = DesfireKey::des(otherSeed);
    FakeDesfireCard::Application application;
    application.keys.append(DesfireKey::aes(desfireAppKeyOther, systemDesfireKeyVersion));
    card.applications.insert(systemDesfireAid, application);
}

// Allows the four card types by default, since a job without "allowTypes" is refused with error 3.
// Entries in the last argument are inserted afterwards and replace defaults of the same name.
QVariantHash job(int mode, int auth, const QVariantHash &more = {})
{
    QVariantHash result{{"mode", mode}, {"auth", auth}, {"allowTypes", QVariant::fromValue(allTypes)}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

// One worker pass after another, as the encoder runs them, until the job
// completes; the card is selected again before every further pass.
QVariantHash run(CCardProcessor &processor, FakeCard &card, QVariantHash job, int *passes = nullptr)
{
    // The job is a copy that carries its state from pass to pass, so the caller's hash stays as it
    // was. A reported pass count of 1 means done at once, 2 done after one retry, and -1 still not
    // complete after three passes. The limit keeps a job that never completes from hanging the
    // test.
    for (int pass = 1; pass <= 3; ++pass) {
        // Created anew in each pass, so no card data from before the reselection is carried over.
        CardInfo info;
        processor.process(card, card.target, info, job);
        if (CCardProcessor::completePass(job)) {
            if (passes)
                *passes = pass;
            return job;
        }
        card.reselect();
    }
    if (passes)
        *passes = -1;
    return job;
}

// Keeps a missing entry apart from error 0, because the two mean different things: a successful
// Classic write sets 0, while a plain read sets no error at all.
int errorOf(const QVariantHash &job)
{
    return job.contains("error") ? job.value("error").toInt() : -1;
}

} // namespace

// The card operations on fake cards, through the processing of one job per
// selected card.
class TestCardOperations : public QObject
{
    Q_OBJECT

private slots:
    void outcomesByMode_data();
    void outcomesByMode();

    void mifareCommand_data();
    void mifareCommand();

    void classicEncodesBlankCardInOnePass();
    void classicRewritesEncodedCardAfterRetry();
    void classicClearReturnsTransportTrailer();
    void classicForeignKeysFailAfterRetry();
    void classicLockedTrailerRefusesTheWrite();
    void classicSectorOutOfRange_data();
    void classicSectorOutOfRange();
    void classicLastSmallSectorOf4K();
    void classicReadVendors();
    void classicHikvisionEncoding();
    void sectorAndSeedStayForLaterJobs();

    void plusPersonalisation();
    void plusFailures();

    void desfireEncodesFactoryCardThenAgain();
    void desfireReadFailures();
    void desfireClearSetsUpApplicationOne();
    void desfireTagFailures();

    void typesAndOtherKinds();
    void aidIsReplacedUnlessJobKeys();
    void logHidesSecrets();
    void failuresLogThroughCardsCategory_data();
    void failuresLogThroughCardsCategory();
};

// Crosses four kinds of card with four requests and adds two failing reads, 18 rows in all. A
// successful Classic write or clear reports 0, where the other kinds leave the entry out. A clear
// returns an empty UID even though it succeeded, so an empty UID alone is no sign of failure.
void TestCardOperations::outcomesByMode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("auth");
    QTest::addColumn<bool>("uidKept");
    QTest::addColumn<int>("error");
    for (const char *kind : {"ultralight", "classic", "plus", "desfire"}) {
        const bool classic = QByteArray(kind) == "classic";
        QTest::addRow("%s read", kind) << kind << false << 0 << 0 << true << -1;
        QTest::addRow("%s authenticated read", kind) << kind << true << 0 << 1 << true << -1;
        QTest::addRow("%s write", kind) << kind << false << 1 << 1 << true << (classic ? 0 : -1);
        QTest::addRow("%s clear", kind) << kind << true << 2 << 1 << false << (classic ? 0 : -1);
    }
    // Blank cards don't hold the derived keys, so the authenticated read fails with 2 and the UID
    // is withheld.
    QTest::addRow("classic authenticated read of a blank card") << "classic" << false << 0 << 1 << false << 2;
    QTest::addRow("desfire authenticated read of a blank card") << "desfire" << false << 0 << 1 << false << 2;
}

// The "encoded" column matters for Classic and DESFire only; the other two fakes are built the
// same way for both values.
void TestCardOperations::outcomesByMode()
{
    QFETCH(QString, kind);
    QFETCH(bool, encoded);
    QFETCH(int, mode);
    QFETCH(int, auth);
    QFETCH(bool, uidKept);
    QFETCH(int, error);
    std::unique_ptr<FakeCard> card;
    QVariantHash more;
    QByteArray uid = hex(desfireUid);
    int type = 0;
    if (kind == "ultralight") {
        card = std::make_unique<FakeCard>(makeTarget(uid, 0x0044, 0x00));
    } else if (kind == "classic") {
        auto classic = classicCard();
        // Done before the move, as setTrailer() is called through the FakeClassicCard type, while
        // the common pointer is a FakeCard.
        if (encoded)
            classic->setTrailer(1, classicKeyA1, systemAccess, classicKeyB1);
        card = std::move(classic);
        uid = hex(classicUid);
        type = 1;
    } else if (kind == "plus") {
        card = std::make_unique<FakePlusCard>(makeTarget(uid, 0x0044, 0x18));
        type = 2;
    } else {
        auto desfire = desfireCard();
        if (encoded)
            encodeDesfire(*desfire);
        card = std::move(desfire);
        // encodeDesfire() uses otherSeed, so the job has to bring it along. The Classic card above
        // was given keys of the built-in seed and needs none.
        more.insert("seed", otherSeed);
        type = 3;
    }
    // The braces matter: with round brackets this line would declare a function instead of a
    // processor.
    CCardProcessor processor{CCardKeySettings()};
    const QVariantHash done = run(processor, *card, job(mode, auth, more));
    QCOMPARE(done.value("uid").toByteArray(), uidKept ? uid : QByteArray());
    QCOMPARE(errorOf(done), error);
    QCOMPARE(done.value("type").toInt(), type);
    // Holds for the kinds without applications too: the entry is set whatever the card is.
    QCOMPARE(done.value("aid").toInt(), systemDesfireAid);
}

// Each row gives the command and its parameter, what the fake answers, and the frame expected on
// the air: the command, block 07, then the payload. An empty expected frame means that the call
// gave up before sending.
void TestCardOperations::mifareCommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("parameter");
    QTest::addColumn<int>("easyFraming");
    QTest::addColumn<int>("answerResult");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("reported");
    const QByteArray sixteen = hex("000102030405060708090a0b0c0d0e0f");
    // The parameter is the 6-byte key followed by the 4-byte UID, so the frame has 2 + 10 = 12
    // bytes.
    QTest::newRow("authenticate A") << 0x60 << hex("ffffffffffff3a4b5c6d") << 0 << 0 << QByteArray() << true
                                    << hex("6007ffffffffffff3a4b5c6d") << "";
    QTest::newRow("write") << 0xa0 << sixteen << 0 << 0 << QByteArray() << true << hex("a007") + sixteen << "";
    // The parameter has 16 bytes, but just the first four, 00 01 02 03, may follow the block
    // number.
    QTest::newRow("value command sends 4 bytes") << 0xc1 << sixteen << 0 << 0 << QByteArray() << true
                                                 << hex("c10700010203") << "";
    QTest::newRow("read 16") << 0x30 << QByteArray() << 0 << 0 << sixteen << true << hex("3007") << "";
    // An answer of 18 bytes is accepted and cut to its first 16; the shorter one in the next row
    // is an error.
    QTest::newRow("read 18") << 0x30 << QByteArray() << 0 << 0 << sixteen + hex("abcd") << true << hex("3007") << "";
    QTest::newRow("read 4") << 0x30 << QByteArray() << 0 << 0 << hex("01020304") << false << hex("3007") << "";
    QTest::newRow("unknown command") << 0x99 << sixteen << 0 << 0 << QByteArray() << false << QByteArray() << "";
    // Two bytes where a write needs 16: refused before sending, so that no incomplete block
    // reaches the card.
    QTest::newRow("short parameter") << 0xa0 << hex("0102") << 0 << 0 << QByteArray() << false << QByteArray() << "";
    QTest::newRow("easy framing fails") << 0x30 << QByteArray() << -1 << 0 << QByteArray() << false << QByteArray()
                                        << "nfc_device_set_property_bool";
    // Both this row and the next return false, but they differ in the report: -20 counts as a
    // refusal and stays silent, -1 is a transport failure and is reported with the name of the
    // call.
    QTest::newRow("refused by the card") << 0x60 << hex("ffffffffffff3a4b5c6d") << 0 << -20 << QByteArray() << false
                                         << hex("6007ffffffffffff3a4b5c6d") << "";
    QTest::newRow("transport failure") << 0x60 << hex("ffffffffffff3a4b5c6d") << 0 << -1 << QByteArray() << false
                                       << hex("6007ffffffffffff3a4b5c6d") << "nfc_initiator_transceive_bytes";
}

void TestCardOperations::mifareCommand()
{
    QFETCH(int, command);
    QFETCH(QByteArray, parameter);
    QFETCH(int, easyFraming);
    QFETCH(int, answerResult);
    QFETCH(QByteArray, answer);
    QFETCH(bool, done);
    QFETCH(QByteArray, frame);
    QFETCH(QString, reported);

    // Answers any frame with the reply and result of the row, so the command function is tested
    // without the rules of a real card.
    class ScriptedCard : public FakeCard
    {
    public:
        using FakeCard::FakeCard;
        int result = 0;
        QByteArray reply;

    protected:
        int answerFrame(const QByteArray &, QByteArray &out) override
        {
            out = reply;
            return result;
        }
    } card(makeTarget(hex(classicUid), 0x0004, 0x08));
    card.easyFramingResult = easyFraming;
    card.result = answerResult;
    card.reply = answer;
    QByteArray inOut = parameter;
    QCOMPARE(nfc_initiator_mifare_cmd(card, quint8(command), 7, inOut), done);
    // value(0) returns an empty array when no frame was recorded, which lets one comparison cover
    // the rows where nothing may be sent.
    QCOMPARE(card.frames.value(0), frame);
    QCOMPARE(card.reported.join(","), reported);
    // The same array carries the parameter in and the data out, so after a read it has to hold the
    // block contents.
    if (command == 0x30 && done)
        QCOMPARE(inOut, answer.left(16));
}

// A blank card opens with the transport keys, so no retry is needed and the trailer is written
// once.
void TestCardOperations::classicEncodesBlankCardInOnePass()
{
    auto card = classicCard();
    CCardProcessor processor{CCardKeySettings()};
    int passes = 0;
    const QVariantHash done = run(processor, *card, job(1, 1), &passes);
    QCOMPARE(passes, 1);
    QCOMPARE(errorOf(done), 0);
    QCOMPARE(done.value("uid").toByteArray(), hex(classicUid));
    // Block 7 is the trailer of sector 1: 1 * 4 + 3.
    QCOMPARE(card->block(7), classicKeyA1 + systemAccess + classicKeyB1);
    QCOMPARE(card->writes, 1);
}

// Calls process() by hand instead of run(), to look at the job between the two passes.
void TestCardOperations::classicRewritesEncodedCardAfterRetry()
{
    auto card = classicCard();
    card->setTrailer(1, classicKeyA1, systemAccess, classicKeyB1);
    CCardProcessor processor{CCardKeySettings()};

    QVariantHash first = job(1, 1);
    CardInfo info;
    processor.process(*card, card->target, info, first);
    // 5 is an interim result: completePass() returns false for it, and the same job has to be
    // processed again. It must not reach a caller as the final outcome, and the second pass
    // replaces it with 0.
    QCOMPARE(errorOf(first), 5);
    QVERIFY(!CCardProcessor::completePass(first));
    QCOMPARE(card->writes, 0);

    card->reselect();
    // Drops the frames of the first attempt, so that the indexes below count from the start of the
    // second pass.
    card->frames.clear();
    processor.process(*card, card->target, info, first);
    QVERIFY(CCardProcessor::completePass(first));
    QCOMPARE(errorOf(first), 0);
    QCOMPARE(first.value("uid").toByteArray(), hex(classicUid));
    // Both derived keys authenticate before the same trailer is written again.
    QCOMPARE(card->frames.size(), 3);
    QCOMPARE(card->frames.at(0), hex("6007") + classicKeyA1 + hex(classicUid));
    QCOMPARE(card->frames.at(1), hex("6107") + classicKeyB1 + hex(classicUid));
    // The write comes straight after the key B authentication, which systemAccess demands for
    // changing the trailer.
    QCOMPARE(card->frames.at(2), hex("a007") + classicKeyA1 + systemAccess + classicKeyB1);
    QCOMPARE(card->block(7), classicKeyA1 + systemAccess + classicKeyB1);
}

void TestCardOperations::classicClearReturnsTransportTrailer()
{
    auto card = classicCard();
    card->setTrailer(1, classicKeyA1, systemAccess, classicKeyB1);
    CCardProcessor processor{CCardKeySettings()};
    int passes = 0;
    const QVariantHash done = run(processor, *card, job(2, 1), &passes);
    // Like a rewrite, a clear of an encoded card fails in the first pass and succeeds with the
    // derived keys in the second.
    QCOMPARE(passes, 2);
    QCOMPARE(errorOf(done), 0);
    QVERIFY(done.value("uid").toByteArray().isEmpty());
    // value() also returns an empty array for a missing entry, so this line is what proves that
    // "uid" is present and empty.
    QVERIFY(done.contains("uid"));
    QCOMPARE(card->block(7), transportKey + transportAccess + transportKey);

    // The cleared card is blank again: it encodes in one pass.
    const QVariantHash again = run(processor, *card, job(1, 1), &passes);
    QCOMPARE(passes, 1);
    QCOMPARE(errorOf(again), 0);
}

// Neither the transport keys nor the derived ones fit. The second failure has to be final: error 2
// after two passes, with no further retry and no write attempt.
void TestCardOperations::classicForeignKeysFailAfterRetry()
{
    for (int mode : {1, 2}) {
        auto card = classicCard();
        card->setTrailer(1, hex("a1a2a3a4a5a6"), systemAccess, hex("b1b2b3b4b5b6"));
        CCardProcessor processor{CCardKeySettings()};
        int passes = 0;
        const QVariantHash done = run(processor, *card, job(mode, 1), &passes);
        QCOMPARE(passes, 2);
        QCOMPARE(errorOf(done), 2);
        QVERIFY(done.value("uid").toByteArray().isEmpty());
        QCOMPARE(card->writes, 0);
        QVERIFY(card->reported.isEmpty());  // refusals are not transport failures
    }
}

// The derived keys do authenticate here; it is the card that refuses the write because of the
// access bits. The single a0 frame shows that the write was tried and not repeated after the
// refusal.
void TestCardOperations::classicLockedTrailerRefusesTheWrite()
{
    auto card = classicCard();
    card->setTrailer(1, classicKeyA1, lockedAccess, classicKeyB1);
    CCardProcessor processor{CCardKeySettings()};
    const QVariantHash done = run(processor, *card, job(2, 1));
    QCOMPARE(errorOf(done), 2);
    QVERIFY(done.value("uid").toByteArray().isEmpty());
    QCOMPARE(card->framesOf(0xa0), 1);
    QCOMPARE(card->block(7), classicKeyA1 + lockedAccess + classicKeyB1);
}

// The trailer of a 4-block sector is sector * 4 + 3, which goes wrong past the small sectors. On a
// 4K card sector 32 would give 131, a data block of the 16-block sector at 128 to 143. Block
// numbers have one byte, so sector 64 would give 259 and wrap to 3, the trailer of sector 0, and
// sector 255 would give 1023 and wrap to 255, the last trailer of the card.
void TestCardOperations::classicSectorOutOfRange_data()
{
    QTest::addColumn<int>("atqa");
    QTest::addColumn<int>("sak");
    QTest::addColumn<int>("highestBlock");
    QTest::addColumn<int>("sector");
    QTest::addColumn<int>("mode");
    QTest::newRow("Mini, sector 5, write") << 0x0004 << 0x09 << 19 << 5 << 1;
    QTest::newRow("Mini, sector 5, clear") << 0x0004 << 0x09 << 19 << 5 << 2;
    QTest::newRow("1K, sector 16, write") << 0x0004 << 0x08 << 63 << 16 << 1;
    QTest::newRow("4K, sector 32, write") << 0x0012 << 0x18 << 255 << 32 << 1;
    QTest::newRow("4K, sector 32, clear") << 0x0012 << 0x18 << 255 << 32 << 2;
    QTest::newRow("4K, sector 32, read") << 0x0012 << 0x18 << 255 << 32 << 0;
    QTest::newRow("4K, sector 39, write") << 0x0012 << 0x18 << 255 << 39 << 1;
    QTest::newRow("4K, sector 64, write") << 0x0012 << 0x18 << 255 << 64 << 1;
    QTest::newRow("4K, sector 255, write") << 0x0012 << 0x18 << 255 << 255 << 1;
}

void TestCardOperations::classicSectorOutOfRange()
{
    QFETCH(int, atqa);
    QFETCH(int, sak);
    QFETCH(int, highestBlock);
    QFETCH(int, sector);
    QFETCH(int, mode);
    auto card = classicCard(classicUid, quint16(atqa), quint8(sak), highestBlock);
    // A copy of the whole card, since a wrong trailer number could damage any block and not just
    // one near the requested sector.
    QMap<int, QByteArray> before;
    for (int block = 0; block <= highestBlock; ++block)
        before.insert(block, card->block(block));
    CCardProcessor processor{CCardKeySettings()};
    const QVariantHash done = run(processor, *card, job(mode, 1, {{"sector", sector}}));
    QCOMPARE(errorOf(done), 2);
    QVERIFY(done.value("uid").toByteArray().isEmpty());
    // No write may even be sent. The comparison below alone would not notice a write that the card
    // refused.
    QCOMPARE(card->framesOf(0xa0), 0);
    for (int block = 0; block <= highestBlock; ++block)
        QCOMPARE(card->block(block), before.value(block));
}

// The upper edge of the valid range on a 4K card: sector 31 has its trailer at 31 * 4 + 3 = 127,
// just below the first large sector.
void TestCardOperations::classicLastSmallSectorOf4K()
{
    auto card = classicCard(classicUid, 0x0012, 0x18, 255);
    CCardProcessor processor{CCardKeySettings()};
    const QVariantHash keys{{"vendor", 255}, {"keyA", hex("a0a1a2a3a4a5")}, {"keyB", hex("b0b1b2b3b4b5")},
                            {"sector", 31}};
    const QVariantHash done = run(processor, *card, job(1, 1, keys));
    QCOMPARE(errorOf(done), 0);
    // Any vendor but 0 keeps the transport access bits.
    QCOMPARE(card->block(127), hex("a0a1a2a3a4a5") + transportAccess + hex("b0b1b2b3b4b5"));
}

void TestCardOperations::classicReadVendors()
{
    auto card = classicCard();
    card->setTrailer(1, classicKeyA1, systemAccess, classicKeyB1);
    CCardProcessor processor{CCardKeySettings()};
    QVariantHash done = run(processor, *card, job(0, 1));
    QCOMPARE(errorOf(done), -1);
    QCOMPARE(done.value("uid").toByteArray(), hex(classicUid));
    // One authentication with each key and no more: the read uses the derived keys at once and
    // doesn't try the transport keys first, as a write does.
    QCOMPARE(card->framesOf(0x60), 1);
    QCOMPARE(card->framesOf(0x61), 1);

    // "hikvision" keys: key A only.
    auto hikvision = classicCard();
    hikvision->setTrailer(1, hikvisionKeyA1, transportAccess, hikvisionKeyB);
    done = run(processor, *hikvision, job(0, 1, {{"vendor", 1}}));
    QCOMPARE(errorOf(done), -1);
    // The recorded frame is the key A authentication; a second one for key B would make the count
    // 2.
    QCOMPARE(hikvision->frames.size(), 1);
    QCOMPARE(hikvision->frames.at(0), hex("6007") + hikvisionKeyA1 + hex(classicUid));

    // A 7-byte UID has no "hikvision" keys; nothing is sent.
    auto longUid = classicCard("04a1b2c3d4e5f6", 0x0004, 0x08);
    done = run(processor, *longUid, job(0, 1, {{"vendor", 1}}));
    QCOMPARE(errorOf(done), 1);
    QVERIFY(done.value("uid").toByteArray().isEmpty());
    QVERIFY(longUid->frames.isEmpty());

    // Job keys of the wrong length.
    done = run(processor, *card, job(1, 1, {{"vendor", 255}, {"keyA", QByteArray(5, 'a')}, {"keyB", QByteArray(6, 'b')}}));
    // Only the error is checked, as this card has already recorded the frames of the first read.
    QCOMPARE(errorOf(done), 1);

    // A vendor that is no number is unknown: no key is derived, nothing is sent.
    auto textVendor = classicCard();
    done = run(processor, *textVendor, job(1, 1, { { "vendor", "own" } }));
    QCOMPARE(errorOf(done), 1);
    QVERIFY(textVendor->frames.isEmpty());
}

// Key A is derived for the card and sector, while key B is a fixed value from the settings. The
// access bytes stay those of a blank card, unlike in an encoding with the own keys.
void TestCardOperations::classicHikvisionEncoding()
{
    auto card = classicCard();
    CCardProcessor processor{CCardKeySettings()};
    const QVariantHash done = run(processor, *card, job(1, 1, {{"vendor", 1}}));
    QCOMPARE(errorOf(done), 0);
    QCOMPARE(card->block(7), hikvisionKeyA1 + transportAccess + hikvisionKeyB);
}

// One processor serves all the jobs here, because the values that outlive a job are what is
// tested. Each job gets a new blank card, so the written trailer shows which sector and seed were
// in force.
void TestCardOperations::sectorAndSeedStayForLaterJobs()
{
    CCardProcessor processor{CCardKeySettings()};
    QCOMPARE(processor.sector(), quint8(1));

    auto card = classicCard();
    QCOMPARE(errorOf(run(processor, *card, job(1, 1, {{"sector", 2}}))), 0);
    // Sector 2 has its trailer at 2 * 4 + 3 = 11. The next line checks that sector 1, the default,
    // was left alone.
    QCOMPARE(card->block(11), classicKeyA2 + systemAccess + classicKeyB2);
    QCOMPARE(card->block(7), transportKey + transportAccess + transportKey);

    // A later job without "sector" keeps sector 2; "sector" keeps its low 8 bits.
    auto second = classicCard();
    QCOMPARE(errorOf(run(processor, *second, job(1, 1))), 0);
    QCOMPARE(second->block(11), classicKeyA2 + systemAccess + classicKeyB2);

    auto third = classicCard();
    // 0x103 is cut to 0x03, so the trailer goes to block 15. The new seed takes effect in the same
    // job that brings it.
    QCOMPARE(errorOf(run(processor, *third, job(1, 1, {{"sector", 0x103}, {"seed", otherSeed}}))), 0);
    QCOMPARE(processor.sector(), quint8(3));
    QCOMPARE(third->block(15), classicKeyA3Other + systemAccess + classicKeyB3Other);
    auto fourth = classicCard();
    // Neither entry is given, yet both sector 3 and the other seed still apply.
    QCOMPARE(errorOf(run(processor, *fourth, job(1, 1))), 0);
    QCOMPARE(fourth->block(15), classicKeyA3Other + systemAccess + classicKeyB3Other);

    // A short seed is zero-filled to 16 bytes.
    run(processor, *fourth, job(0, 0, {{"seed", hex("0102")}}));
    QCOMPARE(processor.seed(), hex("01020000000000000000000000000000"));
}

// An unauthenticated read sends nothing to a Plus card. Encoding writes three keys and then
// commits.
void TestCardOperations::plusPersonalisation()
{
    const CCardKeySettings keys;
    FakePlusCard card(makeTarget(hex(desfireUid), 0x0044, 0x18));
    CCardProcessor processor{keys};
    QVariantHash done = run(processor, card, job(0, 0));
    QVERIFY(card.frames.isEmpty());
    QCOMPARE(done.value("uid").toByteArray(), hex(desfireUid));

    done = run(processor, card, job(1, 1));
    QCOMPARE(errorOf(done), -1);
    QCOMPARE(done.value("uid").toByteArray(), hex(desfireUid));
    QCOMPARE(done.value("type").toInt(), 2);
    // Addresses go out low byte first: 0x9001 becomes 01 90 after the command byte a8. There is no
    // frame for 0x9002, which has no key. The commit, aa, has to be last, as it ends the phase in
    // which keys can be written this way.
    const QVector<QByteArray> expected{hex("a80090") + keys.plusKey(0x9000), hex("a80190") + keys.plusKey(0x9001),
                                       hex("a80390") + keys.plusKey(0x9003), hex("aa")};
    QCOMPARE(card.frames, expected);
    // 1 command byte, 2 address bytes and 16 key bytes.
    QCOMPARE(card.frames.at(0).size(), 19);
}

void TestCardOperations::plusFailures()
{
    CCardProcessor processor{CCardKeySettings()};
    // Key derivation fails before any frame is sent.
    FakePlusCard card(makeTarget(hex("04112233"), 0x0004, 0x18));
    QVariantHash done = run(processor, card, job(1, 1, {{"vendor", 1}}));
    QCOMPARE(errorOf(done), 1);
    QVERIFY(done.value("uid").toByteArray().isEmpty());
    QVERIFY(card.frames.isEmpty());

    // The second exchange fails: the rest is not sent.
    FakePlusCard failing(makeTarget(hex("04112233"), 0x0004, 0x18));
    failing.failingFrame = 2;
    // Mode 0 with authentication goes through the same exchanges as an encoding, which is why a
    // read can fail on the second key frame.
    done = run(processor, failing, job(0, 1));
    QCOMPARE(errorOf(done), 2);
    QVERIFY(done.value("uid").toByteArray().isEmpty());
    // The failed frame is counted as well: one that worked, one that failed, and no commit after
    // them.
    QCOMPARE(failing.frames.size(), 2);
    QCOMPARE(failing.reported, QStringList{"nfc_initiator_transceive_bytes"});
}

void TestCardOperations::desfireEncodesFactoryCardThenAgain()
{
    auto card = desfireCard();
    CCardProcessor processor{CCardKeySettings()};
    // The seed is given once and stays with the processor, so the later jobs of this test find the
    // matching keys without it.
    QVariantHash done = run(processor, *card, job(1, 1, {{"seed", otherSeed}}));
    QCOMPARE(errorOf(done), -1);
    QCOMPARE(done.value("uid").toByteArray(), hex(desfireUid));
    QCOMPARE(done.value("type").toInt(), 3);
    QVERIFY(sameKey(card->piccKey, DesfireKey::des(otherSeed)));
    QVERIFY(card->applications.contains(systemDesfireAid));
    // The PICC key is the seed itself as a DES key, while the application key is an AES key
    // derived from seed and card. A mix-up of the two would fail in one of these checks.
    const FakeDesfireCard::Application application = card->applications.value(systemDesfireAid);
    QCOMPARE(application.settings, quint8(0x0f));
    QCOMPARE(application.keys.size(), 1);
    QVERIFY(sameKey(application.keys.at(0), DesfireKey::aes(desfireAppKeyOther, 0x42)));

    // Encoded again: the factory key no longer authenticates, the system's
    // PICC key does, and the application exists with its key.
    card->commands.clear();
    done = run(processor, *card, job(1, 1));
    QCOMPARE(errorOf(done), -1);
    QCOMPARE(done.value("uid").toByteArray(), hex(desfireUid));
    QVERIFY(!card->commands.contains("create 1210fb"));
    // An existing application is not taken on trust: the encoding ends by authenticating with its
    // key.
    QCOMPARE(card->commands.last(), QStringLiteral("authenticate aes 0"));

    // The authenticated read proves the key.
    done = run(processor, *card, job(0, 1));
    QCOMPARE(errorOf(done), -1);
    QCOMPARE(done.value("uid").toByteArray(), hex(desfireUid));
}

void TestCardOperations::desfireReadFailures()
{
    CCardProcessor processor{CCardKeySettings()};
    // Runs for its side effect: it leaves otherSeed in the processor for the jobs below. The card
    // is a temporary that lives until the end of the statement, long enough for the run.
    run(processor, *desfireCard(), job(0, 0, {{"seed", otherSeed}}));

    // A key version other than 42: the key is not tried.
    auto card = desfireCard();
    encodeDesfire(*card);
    // The key value stays correct, so the version alone causes the failure.
    card->applications[systemDesfireAid].keys[0].version = 0x41;
    QVariantHash done = run(processor, *card, job(0, 1));
    QCOMPARE(errorOf(done), 2);
    QVERIFY(done.value("uid").toByteArray().isEmpty());
    QVERIFY(!card->commands.contains("authenticate aes 0"));

    // No application: the selection fails ("not found").
    auto blank = desfireCard();
    done = run(processor, *blank, job(0, 1));
    QCOMPARE(errorOf(done), 2);
    // The list ends at the failed selection: no key version is asked for and no key is tried.
    QCOMPARE(blank->commands, (QStringList{"connect", "select 1210fb"}));

    // Another application key.
    auto other = desfireCard();
    encodeDesfire(*other);
    // The version is still the expected one, so this card passes the version check and fails at
    // the authentication itself.
    other->applications[systemDesfireAid].keys[0].value = QByteArray(16, 'x');
    QCOMPARE(errorOf(run(processor, *other, job(0, 1))), 2);

    // "vendor" 1 has no AES card key.
    auto encoded = desfireCard();
    encodeDesfire(*encoded);
    done = run(processor, *encoded, job(0, 1, {{"vendor", 1}}));
    QCOMPARE(errorOf(done), 1);
    // The key is derived before the card is connected, so a job without a usable key never touches
    // the card.
    QVERIFY(encoded->commands.isEmpty());
}

// A clear doesn't wipe a DESFire card: the system application and the PICC key stay as they were,
// and application 1 is added with the same AES key. Success shows as a missing error entry
// together with an empty UID.
void TestCardOperations::desfireClearSetsUpApplicationOne()
{
    auto card = desfireCard();
    encodeDesfire(*card);
    CCardProcessor processor{CCardKeySettings()};
    const QVariantHash done = run(processor, *card, job(2, 1, {{"seed", otherSeed}}));
    QCOMPARE(errorOf(done), -1);
    QVERIFY(done.value("uid").toByteArray().isEmpty());
    QVERIFY(card->applications.contains(systemDesfireAid));
    QVERIFY(sameKey(card->applications.value(systemDesfireAid).keys.at(0), DesfireKey::aes(desfireAppKeyOther, 0x42)));
    QVERIFY(card->applications.contains(1));
    QVERIFY(sameKey(card->applications.value(1).keys.at(0), DesfireKey::aes(desfireAppKeyOther, 0x42)));
    QVERIFY(sameKey(card->piccKey, DesfireKey::des(otherSeed)));
}

// Moves the failure one step further each time: no tag object, no connection, then PICC keys that
// don't open. The jobs that fail all end with error 2.
void TestCardOperations::desfireTagFailures()
{
    CCardProcessor processor{CCardKeySettings()};
    auto noTag = desfireCard();
    noTag->tagAvailable = false;
    QCOMPARE(errorOf(run(processor, *noTag, job(1, 1))), 2);

    auto noConnect = desfireCard();
    noConnect->connectFails = true;
    QCOMPARE(errorOf(run(processor, *noConnect, job(1, 1))), 2);
    QCOMPARE(noConnect->commands, QStringList{"connect"});

    // A PICC key that neither the factory keys nor the system's open: the
    // card keeps its state.
    auto foreign = desfireCard();
    // The 8-byte key is neither the factory key nor made from the seed. No application may be left
    // behind, since the card was never opened.
    foreign->piccKey = DesfireKey::des(hex("0102030405060708"));
    QCOMPARE(errorOf(run(processor, *foreign, job(1, 1))), 2);
    QVERIFY(foreign->applications.isEmpty());
    QVERIFY(sameKey(foreign->piccKey, DesfireKey::des(hex("0102030405060708"))));

    // A PICC key of an unknown version is not tried automatically.
    auto unknown = desfireCard();
    unknown->piccKey.version = 0x13;
    QCOMPARE(errorOf(run(processor, *unknown, job(1, 1))), 2);
    // After the version query there is a single authentication, and once it has failed nothing
    // more is sent.
    QCOMPARE(unknown->commands, (QStringList{"connect", "version 0", "authenticate 0"}));

    // Test keys are taken by their versions.
    auto aesPicc = desfireCard();
    aesPicc->piccKey = DesfireKey::aes(QByteArray(16, '\0'), 0x42);
    // Calls the authentication directly, without a processor. Version 0x42 has to lead to the AES
    // variant, which the recorded command name shows.
    std::unique_ptr<CDesfireTag> tag = aesPicc->desfireTag(aesPicc->target);
    QCOMPARE(mifare_desfire_auto_authenticate(*tag, 0), 0);
    QCOMPARE(aesPicc->commands.last(), QStringLiteral("authenticate aes 0"));
}

void TestCardOperations::typesAndOtherKinds()
{
    CCardProcessor processor{CCardKeySettings()};
    // Without "allowTypes" every MIFARE card is refused.
    auto card = classicCard();
    // Built without job(), which would add the allowed types. The refused card still reports its
    // type, so a caller can tell what was presented.
    QVariantHash done = run(processor, *card, {{"mode", 1}, {"auth", 1}});
    QCOMPARE(errorOf(done), 3);
    QCOMPARE(done.value("type").toInt(), 1);
    QVERIFY(done.value("uid").toByteArray().isEmpty());
    QVERIFY(card->frames.isEmpty());

    // Another variant type is converted; an unconvertible one is empty.
    done = run(processor, *card, {{"mode", 0}, {"allowTypes", QVariantList{"1", 2}}});
    QCOMPARE(errorOf(done), -1);
    // The entries keep the order of the input, 3 before 0; they are not sorted.
    QCOMPARE(CCardProcessor::allowedTypes({{"allowTypes", QStringList{"3", "0"}}}), (QList<int>{3, 0}));
    QCOMPARE(CCardProcessor::allowedTypes({{"allowTypes", QVariant(QStringLiteral("x"))}}), QList<int>());
    // A date can't be turned into a list. The result is empty, which permits nothing, so a
    // malformed entry refuses the card instead of allowing it.
    done = run(processor, *card, {{"mode", 0}, {"allowTypes", QDate::currentDate()}});
    QCOMPARE(errorOf(done), 3);

    // SmartMX cards are only logged: their UID, no type, no error.
    const QVector<QPair<quint16, quint8>> smartMx{{0x0048, 0x20}, {0x0002, 0x18}};
    for (const auto &ids : smartMx) {
        // The job permits the four types and asks for a write, yet there is no type, no error and
        // no frame: these cards are recognised before any operation is chosen.
        FakeCard smart(makeTarget(hex("04112233445566"), ids.first, ids.second));
        done = run(processor, smart, job(1, 1));
        QCOMPARE(done.value("uid").toByteArray(), hex("04112233445566"));
        QVERIFY(!done.contains("type"));
        QVERIFY(!done.contains("error"));
        QVERIFY(smart.frames.isEmpty());
    }

    // A card of no known kind returns its UID only.
    FakeCard unknown(makeTarget(hex("01020304"), 0x0001, 0x00));
    done = run(processor, unknown, job(1, 1));
    QCOMPARE(done.value("uid").toByteArray(), hex("01020304"));
    QVERIFY(!done.contains("type"));
    QVERIFY(!done.contains("error"));
}

void TestCardOperations::aidIsReplacedUnlessJobKeys()
{
    CCardProcessor processor{CCardKeySettings()};
    FakeCard ultralight(makeTarget(hex(desfireUid), 0x0044, 0x00));
    // The aid of the job is overwritten even for a card without applications. With vendor 255, in
    // the next line, the 7 survives.
    QCOMPARE(run(processor, ultralight, job(0, 0, {{"aid", 7}})).value("aid").toInt(), systemDesfireAid);
    QCOMPARE(run(processor, ultralight, job(0, 0, {{"aid", 7}, {"vendor", 255}})).value("aid").toInt(), 7);

    // With job keys the job's application is set up.
    auto card = desfireCard();
    const QVariantHash jobKeys{{"vendor", 255}, {"aid", 0x00abcd}, {"keyAES", desfireAppKeyOther}};
    // The application is created under the aid of the job, and the system application must not
    // appear beside it.
    QCOMPARE(errorOf(run(processor, *card, job(1, 1, jobKeys))), -1);
    QVERIFY(card->applications.contains(0x00abcd));
    QVERIFY(!card->applications.contains(systemDesfireAid));
}

void TestCardOperations::logHidesSecrets()
{
    CCardProcessor processor{CCardKeySettings()};
    auto card = classicCard();
    // 5e is the character ^, so the value would be readable in the log even if its raw bytes were
    // printed, and the raw check below can find it.
    const QByteArray secret = hex("5e5e5e5e5e5e5e5e5e5e5e5e5e5e5e5e");
    QString all;
    {
        MessageCollector collector;
        run(processor, *card, job(1, 1, {{"vendor", 255}, {"keyA", hex("a1b2c3d4e5f6")}, {"keyB", hex("a1b2c3d4e5f7")},
                                          {"seed", secret}, {"keyAES", secret}}));
        all = MessageCollector::messages.join('\n');
    }
    // This check and the next show that the log was captured and mentions the job. Without them
    // the searches below would also pass on an empty log.
    QVERIFY2(all.contains("MIFARE_CLASSIC_4K"), qPrintable(all));
    QVERIFY2(all.contains("seed"), qPrintable(all));
    // Looks for each secret in three forms: plain hexadecimal, raw bytes and hexadecimal with
    // spaces. Upper and lower case count as equal in the two hexadecimal forms.
    for (const QByteArray &value : {secret, hex("a1b2c3d4e5f6"), hex("a1b2c3d4e5f7")}) {
        QVERIFY2(!all.contains(QString::fromLatin1(value.toHex()), Qt::CaseInsensitive), qPrintable(all));
        QVERIFY2(!all.contains(QString::fromLatin1(value)), qPrintable(all));
        QVERIFY2(!all.contains(QString::fromLatin1(value.toHex(' ')), Qt::CaseInsensitive), qPrintable(all));
    }
}

void TestCardOperations::failuresLogThroughCardsCategory_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("expected");
    // The log prints the sector in hexadecimal: the job below asks for sector 32, which appears as
    // 20.
    QTest::newRow("classic sector past the small sectors") << "classic" << "Error: sector: 20 not found";
    QTest::newRow("DESFire without the application") << "desfire blank" << "error select application";
    QTest::newRow("DESFire with another key version") << "desfire version" << "wrong key version: 41 (expected 42)";
    QTest::newRow("Plus personalisation") << "plus" << "90 writePerso";
    QTest::newRow("Plus commit") << "plus" << "commitPerso";
}

// The operations' trace goes to "tessarin.cards" (debug, off by default), none
// of it to the program's standard output.
void TestCardOperations::failuresLogThroughCardsCategory()
{
    QFETCH(QString, card);
    QFETCH(QString, expected);
    CCardProcessor processor{CCardKeySettings()};
    std::unique_ptr<FakeCard> fake;
    // The DESFire rows use this authenticated read; the Classic and Plus rows replace it with an
    // encoding.
    QVariantHash request = job(0, 1);
    if (card == "classic") {
        fake = classicCard();
        request = job(1, 1, {{"sector", 32}});
    } else if (card == "plus") {
        auto plus = std::make_unique<FakePlusCard>(makeTarget(hex(desfireUid), 0x0044, 0x18));
        // No failing frame is set on this card, so both Plus rows look for messages of a
        // personalisation that runs through.
        request = job(1, 1);
        fake = std::move(plus);
    } else {
        auto desfire = desfireCard();
        if (card == "desfire version") {
            encodeDesfire(*desfire);
            desfire->applications[systemDesfireAid].keys[0].version = 0x41;
        }
        fake = std::move(desfire);
    }
    QStringList messages;
    QStringList categories;
    {
        MessageCollector collector;
        run(processor, *fake, request);
        // Copied while the collector still exists, together with the categories, so that both
        // lists come from the same run.
        messages = MessageCollector::messages;
        categories = MessageCollector::categories;
    }
    int found = -1;
    // Stops at the first match. The two lists run in parallel, so the index found in one gives the
    // category of that message in the other.
    for (int i = 0; i < messages.size() && found < 0; ++i) {
        if (messages.at(i).contains(expected))
            found = i;
    }
    // Prints the whole log on failure; found must also be valid before it is used as an index in
    // the next line.
    QVERIFY2(found >= 0, qPrintable(messages.join('\n')));
    QCOMPARE(categories.at(found), QStringLiteral("tessarin.cards"));
}

// The arguments are passed on, so the usual Qt Test options, such as the name of a single slot,
// work for this class too.
int runCardOperationTests(int argc, char **argv)
{
    TestCardOperations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardoperations.moc"
