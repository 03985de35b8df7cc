/*
 * Checks the hub's services that need no server: the operator's stored formats, card reading
 * through a fake reader, the card-encoding settings and the interface offered to QML. The database
 * is opened once for the class, and formatsAreStored() closes and reopens it on the way, which
 * resets the operator's row. The tests that need a hub build their own, so settings in memory do
 * not carry over. Reader results and the hub's beat arrive through the event loop, while messages
 * can be counted as soon as the causing call returns.
 */
#include "tst_hub_operator.h"

#include "cdataprovider.h"
#include "cencryptcardcreator.h"
#include "cfingerprintprovider.h"
#include "ctwainprovider.h"
#include "cvideocollector.h"
#include "fakereader.h"
#include "hubfixture.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

void TestHubOperator::initTestCase()
{
    QVERIFY(HubTest::openDatabase());
}

void TestHubOperator::cleanupTestCase()
{
    HubTest::closeDatabase();
}

void TestHubOperator::formatsAreStored()
{
    CDataProvider hub;
    // These are the hub's own defaults and not the table's: the operator's row holds RFID format 2
    // at this point.
    QCOMPARE(hub.rfidFormat(), 1);
    QCOMPARE(hub.qrFormat(), 0);
    QCOMPARE(hub.fingerPrintVendor(), 10);
    QCOMPARE(hub.user(), 0);
    QVERIFY(!hub.admin());
    // The writes below are looked up in this operator's row, so the id has to be set before them.
    hub.setUser(HubTest::operatorId);
    hub.setAdmin(true);
    QVERIFY(hub.admin());
    // A stored format of 0 reads as 0 until one is chosen.
    hub.setRfidFormat(0);
    QCOMPARE(hub.rfidFormat(), 0);
    // Unlike setRfidFormat(), which keeps the 0, the update turns it into 1 and stores that.
    hub.updateRfidFormat(0);
    QCOMPARE(hub.rfidFormat(), 1);
    QCOMPARE(HubTest::userColumn("rfid_format").toInt(), 1);

    // The current value writes nothing; 3 is taken as 1.
    HubTest::setUserColumn("rfid_format", 9);
    // The 9 was planted to differ from the hub's own 1, so that a write would show. The 3 becomes
    // 1, equals the current value and leaves the 9 alone; the plain 1 does the same.
    hub.updateRfidFormat(3);
    hub.updateRfidFormat(1);
    QCOMPARE(HubTest::userColumn("rfid_format").toInt(), 9);
    hub.updateRfidFormat(2);
    QCOMPARE(hub.rfidFormat(), 2);
    QCOMPARE(HubTest::userColumn("rfid_format").toInt(), 2);

    // The QR format is taken as given, without the correction that the RFID format gets.
    hub.updateQrFormat(5);
    QCOMPARE(hub.qrFormat(), 5);
    QCOMPARE(HubTest::userColumn("qr_format").toInt(), 5);
    hub.updateFingerPrintVendor(20);
    QCOMPARE(hub.fingerPrintVendor(), 20);
    QCOMPARE(HubTest::userColumn("fingerprint_vendor").toInt(), 20);

    // Without the table the value is still used.
    HubTest::closeDatabase();
    hub.updateQrFormat(6);
    QCOMPARE(hub.qrFormat(), 6);
    // The tests that follow expect an open database, and the reopened one has a new operator's row
    // with the starting values.
    QVERIFY(HubTest::openDatabase());
}

void TestHubOperator::cardNumber_data()
{
    QTest::addColumn<QByteArray>("uid");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QByteArray>("code");
    // Read least significant byte first, at most 7 bytes.
    QTest::newRow("4 bytes") << QByteArray::fromHex("01020304") << QString::number(0x04030201)
                             << QByteArray("00000004030201");
    QTest::newRow("7 bytes") << QByteArray::fromHex("04a1b2c3d4e5f6") << QString::number(0xf6e5d4c3b2a104ULL)
                             << QByteArray("f6e5d4c3b2a104");
    // The last three bytes, 08 09 0a, have no influence on either value.
    QTest::newRow("10 bytes use the first 7") << QByteArray::fromHex("0102030405060708090a")
                                              << QString::number(0x07060504030201ULL)
                                              << QByteArray("07060504030201");
    // An empty uid looks like card number 0 here, so a caller has to notice a failed read before
    // converting.
    QTest::newRow("no uid") << QByteArray() << QString("0") << QByteArray("00000000000000");
}

void TestHubOperator::cardNumber()
{
    QFETCH(QByteArray, uid);
    QFETCH(QString, decimal);
    QFETCH(QByteArray, code);
    const QVariantMap result = CDataProvider::cardNumber(uid);
    QCOMPARE(result.value("decimal").toString(), decimal);
    QCOMPARE(result.value("code").toByteArray(), code);
}

void TestHubOperator::cardReaderNotReady()
{
    // The fake reader is set up before the hub is built and, being declared first, outlives it.
    FakeReaderScope reader(false);
    CDataProvider hub;
    QSignalSpy created(&hub, &CDataProvider::messageCreated);
    QSignalSpy completed(&hub, &CDataProvider::readCardCompleted);
    QVERIFY(!hub.isReadCardReady());
    // With no reader ready the job is refused in the call itself: false comes back and the warning
    // is already out.
    QVERIFY(!hub.execCard(new QVariantHash { { "mode", 0 } }));
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.first().at(0).value<CMessageWidget::Type>(), CMessageWidget::Warning);
    // The title means "Card read error"; the text asks to check the reader's connection, present
    // the card and try again.
    QCOMPARE(created.first().at(1).toString(), QString::fromUtf8("Ошибка чтения карты"));
    QCOMPARE(created.first().at(2).toString(),
        QString::fromUtf8("Проверте подключение считывателя, приложите карту и повторите"));
    // A completion could still be queued, so the count of 0 means something only after the events
    // have run.
    QCoreApplication::processEvents();
    QCOMPARE(completed.count(), 0);
}

void TestHubOperator::cardReadCompletes()
{
    FakeReaderScope reader;
    // The first card's uid is the one from cardNumber_data(), so the same code and decimal value
    // are expected.
    reader.present({ fakeClassicCard(QByteArray::fromHex("01020304")), fakeClassicCard(QByteArray::fromHex("0a0b0c0d")) });
    CDataProvider hub;
    QSignalSpy ready(&hub, &CDataProvider::cardReaderStateChanged);
    QSignalSpy completed(&hub, &CDataProvider::readCardCompleted);
    QSignalSpy created(&hub, &CDataProvider::messageCreated);
    // wait() sees only signals emitted while it runs, so this relies on the reader's state
    // arriving through the event loop after the hub is built.
    QVERIFY(ready.wait(20000));
    QVERIFY(hub.isReadCardReady());

    // The job carries the accepted card types as a list; with 1 in it the fake classic card is
    // accepted.
    const QVariant classic = QVariant::fromValue(QList<int> { 1 });
    QVERIFY(hub.execCard(new QVariantHash { { "mode", 0 }, { "allowTypes", classic } }));
    QVERIFY(completed.wait(20000));
    QCOMPARE(completed.first().first().toMap().value("code").toByteArray(), QByteArray("00000004030201"));
    QCOMPARE(completed.first().first().toMap().value("decimal").toString(), QString::number(0x04030201));
    QCOMPARE(created.count(), 0);

    // A refused card: both values 0 (as numbers) and the warning.
    QVERIFY(hub.execCard(new QVariantHash { { "mode", 0 } }));
    QVERIFY(completed.wait(20000));
    const QVariantMap failed = completed.last().first().toMap();
    // A good read gives "code" as a byte array of 14 digits, so a plain number 0 cannot be
    // mistaken for a card.
    QCOMPARE(failed.value("decimal"), QVariant(0));
    QCOMPARE(failed.value("code"), QVariant(0));
    QCOMPARE(created.count(), 1);

    // A job whose time ran out comes back without "uid": a failed read too,
    // not card number 0.
    QVERIFY(hub.execCard(new QVariantHash { { "mode", 0 }, { "allowTypes", classic }, { "second", 0 } }));
    QVERIFY(completed.wait(20000));
    QCOMPARE(completed.last().first().toMap(), (QVariantMap { { "decimal", 0 }, { "code", 0 } }));
    QVERIFY(created.count() >= 1);
    QCOMPARE(created.last().at(1).toString(), QString::fromUtf8("Ошибка чтения карты"));
}

void TestHubOperator::rfidSettings_data()
{
    QTest::addColumn<bool>("records");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariantMap>("expected");
    // The complete set of keys. The result is compared as a whole map, so a missing or an extra
    // key fails as much as a wrong value.
    const QVariantMap defaults { { "ssid", QString() }, { "enable_encription", false }, { "enable_tessarin", false },
        { "enable_tessarin_ultralight", false }, { "enable_tessarin_classic", false },
        { "enable_tessarin_plus", false }, { "enable_tessarin_desfire", false }, { "cell_tessarin", 1 },
        { "enable_hiksvision", false }, { "enable_hikvision_classic", false }, { "cell_hikvision", 2 } };
    const QVariantMap everything { { "enable_encription", true }, { "enable_tessarin", true },
        { "enable_tessarin_ultralight", true }, { "enable_tessarin_classic", false },
        { "enable_tessarin_plus", true }, { "enable_tessarin_desfire", true }, { "cell_tessarin", 7 },
        { "enable_hiksvision", true }, { "enable_hikvision_classic", true }, { "cell_hikvision", 9 } };
    // With null pointers in place of the records, the settings prepared here are not passed on at
    // all.
    QTest::newRow("no records") << false << everything << defaults;
    // The main switch overrides everything below it: cells 7 and 9 fall back to 1 and 2, and the
    // ssid stays empty although a record supplies one.
    QVariantMap off = everything;
    off.insert("enable_encription", false);
    QTest::newRow("encryption off") << true << off << defaults;
    QVariantMap all = everything;
    // The stored "abcd" is filled with zeros on the left to a fixed length.
    all.insert("ssid", QString("0000000000000000000000000000abcd"));
    QTest::newRow("everything on") << true << everything << all;
    // Switching a family off clears its card types too: ultralight, plus and desfire are still on
    // in the input but come out false, and cell 7 returns to 1. The other family keeps its
    // switches and cell 9, and the ssid is still given.
    QVariantMap second = everything;
    second.insert("enable_tessarin", false);
    QVariantMap secondExpected = defaults;
    secondExpected.insert("ssid", QString("0000000000000000000000000000abcd"));
    secondExpected.insert("enable_encription", true);
    secondExpected.insert("enable_hiksvision", true);
    secondExpected.insert("enable_hikvision_classic", true);
    secondExpected.insert("cell_hikvision", 9);
    QTest::newRow("first family off, second on") << true << second << secondExpected;
}

void TestHubOperator::rfidSettings()
{
    QFETCH(bool, records);
    QFETCH(QVariantMap, settings);
    QFETCH(QVariantMap, expected);
    const QVariantMap ssid { { "ssid", "abcd" } };
    // The static overload works on the two records alone, so no database or server is needed for
    // the rules.
    const QVariantMap result = CDataProvider::rfidSettings(records ? &settings : nullptr, records ? &ssid : nullptr);
    QCOMPARE(result, expected);
    CDataProvider hub;
    // This hub has no server 1, yet the caller gets the full set of keys. Only the keys are
    // compared.
    QCOMPARE(hub.rfidSettings(1).keys(), expected.keys());
}

void TestHubOperator::services()
{
    CDataProvider hub;
    // A new hub has no current fingerprint, although its provider already exists.
    QVERIFY(hub.fingerPrint() == nullptr);
    QVERIFY(hub.videoCollector() && hub.videoCollector()->parent() == &hub);
    QVERIFY(hub.fingerPrintProvider() && hub.fingerPrintProvider()->parent() == &hub);
    // This provider has no QObject parent, so the hub's object tree does not delete it as it does
    // the two above.
    QVERIFY(hub.twainProvider() && hub.twainProvider()->parent() == nullptr);
    QCOMPARE(hub.version()->name, QString("Tessarin.Client"));
    QCOMPARE(QList<int>({ hub.version()->major, hub.version()->minor, hub.version()->build }), QList<int>({ 2, 10, 3 }));
    QCOMPARE(hub.locale().language(), QLocale::Russian);
    QCOMPARE(hub.devicePixelRatio(), 1.0);
    // The name is looked up among the hub's dynamic properties; one that was not set gives an
    // invalid value.
    QVERIFY(!hub.valueByName("duty_settings").isValid());
    hub.setProperty("duty_settings", "{\"a\":1}");
    QCOMPARE(hub.valueByName("duty_settings").toString(), QString("{\"a\":1}"));
    QVERIFY(hub.exchangePool() && hub.exchangePool()->isEmpty());

    QSignalSpy agreement(&hub, &CDataProvider::needOpenAgreement);
    hub.openAgreement({ { "person", 4 } });
    QCOMPARE(agreement.first().first().toMap().value("person").toInt(), 4);

    QSignalSpy created(&hub, &CDataProvider::messageCreated);
    // Emitting the providers' own signals takes the place of a device. Both messages are counted
    // without running events, so the hub has to handle the signals directly.
    emit hub.twainProvider()->error(QStringLiteral("Remote host disconneced"));
    emit hub.fingerPrintProvider()->notify(1, QStringLiteral("Lift the finger"));
    QCOMPARE(created.count(), 2);
    QCOMPARE(created.at(0).at(1).toString(), QString("Scan module error"));
    QCOMPARE(created.at(0).at(0).value<CMessageWidget::Type>(), CMessageWidget::Error);
    QCOMPARE(created.at(1).at(1).toString(), QString("Fingerprint module"));
    QCOMPARE(created.at(1).at(0).value<CMessageWidget::Type>(), CMessageWidget::Warning);

    QSignalSpy beats(&hub, &CDataProvider::timeout);
    // The beat comes from the event loop without start() having been called.
    QVERIFY(beats.wait(10000));
}

void TestHubOperator::marker()
{
    CDataProvider hub;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    // Qt's JPEG writer stores the image's text entries in the file, and the hub finds the value
    // again under the key "mark".
    image.setText("mark", "visitor-17");
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(QImageWriter(&buffer, "JPEG").write(image));
    // The picture is handed over as hexadecimal text, not as raw bytes.
    QCOMPARE(hub.marker(QString::fromLatin1(jpeg.toHex())), QString("visitor-17"));
    image.setText("mark", QString());
    // Text that does not decode to a picture and valid hexadecimal of something else both end in
    // an empty string, without an error for the caller.
    QCOMPARE(hub.marker("not hexadecimal"), QString());
    QCOMPARE(hub.marker(QString::fromLatin1(QByteArray("plain bytes").toHex())), QString());
}

void TestHubOperator::whatQmlSees()
{
    // The static meta-object is enough, so no hub is created here.
    const QMetaObject &meta = CDataProvider::staticMetaObject;
    const struct
    {
        // The normalised form that indexOfMethod() looks for: no spaces and no const references. A
        // changed parameter type or a lost declaration gives index -1.
        const char *signature;
        // Tells a signal, a slot and an invokable method apart; turning one into another fails the
        // test although QML could still call it.
        QMetaMethod::MethodType kind;
    } members[] = {
        { "authorized(int)", QMetaMethod::Signal },
        { "serverStarted(int)", QMetaMethod::Signal },
        { "disconnected(int)", QMetaMethod::Signal },
        { "connected(int)", QMetaMethod::Signal },
        { "updateModulesInfo(int)", QMetaMethod::Signal },
        { "messageCreated(CMessageWidget::Type,QString,QString)", QMetaMethod::Signal },
        { "needOpenAgreement(QVariantMap)", QMetaMethod::Signal },
        { "cardReaderStateChanged()", QMetaMethod::Signal },
        { "readCardCompleted(QVariantMap)", QMetaMethod::Signal },
        { "timeout()", QMetaMethod::Signal },
        { "onExchangeFinished(QUuid)", QMetaMethod::Slot },
        { "showMessage(CMessageWidget::Type,QString,QString)", QMetaMethod::Method },
        { "showMessage(CMessageWidget::Type,int,QString)", QMetaMethod::Method },
        { "openAgreement(QVariantMap)", QMetaMethod::Method },
        { "rfidFormat()", QMetaMethod::Method },
        { "updateRfidFormat(int)", QMetaMethod::Method },
        { "qrFormat()", QMetaMethod::Method },
        { "updateQrFormat(int)", QMetaMethod::Method },
        { "fingerPrintVendor()", QMetaMethod::Method },
        { "updateFingerPrintVendor(int)", QMetaMethod::Method },
        { "valueByName(QString)", QMetaMethod::Method },
        { "update()", QMetaMethod::Method },
        { "marker(QString)", QMetaMethod::Method },
        { "rfidSettings(int)", QMetaMethod::Method },
    };
    for (const auto &member : members) {
        const int index = meta.indexOfMethod(member.signature);
        QVERIFY2(index >= 0, member.signature);
        QCOMPARE(meta.method(index).methodType(), member.kind);
        // QML reaches public methods only, so the access matters as much as the name.
        QCOMPARE(meta.method(index).access(), QMetaMethod::Public);
    }
    // The hub's own connections stay out of reach.
    for (const char *hidden : { "onServerConnected(CRpcServer*)", "onUpdated()", "onTimeout()",
             "onMessageCreated(CMessageWidget::Type,QString,QString)", "onReadCardCompleted(QVariantHash*)" }) {
        const int index = meta.indexOfMethod(hidden);
        // Either way of hiding will do: unknown to the meta-object, or known but not public.
        QVERIFY2(index < 0 || meta.method(index).access() != QMetaMethod::Public, hidden);
    }
    // propertyCount() includes inherited properties, so equal counts mean that the hub adds none
    // and QML has to go through the methods above.
    QCOMPARE(meta.propertyCount(), QObject::staticMetaObject.propertyCount());
}
