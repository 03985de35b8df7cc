#include "cdataprovider.h"
#include "cencryptcardcreator.h"
#include "testsupport.h"
#include "vpcdreader.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The keys of derivation-vectors.sh for this UID, sector 1, built-in seed.
const char cardUid[] = "3a4b5c6d";
const QByteArray keyA1 = hex("77ae7c72812f");
const QByteArray keyB1 = hex("1f6dce27a8fe");
const QByteArray systemAccess = hex("78778800");
const QByteArray transportTrailer = hex("ffffffffffffff078069ffffffffffff");

QVariantHash *newJob(int mode, int auth, int seconds = 10)
{
    return new QVariantHash{{"mode", mode}, {"auth", auth}, {"second", seconds},
                            {"allowTypes", QVariant::fromValue(QList<int>{1})}};
}

// The encoder on the libnfc reader, its jobs collected (and freed) here.
struct Encoder
{
    Encoder()
    {
        QObject::connect(&encoder, &cEncryptCardCreator::readCardCompleted, &receiver,
                         [this](QVariantHash *job) { done.append(*job); delete job; });
        QObject::connect(&encoder, &cEncryptCardCreator::statusChanges, &receiver,
                         [this](bool status) { statuses.append(status); });
    }
    bool waitForStatus(bool status, int ms)
    {
        return TestSupport::waitFor([&] { return !statuses.isEmpty() && statuses.last() == status; }, ms);
    }
    bool waitForJobs(int count, int ms)
    {
        return TestSupport::waitFor([&] { return done.size() >= count; }, ms);
    }

    QObject receiver;
    QList<QVariantHash> done;
    QList<bool> statuses;
    cEncryptCardCreator encoder;
};

} // namespace

// The encoder and the hub through libnfc's acr122_pcsc driver, pcscd and a
// virtual reader whose card is a script.
class TestCardReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readThroughTheHubGivesTheCardNumber();
    void encodeThenClear();
    void noCardTimesOut();
    void stoppedAndRestartedReader();
    void cardLyingWhileIdle();
    void garbledFrames_data();
    void garbledFrames();

private:
    std::unique_ptr<VirtualReader> reader;
};

void TestCardReader::init()
{
    reader = std::make_unique<VirtualReader>();
    QString why;
    if (!reader->start(&why)) {
        reader.reset();
        QSKIP(qPrintable(why));
    }
}

void TestCardReader::cleanup()
{
    reader.reset();
}

void TestCardReader::readThroughTheHubGivesTheCardNumber()
{
    QVERIFY(reader->startCard(cardUid));
    CDataProvider hub;
    QSignalSpy ready(&hub, &CDataProvider::cardReaderStateChanged);
    QSignalSpy completed(&hub, &CDataProvider::readCardCompleted);
    QVERIFY(TestSupport::waitFor([&] { return hub.isReadCardReady(); }, 8000));
    QVERIFY(hub.execCard(newJob(0, 0)));
    QVERIFY(completed.wait(8000));
    // The UID least significant byte first, in 7 bytes.
    QCOMPARE(completed.first().first().toMap().value("code").toByteArray(), QByteArray("0000006d5c4b3a"));
}

void TestCardReader::encodeThenClear()
{
    QVERIFY(reader->startCard(cardUid));
    Encoder e;
    QVERIFY(e.waitForStatus(true, 8000));
    e.encoder.execCard(newJob(1, 1));
    QVERIFY(e.waitForJobs(1, 10000));
    QCOMPARE(e.done.at(0).value("error").toInt(), 0);
    QCOMPARE(e.done.at(0).value("uid").toByteArray(), hex(cardUid));
    QCOMPARE(reader->block(7), keyA1 + systemAccess + keyB1);

    // The transport key fails now: the clear goes on in the retry state with
    // the system's keys and brings the transport trailer back.
    e.encoder.execCard(newJob(2, 1));
    QVERIFY(e.waitForJobs(2, 10000));
    QCOMPARE(e.done.at(1).value("error").toInt(), 0);
    QVERIFY(e.done.at(1).contains("uid"));
    QVERIFY(e.done.at(1).value("uid").toByteArray().isEmpty());
    QCOMPARE(reader->block(7), transportTrailer);
}

void TestCardReader::noCardTimesOut()
{
    QVERIFY(reader->startCard(QByteArray()));
    Encoder e;
    QVERIFY(e.waitForStatus(true, 8000));
    QElapsedTimer timer;
    timer.start();
    e.encoder.execCard(newJob(0, 0, 2));
    QVERIFY(e.waitForJobs(1, 8000));
    QVERIFY(timer.elapsed() >= 1900);
    QVERIFY(!e.done.first().contains("uid"));
    QVERIFY(e.encoder.status());
}

void TestCardReader::stoppedAndRestartedReader()
{
    QVERIFY(reader->startCard(cardUid));
    Encoder e;
    QVERIFY(e.waitForStatus(true, 8000));
    reader->stopCard();
    QVERIFY(e.waitForStatus(false, 5000));
    QVERIFY(!e.encoder.status());
    QElapsedTimer timer;
    timer.start();
    QVERIFY(reader->startCard(cardUid));
    QVERIFY(e.waitForStatus(true, 5000));
    QVERIFY2(timer.elapsed() < 1500 + 500, qPrintable(QString::number(timer.elapsed())));
}

void TestCardReader::cardLyingWhileIdle()
{
    QVERIFY(reader->startCard(cardUid));
    Encoder e;
    QVERIFY(e.waitForStatus(true, 8000));
    // Probed every 250 ms with the card in the field, and nothing happens.
    QTest::qWait(2000);
    QCOMPARE(e.statuses, QList<bool>{true});
    QVERIFY(e.done.isEmpty());
}

void TestCardReader::garbledFrames_data()
{
    QTest::addColumn<QString>("garble");
    QTest::newRow("short") << "short";
    QTest::newRow("junk") << "junk";
}

void TestCardReader::garbledFrames()
{
    QFETCH(QString, garble);
    QVERIFY(reader->startCard(cardUid, garble));
    Encoder e;
    QVERIFY(e.waitForStatus(true, 8000));
    e.encoder.execCard(newJob(1, 1, 3));
    QVERIFY(e.waitForJobs(1, 10000));
    const QVariantHash &back = e.done.first();
    // Failed or timed out; nothing was written.
    QVERIFY(!back.contains("uid") || back.value("uid").toByteArray().isEmpty());
    QVERIFY(reader->block(7).isEmpty());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestCardReader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardreader.moc"
