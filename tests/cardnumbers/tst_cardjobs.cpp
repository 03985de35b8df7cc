#include "tst_cardjobs.h"

#include "cardtestsettings.h"
#include "ccardoperations.h"
#include "cdataprovider.h"
#include "cencryptcardcreator.h"
#include "clighthub.h"
#include "fakereader.h"
#include "rpctestsupport.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int waitTimeout = 20000;

const QString cardWarningTitle = QString::fromUtf8("Ошибка чтения карты");

// A card of no MIFARE type that a job of the system's scheme reads by its UID.
std::shared_ptr<FakeCard> ultralightCard(const char *uidHex)
{
    return std::make_shared<FakeCard>(makeTarget(QByteArray::fromHex(uidHex), 0x0044, 0x00));
}

// Shows that no job of before is left with the card worker: a plain read of
// a card presented now begins, and its result is the next and only finish.
void nextReadIsTheOnlyFinish(FakeReaderScope &reader, CDataProvider &hub, CCardOperations &operations,
    const QSignalSpy &begun, const QSignalSpy &finished)
{
    reader.device->plugIn();
    QTRY_VERIFY_WITH_TIMEOUT(hub.isReadCardReady(), waitTimeout);
    reader.present({fakeClassicCard(QByteArray::fromHex("0a0b0c0d"))});
    operations.readCard();
    QCOMPARE(begun.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), waitTimeout);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toMap().value("code").toByteArray(), QByteArray("0000000d0c0b0a"));
}

} // namespace

void TestCardJobs::cleanup()
{
}

void TestCardJobs::followsTheReader()
{
    FakeReaderScope reader;
    CDataProvider hub;
    CCardOperations operations(&hub);
    QSignalSpy changed(&operations, &CCardOperations::cardReaderReadyChanged);
    // The encoder reports its reader from its worker, through the event loop.
    QVERIFY(changed.wait(waitTimeout));
    QVERIFY(operations.readCardReady());

    reader.device->unplug();
    QVERIFY(changed.wait(waitTimeout));
    QCOMPARE(changed.count(), 2);
    QVERIFY(!operations.readCardReady());
}

void TestCardJobs::acceptedReadBeginsAndFinishes()
{
    FakeReaderScope reader;
    reader.present({fakeClassicCard(QByteArray::fromHex("01020304"))});
    CDataProvider hub;
    CCardOperations operations(&hub);
    QSignalSpy ready(&hub, &CDataProvider::cardReaderStateChanged);
    QVERIFY(ready.wait(waitTimeout));
    QSignalSpy begun(&operations, &CCardOperations::readCardBegin);
    QSignalSpy finished(&operations, &CCardOperations::readCardFinish);

    operations.readCard();
    QCOMPARE(begun.count(), 1); // at once, on the hand-over
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait(waitTimeout));
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    const QVariantMap result = finished.first().first().toMap();
    // The UID read least significant byte first, in 7 bytes.
    QCOMPARE(result.value("code").toByteArray(), QByteArray("00000004030201"));
    QCOMPARE(result.value("decimal").toString(), QString::number(0x04030201));
    QCOMPARE(begun.count(), 1);
}

void TestCardJobs::refusedJobsAreReleasedWithoutSignals()
{
    FakeReaderScope reader(false);
    CDataProvider hub;
    CCardOperations operations(&hub);
    QSignalSpy begun(&operations, &CCardOperations::readCardBegin);
    QSignalSpy finished(&operations, &CCardOperations::readCardFinish);
    QSignalSpy warnings(&hub, &CDataProvider::messageCreated);

    // Both jobs of the operation are offered, also after the first refusal;
    // the hub releases each (a second release or a leak fails the
    // AddressSanitizer build of this test).
    operations.writeEncriptedCard(CardTest::bothSchemes());
    operations.readCard();
    QCOMPARE(begun.count(), 0);
    QCOMPARE(warnings.count(), 3); // the hub's warning for each refused job
    QCOMPARE(warnings.first().at(1).toString(), cardWarningTitle);
    QCOMPARE(finished.count(), 0);
    nextReadIsTheOnlyFinish(reader, hub, operations, begun, finished);
}

void TestCardJobs::twoSchemesBeginAndFinishTwice()
{
    // The second job (the other scheme, Classic only) refuses the card.
    FakeReaderScope reader;
    reader.present({ultralightCard("0a0b0c0d"), ultralightCard("0a0b0c0d")});
    CDataProvider hub;
    CCardOperations operations(&hub);
    QSignalSpy ready(&hub, &CDataProvider::cardReaderStateChanged);
    QVERIFY(ready.wait(waitTimeout));
    QSignalSpy begun(&operations, &CCardOperations::readCardBegin);
    QSignalSpy finished(&operations, &CCardOperations::readCardFinish);
    QSignalSpy completed(&hub, &CDataProvider::readCardCompleted);

    RpcTest::captureLog();
    operations.writeEncriptedCard(CardTest::bothSchemes());
    QCOMPARE(begun.count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, waitTimeout);
    const QStringList captured = RpcTest::capturedLog();

    // Each finish repeats the hub's result unchanged, in the order the jobs finished.
    QCOMPARE(completed.count(), 2);
    QCOMPARE(finished.at(0).first().toMap(), completed.at(0).first().toMap());
    QCOMPARE(finished.at(1).first().toMap(), completed.at(1).first().toMap());
    QCOMPARE(finished.at(0).first().toMap().value("code").toByteArray(), QByteArray("0000000d0c0b0a"));
    QCOMPARE(finished.at(1).first().toMap().value("decimal"), QVariant(0));

    // The whole trip logs its steps, but neither the ssid nor the seed: the
    // encoder's lines name the seed only by the mark of its presence.
    QCOMPARE(captured.filter("CObjectProvider::listCardParams").size(), 2);
    QCOMPARE(captured.filter("CObjectProvider::writeEncriptedCard").size(), 1);
    const QString ssid = CardTest::ssidText();
    const QStringList secretForms {ssid, QString::fromLatin1(CardTest::seedBytes()),
        QString::fromLatin1(CardTest::seedBytes().toBase64()), ssid.left(8), ssid.mid(12, 8), ssid.right(8)};
    for (const QString &line : qAsConst(captured)) {
        for (const QString &secret : secretForms)
            QVERIFY2(!line.contains(secret, Qt::CaseInsensitive), qPrintable(line));
        QVERIFY2(!QString(line).remove("seed: (set)").contains("seed", Qt::CaseInsensitive), qPrintable(line));
    }
}

void TestCardJobs::noSchemeEnabledStartsNothing()
{
    FakeReaderScope reader;
    CDataProvider hub;
    CCardOperations operations(&hub);
    QSignalSpy begun(&operations, &CCardOperations::readCardBegin);
    QSignalSpy finished(&operations, &CCardOperations::readCardFinish);
    QSignalSpy warnings(&hub, &CDataProvider::messageCreated);
    QVariantMap settings = CardTest::bothSchemes();
    settings.insert("enable_tessarin", false);
    settings.insert("enable_hiksvision", false);
    operations.readEncriptedCard(settings);
    QCOMPARE(begun.count(), 0);
    QCOMPARE(warnings.count(), 0);
    nextReadIsTheOnlyFinish(reader, hub, operations, begun, finished);
    QCOMPARE(warnings.count(), 0);
}

void TestCardJobs::withoutHubNothingStarts()
{
    CCardOperations operations(nullptr);
    QSignalSpy begun(&operations, &CCardOperations::readCardBegin);
    QVERIFY(!operations.readCardReady());
    operations.readCard();
    operations.writeEncriptedCard(CardTest::bothSchemes());
    QCOMPARE(begun.count(), 0);
}

void TestCardJobs::hubWithoutReaderReleasesJobs()
{
    // A hub of the lower layers' interface alone has no reader: it takes each
    // job and releases it.
    CLightHub hub;
    CCardOperations operations(&hub);
    QSignalSpy begun(&operations, &CCardOperations::readCardBegin);
    QVERIFY(!operations.readCardReady());
    operations.readCard();
    operations.clearEncriptedCard(CardTest::bothSchemes());
    QCOMPARE(begun.count(), 0);
}

void TestCardJobs::emitateGivesASampleCard()
{
    CCardOperations operations(nullptr);
    QSignalSpy finished(&operations, &CCardOperations::readCardFinish);
    operations.emitate();
    QCOMPARE(finished.count(), 1);
    const QVariantMap sample = finished.first().first().toMap();
    const QByteArray code = sample.value("code").toByteArray();
    QCOMPARE(code.size(), 14);
    QCOMPARE(code, code.toUpper());
    QCOMPARE(QByteArray::fromHex(code).size(), 7);
    bool ok = false;
    QCOMPARE(sample.value("decimal").toString().toULongLong(&ok), code.toULongLong(nullptr, 16));
    QVERIFY(ok);
}
