/*
 * Tests the encoder's worker from job to hand-back: execCard queues a job, the worker opens a
 * device and selects a card, and readCardCompleted returns the job. Most cases use `Encoder`,
 * which joins the encoder to a fake device; they set that device's state under its mutex, queue
 * jobs and wait for results that arrive through the test thread's event loop. Order is then
 * checked on the recorded events and waiting on the fake clock. Two cases ask for the real clock
 * because they measure how fast the worker reacts, and the last one runs the libnfc reader.
 */
#include "cardinfo.h"
#include "cardjob.h"
#include "ccardclock.h"
#include "cencryptcardcreator.h"
#include "cnfccardreader.h"
#include "fakecards.h"
#include "fakereader.h"
#include "testsupport.h"

#include <QtTest>

#include <atomic>
#include <memory>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Keys computed by derivation-vectors.sh for the Classic card below.
const char classicUid[] = "3a4b5c6d";
const QByteArray classicKeyA1 = hex("77ae7c72812f");   // sector 1, built-in seed
const QByteArray classicKeyB1 = hex("1f6dce27a8fe");
const QByteArray otherSeed = hex("00112233445566778899aabbccddeeff");
const QByteArray classicKeyA3Other = hex("2b52b244846b");  // sector 3, other seed
const QByteArray classicKeyB3Other = hex("95a0880ad61e");
// A sector trailer is key A, the access bytes and key B, 6 + 4 + 6 = 16 bytes, so the expected
// blocks below join these constants in that order.
const QByteArray transportKey(6, char(0xff));
const QByteArray transportAccess = hex("ff078069");
const QByteArray systemAccess = hex("78778800");

// An upper bound in real time; the waits end as soon as their condition holds. Fake time is not
// bound by it, since each fake sleep costs about a real millisecond however long it claims to be.
constexpr int waitMs = 5000;

std::shared_ptr<FakeClassicCard> classicCard(const char *uid = classicUid)
{
    return std::make_shared<FakeClassicCard>(makeTarget(hex(uid), 0x0004, 0x08), 63);
}

// Makes a job on the heap for execCard. The pointer comes back with readCardCompleted, where
// `Encoder` copies the job and deletes it.
QVariantHash *newJob(int mode, int auth, const QVariantHash &more = {})
{
    auto *job = new QVariantHash{{"mode", mode}, {"auth", auth},
                                 {"allowTypes", QVariant::fromValue(QList<int>{0, 1, 2, 3})}};
    // Inserted last, so an entry in `more` replaces a default of the same key.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        job->insert(it.key(), it.value());
    return job;
}

// The encoder on a fake device, with the fake clock unless the real one is
// asked for; the jobs it hands back are collected (and freed) here, and
// every hand-back is written into the device's events as "completed".
struct Encoder
{
    explicit Encoder(bool realClock = false, const QTime &start = QTime(12, 0))
        : device(std::make_shared<FakeDevice>())
    {
        // The worker starts in the encoder's constructor and, on the fake
        // clock, opens the device at once: it waits on the device's lock
        // until the signals below are connected, so no status goes unseen.
        QMutexLocker hold(&device->mutex);
        encoder = std::make_unique<cEncryptCardCreator>(
            std::make_unique<FakeReader>(device),
            realClock ? std::make_unique<CCardClock>() : std::make_unique<FakeClock>(device, start));
        // Runs in the emitting worker thread, so "completed" lands between the worker's own events
        // at its true place. It is connected before the collecting slot, so the event is already
        // written when a job shows up in `done`. It takes the device's lock and must leave the job
        // alone, which still has to reach the next slot.
        QObject::connect(encoder.get(), &cEncryptCardCreator::readCardCompleted, encoder.get(),
                         [this](QVariantHash *job) { device->record(QStringLiteral("completed")); (void)job; },
                         Qt::DirectConnection);
        // `receiver` lives in the test's thread, so these connections are queued: `done` and
        // `statuses` are touched by that thread alone and need no lock, but they fill only while
        // its events are processed.
        QObject::connect(encoder.get(), &cEncryptCardCreator::readCardCompleted, &receiver,
                         [this](QVariantHash *job) { done.append(*job); delete job; });
        QObject::connect(encoder.get(), &cEncryptCardCreator::statusChanges, &receiver,
                         [this](bool status) { statuses.append(status); });
    }

    bool waitForJobs(int count, int ms = waitMs)
    {
        // The wait ends at `count` or more, but the result asks for the exact number, so a job
        // handed back twice fails the test.
        return TestSupport::waitFor([&] { return done.size() >= count; }, ms) && done.size() == count;
    }
    bool waitForStatus(bool status, int ms = waitMs)
    {
        // Looks at the latest status only: a true left from before satisfies a new wait for true
        // at once, so tests wait for false in between when they expect a reopening.
        return TestSupport::waitFor([&] { return !statuses.isEmpty() && statuses.last() == status; }, ms);
    }
    QStringList events() const
    {
        // Returns a snapshot; the worker goes on adding events, so tests take one copy and compute
        // all their positions in it.
        QMutexLocker locker(&device->mutex);
        return device->events;
    }

    // Members are destroyed in reverse order, so `encoder` must stay last: it goes while the
    // lists, `receiver` and `device`, which the connected slots use, still exist.
    std::shared_ptr<FakeDevice> device;
    QObject receiver;
    QList<QVariantHash> done;
    QList<bool> statuses;
    std::unique_ptr<cEncryptCardCreator> encoder;
};

// The libnfc reader, noting when it lists its devices (milliseconds on the
// given clock).
class CountingNfcReader : public CNfcCardReader
{
public:
    explicit CountingNfcReader(const QElapsedTimer &clock) : clock(clock) {}
    QList<QByteArray> listDevices(int limit) override
    {
        // The listing runs outside the lock, and the time is noted once it has finished.
        QList<QByteArray> found = CNfcCardReader::listDevices(limit);
        QMutexLocker locker(&mutex);
        times.append(clock.elapsed());
        listed += found.size();
        return found;
    }
    QList<qint64> listTimes() const
    {
        QMutexLocker locker(&mutex);
        return times;
    }
    // Only a reference, so the timer has to outlive the reader and with it the encoder that owns
    // the reader.
    const QElapsedTimer &clock;
    mutable QMutex mutex;
    QList<qint64> times;
    std::atomic<int> listed{0};
};

} // namespace

// The encoder's worker on a fake reader device with fake cards.
class TestCardEncoder : public QObject
{
    Q_OBJECT

private slots:
    void nameAndStatus();
    void timedOutJobsComeBackUnchanged_data();
    void timedOutJobsComeBackUnchanged();
    void timeOutOverMidnight();
    void jobsOnCards_data();
    void jobsOnCards();
    void clearReturnsTransportTrailer();
    void sectorAndSeedStay();
    void retryStateGoesOnWithoutSleep();
    void jobsCompleteInQueueOrder();
    void deviceErrorReturnsHeldJobAndReplugReopens();
    void failingProbeClosesDevice();
    void failingInitiatorClosesDevice();
    void failingContextReturnsOneJobPerAttempt();
    void destructionHoldingJobEmitsNothing();
    void writeJobLogsNoSecrets();
    void libnfcWithoutReaderListsOnceASecond();
};

void TestCardEncoder::nameAndStatus()
{
    Encoder e;
    QCOMPARE(QByteArray(e.encoder->name()), QByteArray("cPN532"));
    QVERIFY(e.waitForStatus(true));
    QVERIFY(e.encoder->status());
    // The first device whose connection names the driver is opened.
    QVERIFY(e.events().contains("open acr122_pcsc:ACS ACR122U PICC Interface"));
    // The fake lists this device first, so an encoder that simply took the first entry would fail
    // here.
    QVERIFY(!e.events().contains("open pn532_uart:/dev/ttyUSB0"));
}

void TestCardEncoder::timedOutJobsComeBackUnchanged_data()
{
    QTest::addColumn<QVariantHash>("job");
    QTest::addColumn<bool>("cardLying");
    QTest::newRow("second 0, card lying") << QVariantHash{{"second", 0}, {"mode", 0}} << true;
    QTest::newRow("second negative") << QVariantHash{{"second", -3}, {"mode", 1}} << true;
    QTest::newRow("no card, default 10 s") << QVariantHash{{"mode", 0}} << false;
}

void TestCardEncoder::timedOutJobsComeBackUnchanged()
{
    QFETCH(QVariantHash, job);
    QFETCH(bool, cardLying);
    Encoder e;
    if (cardLying)
        e.device->setCard(classicCard());
    QVERIFY(e.waitForStatus(true));
    // The encoder gets a copy of its own, as the original is needed for the comparison below.
    e.encoder->execCard(new QVariantHash(job));
    QVERIFY(e.waitForJobs(1));
    QVariantHash back = e.done.first();
    // "start" is the one entry the encoder may add to a timed-out job. It is checked and taken
    // out, so that any other added, changed or lost entry fails the comparison.
    QVERIFY(back.value("start").toTime().isValid());
    back.remove("start");
    QCOMPARE(back, job);
    const QStringList events = e.events();
    const int completed = int(events.indexOf("completed"));
    if (cardLying) {
        // Before any selection.
        QCOMPARE(events.count("select"), 0);
    } else {
        // Waited for a card for ten seconds of the clock, a probe apart.
        QVERIFY(events.mid(0, completed).count("select") >= 30);
        QCOMPARE(e.device->clockMs >= 10000, true);
    }
}

void TestCardEncoder::timeOutOverMidnight()
{
    // The job starts at 23:59:58 and is due at 00:00:03. Plain subtraction of these times gives
    // -86395 s, and no time of day would ever lie 5 s after the start, so a worker without
    // midnight handling would keep the job.
    Encoder e(false, QTime(23, 59, 58));
    QVERIFY(e.waitForStatus(true));
    e.encoder->execCard(new QVariantHash{{"second", 5}});
    QVERIFY(e.waitForJobs(1));
    // No card was set, so only the time-out can have returned the job, and it never got a UID.
    QVERIFY(!e.done.first().contains("uid"));
    QVERIFY(e.device->clockMs >= 5000);
}

void TestCardEncoder::jobsOnCards_data()
{
    QTest::addColumn<QByteArray>("uid");
    QTest::addColumn<int>("atqa");
    QTest::addColumn<int>("sak");
    QTest::addColumn<QVariantHash>("job");
    QTest::addColumn<QByteArray>("expectedUid");
    QTest::addColumn<int>("type");   // -1: not written
    QTest::addColumn<int>("error");  // -1: not written
    QTest::addColumn<int>("aid");
    // Has no "allowTypes". A Classic card is then refused with error 3 and an empty UID, though
    // its type is still reported.
    const QVariantHash noTypes{{"mode", 0}, {"auth", 0}};
    const QVariantList all{0, 1, 2, 3};
    const QVariantHash read{{"mode", 0}, {"allowTypes", all}};
    QTest::newRow("no allowTypes") << hex(classicUid) << 0x0004 << 0x08 << noTypes << QByteArray() << 1 << 3
                                   << systemDesfireAid;
    QTest::newRow("allowTypes as text")
        << hex(classicUid) << 0x0004 << 0x08 << QVariantHash{{"mode", 0}, {"allowTypes", "classic"}} << QByteArray()
        << 1 << 3 << systemDesfireAid;
    QTest::newRow("Classic read") << hex(classicUid) << 0x0004 << 0x08 << read << hex(classicUid) << 1 << -1
                                  << systemDesfireAid;
    // P3SR008 and SmartMX have no type code: their UID is handed out even without "allowTypes",
    // and neither "type" nor "error" is written.
    QTest::newRow("P3SR008") << hex("04112233445566") << 0x0044 << 0x01 << noTypes << hex("04112233445566") << -1
                             << -1 << systemDesfireAid;
    QTest::newRow("SmartMX") << hex("04112233445566") << 0x0048 << 0x20 << noTypes << hex("04112233445566") << -1
                             << -1 << systemDesfireAid;
    // The job's own "aid" of 7 comes back as the system's value, unless "vendor" is 255, as in the
    // row after it. Each row stores a copy of the hash, so inserting "vendor" later does not
    // change the earlier row.
    QVariantHash aid = read;
    aid.insert("aid", 7);
    QTest::newRow("aid forced") << hex(classicUid) << 0x0004 << 0x08 << aid << hex(classicUid) << 1 << -1
                                << systemDesfireAid;
    aid.insert("vendor", 255);
    QTest::newRow("aid of vendor 255") << hex(classicUid) << 0x0004 << 0x08 << aid << hex(classicUid) << 1 << -1
                                       << 7;
    // 300 is sector 44 in its low 8 bits, beyond a Classic 1K.
    QTest::newRow("sector 300") << hex(classicUid) << 0x0004 << 0x08
                                << QVariantHash{{"mode", 1}, {"auth", 1}, {"allowTypes", all}, {"sector", 300}}
                                << QByteArray() << 1 << 2 << systemDesfireAid;
}

void TestCardEncoder::jobsOnCards()
{
    QFETCH(QByteArray, uid);
    QFETCH(int, atqa);
    QFETCH(int, sak);
    QFETCH(QVariantHash, job);
    QFETCH(QByteArray, expectedUid);
    QFETCH(int, type);
    QFETCH(int, error);
    QFETCH(int, aid);
    Encoder e;
    std::shared_ptr<FakeCard> card;
    if (atqa == 0x0004)
        card = std::make_shared<FakeClassicCard>(makeTarget(uid, quint16(atqa), quint8(sak)), 63);
    else
        card = std::make_shared<FakeCard>(makeTarget(uid, quint16(atqa), quint8(sak)));
    e.device->setCard(card);
    QVERIFY(e.waitForStatus(true));
    e.encoder->execCard(new QVariantHash(job));
    QVERIFY(e.waitForJobs(1));
    const QVariantHash &back = e.done.first();
    // Checked apart from the value, because a missing key would also read as an empty array and
    // pass in the rows that expect an empty UID.
    QVERIFY(back.contains("uid"));
    QCOMPARE(back.value("uid").toByteArray(), expectedUid);
    // 0 is a valid type code, so a missing entry has to be told from it by contains and is mapped
    // to -1.
    QCOMPARE(back.contains("type") ? back.value("type").toInt() : -1, type);
    QCOMPARE(back.contains("error") ? back.value("error").toInt() : -1, error);
    QCOMPARE(back.value("aid").toInt(), aid);
    // The cast gives null for the plain cards. No row may write to a card, not even the mode 1
    // job, which is refused for its sector.
    if (auto *classic = dynamic_cast<FakeClassicCard *>(card.get()))
        QCOMPARE(classic->writes, 0);
}

void TestCardEncoder::clearReturnsTransportTrailer()
{
    Encoder e;
    auto card = classicCard();
    // The card starts out with the system's keys in sector 1, which the clear has to open before
    // it can put the transport trailer back.
    card->setTrailer(1, classicKeyA1, systemAccess, classicKeyB1);
    e.device->setCard(card);
    QVERIFY(e.waitForStatus(true));
    e.encoder->execCard(newJob(2, 1));
    QVERIFY(e.waitForJobs(1));
    const QVariantHash &back = e.done.first();
    // A clear always comes back with an empty UID, also on success.
    QVERIFY(back.contains("uid"));
    QVERIFY(back.value("uid").toByteArray().isEmpty());
    QCOMPARE(back.value("error").toInt(), 0);
    // Sectors have four blocks here and the last is the trailer, so sector 1 has it in block 1 * 4
    // + 3 = 7.
    QCOMPARE(card->block(7), transportKey + transportAccess + transportKey);
}

void TestCardEncoder::sectorAndSeedStay()
{
    Encoder e;
    auto first = classicCard();
    auto second = classicCard();
    QVERIFY(e.waitForStatus(true));
    {
        QMutexLocker locker(&e.device->mutex);
        // Each selection takes one card off this list, so the first job works on `first` and the
        // second on `second`. Both are queued before the jobs, and no card lies on the reader
        // besides.
        e.device->next = {first, second};
    }
    e.encoder->execCard(newJob(1, 1, {{"sector", 3}, {"seed", otherSeed}}));
    e.encoder->execCard(newJob(1, 1));
    QVERIFY(e.waitForJobs(2));
    QCOMPARE(e.done.at(0).value("error").toInt(), 0);
    QCOMPARE(e.done.at(1).value("error").toInt(), 0);
    // Block 15 is the trailer of sector 3: 3 * 4 + 3.
    QCOMPARE(first->block(15), classicKeyA3Other + systemAccess + classicKeyB3Other);
    // The second job set neither and got the same sector and keys.
    QCOMPARE(second->block(15), classicKeyA3Other + systemAccess + classicKeyB3Other);
    // Sector 1, which a job without "sector" uses on a fresh encoder, must be untouched.
    QCOMPARE(second->block(7), transportKey + transportAccess + transportKey);
}

void TestCardEncoder::retryStateGoesOnWithoutSleep()
{
    Encoder e;
    auto card = classicCard();
    // The sector already carries the system's trailer, so the transport key cannot open it and the
    // write needs a second try with other keys.
    card->setTrailer(1, classicKeyA1, systemAccess, classicKeyB1);
    e.device->setCard(card);
    QVERIFY(e.waitForStatus(true));
    e.encoder->execCard(newJob(1, 1));
    QVERIFY(e.waitForJobs(1));
    QCOMPARE(e.done.first().value("error").toInt(), 0);
    QCOMPARE(card->block(7), classicKeyA1 + systemAccess + classicKeyB1);
    // The transport key failed on the first selection, the system's keys
    // passed on the second, with no wait between.
    const QStringList events = e.events();
    const int completed = int(events.indexOf("completed"));
    const int firstSelect = int(events.indexOf("select"));
    QVERIFY(firstSelect >= 0 && completed > firstSelect);
    // The slice runs from the first selection up to, but without, "completed". Comparing it whole
    // also catches a "sleep" or "probe" between the two selections.
    QCOMPARE(events.mid(firstSelect, completed - firstSelect), (QStringList{"select", "select"}));
}

void TestCardEncoder::jobsCompleteInQueueOrder()
{
    Encoder e;
    QVERIFY(e.waitForStatus(true));
    {
        QMutexLocker locker(&e.device->mutex);
        e.device->next = {classicCard("01020304"), classicCard("05060708"), classicCard("090a0b0c")};
    }
    // `n` is a mark of the test's own that travels with the job. Together with a different UID per
    // card it shows both that the jobs return in order and that each got its own card.
    for (int n = 1; n <= 3; ++n)
        e.encoder->execCard(newJob(0, 0, {{"n", n}}));
    QVERIFY(e.waitForJobs(3));
    const QList<QByteArray> uids{hex("01020304"), hex("05060708"), hex("090a0b0c")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(e.done.at(i).value("n").toInt(), i + 1);
        QCOMPARE(e.done.at(i).value("uid").toByteArray(), uids.at(i));
    }
}

void TestCardEncoder::deviceErrorReturnsHeldJobAndReplugReopens()
{
    // Needs the real clock: on the fake one the ten seconds would pass in a moment, and the job
    // could time out before the device is unplugged.
    Encoder e(true);
    QVERIFY(e.waitForStatus(true));
    e.encoder->execCard(newJob(0, 0, {{"second", 10}}));
    // A selection shows that the worker has taken the job out of the queue and is waiting for a
    // card with it.
    QTRY_VERIFY_WITH_TIMEOUT(e.device->count("select") > 0, waitMs);

    QElapsedTimer timer;
    timer.start();
    e.device->unplug();
    QVERIFY(e.waitForStatus(false));
    QVERIFY(e.waitForJobs(1));
    // Back at once, unchanged, long before its ten seconds.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!e.done.first().contains("uid"));
    QVERIFY(!e.encoder->status());

    // Away for a while: the worker has looked for it twice more in vain.
    const int lookedFor = e.device->count("list");
    timer.restart();
    QTRY_VERIFY_WITH_TIMEOUT(e.device->count("list") >= lookedFor + 2, waitMs);
    // Found again at its next look: within the time two looks took here
    // (the worker's pace in this run), 1.5 s at the least.
    const qint64 twoLooks = timer.elapsed();
    timer.restart();
    e.device->plugIn();
    QVERIFY(e.waitForStatus(true, waitMs));
    // For example, two looks in 2400 ms allow 2900 ms, while two in 800 ms still allow the full
    // 1500 ms.
    QVERIFY2(timer.elapsed() < qMax<qint64>(1500, twoLooks + 500),
        qPrintable(QString("%1 ms, two looks %2 ms").arg(timer.elapsed()).arg(twoLooks)));
    QVERIFY(e.encoder->status());
}

void TestCardEncoder::failingProbeClosesDevice()
{
    Encoder e;
    QVERIFY(e.waitForStatus(true));
    {
        QMutexLocker locker(&e.device->mutex);
        // No job is queued, so it is the idle worker's own probe that meets this error.
        e.device->probeResult = -5;
    }
    QVERIFY(e.waitForStatus(false));
    QVERIFY(e.events().contains("close"));
    {
        QMutexLocker locker(&e.device->mutex);
        e.device->probeResult = 0;
    }
    QVERIFY(e.waitForStatus(true));
    const QStringList events = e.events();
    // Closed, then a second's wait before the device is opened again.
    const int closed = int(events.indexOf("close"));
    // Checks the first "close" only. While the probe keeps failing, the worker may open and close
    // the device several times before the result is set back to 0.
    QCOMPARE(events.at(closed + 1), QString("sleep 1000"));
}

void TestCardEncoder::failingInitiatorClosesDevice()
{
    Encoder e;
    {
        QMutexLocker locker(&e.device->mutex);
        e.device->initiatorResult = -6;
    }
    e.encoder->execCard(newJob(0, 0));
    QVERIFY(e.waitForJobs(1));
    QVERIFY(!e.done.first().contains("uid"));
    // Opened and closed again at every attempt, a second apart.
    QTRY_VERIFY_WITH_TIMEOUT(e.statuses.size() >= 4, waitMs);
    // Opening alone already reports true; the failing initiator then turns it to false, so each
    // attempt gives one such pair.
    QCOMPARE(e.statuses.mid(0, 4), (QList<bool>{true, false, true, false}));
    const QStringList events = e.events();
    const int failed = int(events.indexOf("initiator"));
    // The device is closed before the job goes back, so whoever receives the job finds the reader
    // already given up.
    QCOMPARE(events.mid(failed, 3), (QStringList{"initiator", "close", "completed"}));
    QCOMPARE(events.at(failed + 3), QString("sleep 1000"));
}

void TestCardEncoder::failingContextReturnsOneJobPerAttempt()
{
    Encoder e;
    {
        QMutexLocker locker(&e.device->mutex);
        e.device->contextFails = true;
    }
    for (int n = 1; n <= 3; ++n)
        e.encoder->execCard(newJob(0, 0, {{"n", n}}));
    QVERIFY(e.waitForJobs(3));
    // Without a context no device is ever opened, so no status may be reported.
    QVERIFY(e.statuses.isEmpty());
    const QStringList events = e.events();
    // Each job back after an attempt of its own, a second apart.
    int attempts = 0;
    for (const QString &event : events) {
        if (event == "context")
            ++attempts;
        // Asks for exactly one attempt since the previous hand-back: "context", "completed",
        // "context", "completed" counts 1, 0, 1, 0. A second job returned on the same attempt
        // would find 0 here, and an attempt that returned none would leave 2. The decrement
        // belongs to the check, so it must stay in it.
        if (event == "completed")
            QVERIFY(attempts-- == 1);
    }
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(e.done.at(i).value("n").toInt(), i + 1);
        QVERIFY(!e.done.at(i).contains("uid"));
    }
    QVERIFY(events.contains("sleep 1000"));
}

void TestCardEncoder::destructionHoldingJobEmitsNothing()
{
    // On the real clock the 60 s jobs are certain to be pending still when the encoder goes. It is
    // held by pointer so that the encoder can be destroyed while the lists and the device stay for
    // the checks.
    auto e = std::make_unique<Encoder>(true);
    QVERIFY(e->waitForStatus(true));
    e->encoder->execCard(newJob(0, 0, {{"second", 60}}));
    e->encoder->execCard(newJob(0, 0, {{"second", 60}}));
    // From here on the worker holds the first job, and the second is still in the queue.
    QTRY_VERIFY_WITH_TIMEOUT(e->device->count("select") > 0, waitMs);
    QSignalSpy completed(e->encoder.get(), &cEncryptCardCreator::readCardCompleted);
    QElapsedTimer timer;
    timer.start();
    e->encoder.reset();
    // Woken from its wait, the worker ends long before the bound; the held
    // and the queued job are freed (a leak fails the sanitizer build).
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    // A hand-back sent during destruction would still sit in this thread's event queue; delivering
    // it now is what gives the empty `done` below its meaning.
    QCoreApplication::processEvents();
    QCOMPARE(completed.count(), 0);
    QVERIFY(e->done.isEmpty());
    QVERIFY(e->events().contains("release"));
}

void TestCardEncoder::writeJobLogsNoSecrets()
{
    const QByteArray secretA = hex("a1b2c3d4e5f6");
    const QByteArray secretB = hex("a1b2c3d4e5f7");
    QString all;
    {
        MessageCollector collector;
        Encoder e;
        auto card = classicCard();
        e.device->setCard(card);
        QVERIFY(e.waitForStatus(true));
        e.encoder->execCard(newJob(1, 1, {{"seed", otherSeed}, {"sector", 3}}));
        // Brings its own keys instead of derived ones, so both kinds of secret pass through the
        // worker. Only the log matters here; whether the writes succeed is not checked.
        e.encoder->execCard(newJob(1, 1, {{"vendor", 255}, {"keyA", secretA}, {"keyB", secretB}}));
        QVERIFY(e.waitForJobs(2));
        // Ends the worker before the messages are read, so that its last one is among them and
        // none is added during the join.
        e.encoder.reset();
        all = MessageCollector::messages.join('\n');
    }
    QVERIFY2(all.contains("[cEncryptCardCreator][cDriver]: job taken"), qPrintable(all));
    // The log gives the name of the card's kind, which the Classic cards share, hence 4K for this
    // 1K card.
    QVERIFY2(all.contains("MIFARE_CLASSIC_4K"), qPrintable(all));
    QVERIFY2(all.contains("[cEncryptCardCreator][cDriver]: thread destroyed"), qPrintable(all));
    // Besides the secrets given in the jobs, the keys derived from the seed for sector 3 are
    // searched for. Each is tried as plain hex, as hex with spaces ("a1 b2 c3 ...") and as raw
    // bytes.
    for (const QByteArray &value : {otherSeed, secretA, secretB, classicKeyA3Other, classicKeyB3Other}) {
        QVERIFY2(!all.contains(QString::fromLatin1(value.toHex()), Qt::CaseInsensitive), qPrintable(all));
        QVERIFY2(!all.contains(QString::fromLatin1(value.toHex(' ')), Qt::CaseInsensitive), qPrintable(all));
        QVERIFY2(!all.contains(QString::fromLatin1(value.constData(), value.size())), qPrintable(value.toHex()));
    }
}

void TestCardEncoder::libnfcWithoutReaderListsOnceASecond()
{
    // With the PC/SC daemon running, libnfc could list a real reader and the expectations below
    // would not hold.
    if (QFile::exists(QStringLiteral("/run/pcscd/pcscd.comm")))
        QSKIP("a pcscd runs");
    QElapsedTimer clock;
    clock.start();
    auto reader = std::make_unique<CountingNfcReader>(clock);
    // The encoder takes ownership of the reader; this pointer is valid only while `encoder` lives.
    CountingNfcReader *counting = reader.get();
    cEncryptCardCreator encoder(std::move(reader));
    QSignalSpy status(&encoder, &cEncryptCardCreator::statusChanges);
    // Timed on the worker's side: a busy machine may hold this thread back,
    // not the worker's waits.
    QTRY_VERIFY_WITH_TIMEOUT(counting->listTimes().size() >= 3, 15000);
    const QList<qint64> times = counting->listTimes();
    const QString seen = QString("lists at %1 ms").arg([&] {
        QStringList all;
        for (qint64 at : times)
            all << QString::number(at);
        return all.join(", ");
    }());
    // Context made on the first pass and a second's wait, then a list every
    // second: never sooner, and not a second skipped.
    QVERIFY2(times.first() >= 950, qPrintable(seen));
    // Intervals from 950 up to, but not including, 2000 ms pass: lists at 1005, 2010 and 3020 ms
    // are fine, while a gap of 2000 ms means that one was left out. The 50 ms below a second allow
    // for timer inaccuracy.
    for (int i = 1; i < times.size(); ++i)
        QVERIFY2(times.at(i) - times.at(i - 1) >= 950 && times.at(i) - times.at(i - 1) < 2000, qPrintable(seen));
    // The sum over all lists so far, so a device found in just one of them fails.
    QCOMPARE(counting->listed.load(), 0);
    QVERIFY(!encoder.status());
    QCOMPARE(status.count(), 0);
}

int runCardEncoderTests(int argc, char **argv)
{
    TestCardEncoder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardencoder.moc"
