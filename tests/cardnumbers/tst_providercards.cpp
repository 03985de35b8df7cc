/*
 * Calls the provider's methods through QML expressions, so that argument and result conversion
 * between JavaScript and C++ is tested along with the results. Each test makes its own provider,
 * owned by a local page object, and its own engine, declared later and therefore destroyed first.
 * The card test also puts a real hub behind the global pointer and lets a fake reader present two
 * cards, whose results arrive as signals while the event loop runs.
 */
#include "tst_providercards.h"

#include "cardtestsettings.h"
#include "cdataprovider.h"
#include "cencryptcardcreator.h"
#include "cobjectprovider.h"
#include "fakereader.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// Milliseconds, as an upper limit only: a wait ends as soon as its signal arrives.
constexpr int waitTimeout = 20000;

// Evaluates a QML expression with the provider as the page's "provider".
QVariant evaluate(QQmlEngine &engine, CObjectProvider *provider, const QString &expression)
{
    engine.rootContext()->setContextProperty("provider", provider);
    QQmlExpression qml(engine.rootContext(), nullptr, expression);
    const QVariant result = qml.evaluate();
    // A failed expression gives an invalid QVariant, which toString() turns into empty text. The
    // warning tells such an error apart from a method that really returned nothing.
    if (qml.hasError())
        qWarning().noquote() << qml.error().toString();
    return result;
}

} // namespace

void TestProviderCards::cleanup()
{
    // The card test points this at a hub on its own stack. Qt Test calls cleanup() after a failed
    // test too, so the next test does not start with a dangling pointer.
    g_DATAPROVIDER = nullptr;
}

void TestProviderCards::conversionsFromQml()
{
    QObject page;
    auto *provider = new CObjectProvider(&page);
    QQmlEngine engine;
    QCOMPARE(evaluate(engine, provider, "provider.rfid('4294967295').code").toInt(), 16777215);
    QCOMPARE(evaluate(engine, provider, "provider.rfid('4294967295').vendor").toInt(), 255);
    // Large numbers travel as text both ways, because a JavaScript number is exact only up to
    // 2^53.
    QCOMPARE(evaluate(engine, provider, "provider.rfidDecimal('FFFFFFFFFFFFFFFF')").toString(), QString("-1"));
    QCOMPARE(evaluate(engine, provider, "provider.hexToInt('FFFFFFFFFFFFFFFF')").toString(),
        QString("18446744073709551615"));
    QCOMPARE(evaluate(engine, provider, "provider.validate(' 42 ')").toString(), QString("42"));
    QCOMPARE(evaluate(engine, provider, "provider.cardHexRevers('ABCDE')").toString(), QString("DEBC"));
    QCOMPARE(evaluate(engine, provider, "provider.intToHex('255')").toString(), QString("FF"));
    QCOMPARE(evaluate(engine, provider, "provider.cardRevers('256')").toString(), QString("1"));
    evaluate(engine, provider, "provider.setCardRevers(true)");
    QCOMPARE(evaluate(engine, provider, "provider.getCardRevers()").toBool(), true);
    // Switched off again at the end, so that later tests do not find the preference on.
    evaluate(engine, provider, "provider.setCardRevers(false)");
    QCOMPARE(evaluate(engine, provider, "provider.getCardRevers()").toBool(), false);
}

void TestProviderCards::cardReadFromQml()
{
    FakeReaderScope reader;
    // The cards are used in this order: the plain read below gets the first, the encoding write
    // the second.
    reader.present({fakeClassicCard(QByteArray::fromHex("01020304")),
                    std::make_shared<FakeCard>(makeTarget(QByteArray::fromHex("0a0b0c0d"), 0x0044, 0x00))});
    CDataProvider hub;
    g_DATAPROVIDER = &hub;
    QObject page;
    auto *provider = new CObjectProvider(&page);
    // A spy records only what is emitted after it was made, so all three stand before the first
    // wait.
    QSignalSpy ready(provider, &CObjectProvider::cardReaderReadyChanged);
    QSignalSpy begun(provider, &CObjectProvider::readCardBegin);
    QSignalSpy finished(provider, &CObjectProvider::readCardFinish);
    QVERIFY(ready.wait(waitTimeout));
    QQmlEngine engine;
    QCOMPARE(evaluate(engine, provider, "provider.readCardReady()").toBool(), true);

    evaluate(engine, provider, "provider.readCard()");
    // The begin signal comes during the call itself, so it is counted without waiting; the finish
    // needs the event loop.
    QCOMPARE(begun.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, waitTimeout);
    // The UID 01020304 with its bytes reversed, filled up with zeros in front to 7 bytes, or 14
    // digits.
    QCOMPARE(finished.first().first().toMap().value("code").toByteArray(), QByteArray("00000004030201"));

    // The page passes the hub's card-encoding settings on unchanged.
    engine.rootContext()->setContextProperty("settings", CardTest::bothSchemes());
    // One enabled scheme keeps the write to a single job, so begin and finish each rise by exactly
    // one.
    QVariantMap oneScheme = CardTest::bothSchemes();
    oneScheme.insert("enable_hiksvision", false);
    engine.rootContext()->setContextProperty("oneScheme", oneScheme);
    evaluate(engine, provider, "provider.writeEncriptedCard(oneScheme)");
    QCOMPARE(begun.count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, waitTimeout);
    QCOMPARE(finished.last().first().toMap().value("code").toByteArray(), QByteArray("0000000d0c0b0a"));

    evaluate(engine, provider, "provider.emitate()");
    // The sample card is reported within the call, with no wait. Just its length is checked, the
    // 14 digits of a 7-byte number.
    QCOMPARE(finished.count(), 3);
    QCOMPARE(finished.last().first().toMap().value("code").toByteArray().size(), 14);
}

void TestProviderCards::qrFromQml()
{
    QObject page;
    auto *provider = new CObjectProvider(&page);
    QQmlEngine engine;
    const QString picture = evaluate(engine, provider, "provider.qr('Tessarin')").toString();
    // The picture is hexadecimal text, and ffd8 are the first two bytes of a JPEG file.
    QVERIFY(picture.startsWith("ffd8"));
    QCOMPARE(evaluate(engine, provider, "provider.qrHex('Tessarin', 0)").toString(), picture);
    // 4294967296 is 2^32, one more than fits in 32 bits, and gives empty text; 4294967295 in the
    // next check still gives a picture.
    QCOMPARE(evaluate(engine, provider, "provider.qrHex('4294967296', 1)").toString(), QString());
    QVERIFY(evaluate(engine, provider, "provider.qrHex('4294967295', 1, '2027-02-01 08:00:00')")
                .toString()
                .startsWith("ffd8"));
    QCOMPARE(evaluate(engine, provider, "provider.bleQrHex('')").toString(), QString());
    // Too long for a code: the empty text, nothing thrown through QML.
    QCOMPARE(evaluate(engine, provider, "provider.qr('x'.repeat(3000))").toString(), QString());
}
