#include "cdataprovider.h"
#include "cencryptcardcreator.h"
#include "cnfccardreader.h"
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
#include <QTemporaryFile>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include <dlfcn.h>
#include <unistd.h>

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

QVariantHash *newJob(int mode, int auth, int seconds = 10, int vendor = 0)
{
    return new QVariantHash{{"mode", mode}, {"auth", auth}, {"second", seconds}, {"vendor", vendor},
                            {"allowTypes", QVariant::fromValue(QList<int>{1, 2})}};
}

// One job of a sequence and what it must give back: its "error" (-1 none)
// and whether "uid" holds the card's UID.
struct JobStep
{
    int mode;
    int auth;
    int vendor;
    int error;
    bool uid;
};

// How long a reader may take to come up: generous, for a busy machine (a
// wait ends as soon as the reader is up).
constexpr int readerUpMs = 30000;

// The encoder on the libnfc reader (or on `device`), its jobs collected (and
// freed) here.
struct Encoder
{
    explicit Encoder(std::unique_ptr<CCardReader> device = nullptr) : encoder(std::move(device))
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

// The libnfc reader, its device scans counted.
struct CountingReader : CNfcCardReader
{
    QList<QByteArray> listDevices(int limit) override
    {
        const QList<QByteArray> found = CNfcCardReader::listDevices(limit);
        ++scans;
        return found;
    }
    std::atomic<int> scans {0};
};

// The environment's writes from threads other than the test's own: what a
// variable held before and after.
struct EnvironmentWrite
{
    QByteArray name;
    QByteArray before;
    QByteArray after;
};
std::mutex environmentMutex;
QList<EnvironmentWrite> environmentWrites;
const std::thread::id testThread = std::this_thread::get_id();

QByteArray variableValue(const char *name)
{
    const char *value = ::getenv(name);
    return value ? QByteArray(value) : QByteArray("(unset)");
}

template<typename Write>
int recordedWrite(const char *name, Write write)
{
    if (std::this_thread::get_id() == testThread)
        return write();
    std::lock_guard<std::mutex> lock(environmentMutex);
    EnvironmentWrite change{name, variableValue(name), {}};
    const int result = write();
    change.after = variableValue(name);
    environmentWrites.append(change);
    return result;
}

} // namespace

// The environment's writers of the C library, seen through the test, the
// library's driver code included.
extern "C" int setenv(const char *name, const char *value, int overwrite) noexcept
{
    using Setenv = int (*)(const char *, const char *, int);
    static const auto real = reinterpret_cast<Setenv>(::dlsym(RTLD_NEXT, "setenv"));
    return recordedWrite(name, [&] { return real(name, value, overwrite); });
}

extern "C" int unsetenv(const char *name) noexcept
{
    using Unsetenv = int (*)(const char *);
    static const auto real = reinterpret_cast<Unsetenv>(::dlsym(RTLD_NEXT, "unsetenv"));
    return recordedWrite(name, [&] { return real(name); });
}

Q_DECLARE_METATYPE(QList<JobStep>)

// The encoder and the hub through libnfc's acr122_pcsc driver, pcscd and a
// virtual reader whose card is a script.
class TestCardReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();
    // These want no reader at all: they run before the daemon starts.
    void absentReaderLeavesStandardErrorQuiet();
    void workerLeavesTheEnvironmentAsItIs();
    void readThroughTheHubGivesTheCardNumber();
    void encodeThenClear();
    void noCardTimesOut();
    void stoppedAndRestartedReader();
    void cardLyingWhileIdle();
    void garbledFrames_data();
    void garbledFrames();
    void hangingDaemonEndsWithinABound();
    void plusPersonalisationAnswers_data();
    void plusPersonalisationAnswers();
    void jobAfterAFailedAuthenticationRunsOnTheCard_data();
    void jobAfterAFailedAuthenticationRunsOnTheCard();

private:
    bool readerComesUp(QString *why);

    std::unique_ptr<VirtualReader> reader;
};

void TestCardReader::init()
{
    // A worker an earlier test left to end on its own is gone before the next
    // case starts: none still talks to a reader.
    QTRY_COMPARE_WITH_TIMEOUT(cEncryptCardCreator::runningWorkers(), 0, 20000);
    const QLatin1String test(QTest::currentTestFunction());
    if (test == QLatin1String("absentReaderLeavesStandardErrorQuiet")
        || test == QLatin1String("workerLeavesTheEnvironmentAsItIs"))
        return;
    // One daemon serves all cases: the library keeps one PC/SC context for
    // the whole process, which a new daemon would not know once a failed
    // opening has kept it (the reader then stays unseen).
    QString why;
    if (!reader || !reader->daemonRunning()) {
        reader = std::make_unique<VirtualReader>();
        if (!reader->start(&why)) {
            reader.reset();
            QSKIP(qPrintable(why));
        }
    }
    // Each case starts from a reader that is up. One that does not come up
    // gets a new daemon once more.
    if (!readerComesUp(&why)) {
        qWarning("the reader did not come up (%s); the daemon starts again", qPrintable(why));
        reader = std::make_unique<VirtualReader>();
        if (!reader->start(&why) || !readerComesUp(&why))
            QFAIL(qPrintable(why));
    }
    // The case's card starts blank.
    reader->clearCard();
}

void TestCardReader::cleanup()
{
    if (reader) {
        reader->pauseDaemon(false);
        reader->stopCard();
    }
}

void TestCardReader::cleanupTestCase()
{
    reader.reset();
}

// An encoder finds the reader and reports it ready, and its worker is gone
// before the case's own encoder talks to the reader.
bool TestCardReader::readerComesUp(QString *why)
{
    if (!reader->startCard(cardUid)) {
        *why = QStringLiteral("the card script reached no reader");
        return false;
    }
    bool up = false;
    {
        Encoder e;
        up = e.waitForStatus(true, readerUpMs);
    }
    const bool ended = TestSupport::waitFor([] { return cEncryptCardCreator::runningWorkers() == 0; }, 20000);
    if (!up)
        *why = QStringLiteral("no ready reader within %1 ms; the daemon said: %2")
                   .arg(readerUpMs)
                   .arg(QString::fromLocal8Bit(reader->daemonLog()));
    else if (!ended)
        *why = QStringLiteral("the probing encoder's worker did not end");
    return up && ended;
}

void TestCardReader::readThroughTheHubGivesTheCardNumber()
{
    QVERIFY(reader->startCard(cardUid));
    CDataProvider hub;
    QSignalSpy ready(&hub, &CDataProvider::cardReaderStateChanged);
    QSignalSpy completed(&hub, &CDataProvider::readCardCompleted);
    QVERIFY(TestSupport::waitFor([&] { return hub.isReadCardReady(); }, readerUpMs));
    QVERIFY(hub.execCard(newJob(0, 0)));
    QVERIFY(completed.wait(20000));
    // The UID least significant byte first, in 7 bytes.
    QCOMPARE(completed.first().first().toMap().value("code").toByteArray(), QByteArray("0000006d5c4b3a"));
}

void TestCardReader::encodeThenClear()
{
    QVERIFY(reader->startCard(cardUid));
    Encoder e;
    QVERIFY(e.waitForStatus(true, readerUpMs));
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
    QVERIFY(e.waitForStatus(true, readerUpMs));
    QElapsedTimer timer;
    timer.start();
    e.encoder.execCard(newJob(0, 0, 2));
    QVERIFY(e.waitForJobs(1, readerUpMs));
    QVERIFY(timer.elapsed() >= 1900);
    QVERIFY(!e.done.first().contains("uid"));
    QVERIFY(e.encoder.status());
}

void TestCardReader::stoppedAndRestartedReader()
{
    QVERIFY(reader->startCard(cardUid));
    auto counting = std::make_unique<CountingReader>();
    CountingReader *scans = counting.get();
    QElapsedTimer timer;
    timer.start();
    Encoder e(std::move(counting));
    QVERIFY(e.waitForStatus(true, readerUpMs));
    const qint64 firstOpening = timer.elapsed();
    reader->stopCard();
    QVERIFY(e.waitForStatus(false, readerUpMs));
    QVERIFY(!e.encoder.status());
    // Away for a while: the worker has looked for it twice more in vain.
    const int lookedFor = scans->scans;
    timer.restart();
    QVERIFY(TestSupport::waitFor([&] { return scans->scans >= lookedFor + 2; }, readerUpMs));
    const qint64 twoLooks = timer.elapsed();
    QVERIFY(reader->startCard(cardUid));
    timer.restart();
    QVERIFY(e.waitForStatus(true, readerUpMs));
    // Found again at the worker's next look and opened: within the time two
    // looks and the first opening took here (the pace of this run), with two
    // looks of 1.5 s at the least.
    const qint64 bound = qMax<qint64>(1500, twoLooks) + firstOpening + 500;
    QVERIFY2(timer.elapsed() < bound, qPrintable(QStringLiteral("%1 ms, two looks %2 ms, first opening %3 ms")
                                                      .arg(timer.elapsed())
                                                      .arg(twoLooks)
                                                      .arg(firstOpening)));
}

void TestCardReader::cardLyingWhileIdle()
{
    QVERIFY(reader->startCard(cardUid, QString(), {"--tell"}));
    Encoder e;
    QVERIFY(e.waitForStatus(true, readerUpMs));
    // Probed every 250 ms with the card in the field, and nothing happens:
    // the card has answered sixteen more of the reader's APDUs meanwhile.
    const int answered = reader->answeredApdus();
    QTRY_VERIFY_WITH_TIMEOUT(reader->answeredApdus() >= answered + 16, 20000);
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
    QVERIFY(e.waitForStatus(true, readerUpMs));
    e.encoder.execCard(newJob(1, 1, 3));
    QVERIFY(e.waitForJobs(1, 10000));
    const QVariantHash &back = e.done.first();
    // Failed or timed out; nothing was written.
    QVERIFY(!back.contains("uid") || back.value("uid").toByteArray().isEmpty());
    QVERIFY(reader->block(7).isEmpty());
}

void TestCardReader::jobAfterAFailedAuthenticationRunsOnTheCard_data()
{
    QTest::addColumn<QList<JobStep>>("steps");
    QTest::addColumn<QByteArray>("trailer");
    // A blank card fails the read with the system's keys; the plain read
    // queued behind it gives the UID.
    QTest::newRow("read after a failed read")
        << QList<JobStep>{{0, 1, 0, 2, false}, {0, 0, 0, -1, true}} << QByteArray();
    // Both schemes read in turn, as with both enabled: a card of the other
    // scheme fails the system's read and gives its UID to the other one.
    QTest::newRow("other scheme after the system's failed read")
        << QList<JobStep>{{1, 1, 1, 0, true}, {0, 1, 0, 2, false}, {0, 1, 1, -1, true}} << QByteArray();
    // Encoded with the system's keys, the card refuses the other scheme's
    // keys; the clear queued behind that failed encode still clears it.
    QTest::newRow("clear after a failed encode")
        << QList<JobStep>{{1, 1, 0, 0, true}, {1, 1, 1, 2, false}, {2, 1, 0, 0, false}} << transportTrailer;
}

void TestCardReader::jobAfterAFailedAuthenticationRunsOnTheCard()
{
    QFETCH(QList<JobStep>, steps);
    QFETCH(QByteArray, trailer);
    QVERIFY(reader->startCard(cardUid));
    Encoder e;
    QVERIFY(e.waitForStatus(true, readerUpMs));
    for (const JobStep &step : steps)
        e.encoder.execCard(newJob(step.mode, step.auth, 10, step.vendor));
    QVERIFY(e.waitForJobs(steps.size(), 30000));
    for (int i = 0; i < steps.size(); ++i) {
        const QVariantHash &back = e.done.at(i);
        QString which = QStringLiteral("job %1: ").arg(i);
        QDebug(&which) << back;
        QVERIFY2(back.contains("uid"), qPrintable(which));
        QCOMPARE(back.value("uid").toByteArray(), steps.at(i).uid ? hex(cardUid) : QByteArray());
        QVERIFY2(back.value("error", -1).toInt() == steps.at(i).error, qPrintable(which));
    }
    // The reader stayed open all along.
    QCOMPARE(e.statuses, QList<bool>{true});
    if (!trailer.isEmpty())
        QCOMPARE(reader->block(7), trailer);
}

void TestCardReader::hangingDaemonEndsWithinABound()
{
    QVERIFY(reader->startCard(cardUid));
    auto e = std::make_unique<Encoder>();
    QVERIFY(e->waitForStatus(true, readerUpMs));
    const int before = cEncryptCardCreator::runningWorkers();
    reader->pauseDaemon(true);
    e->encoder.execCard(newJob(0, 0, 30));
    // The worker's next call to the daemon does not return: the reader is
    // not ready any more, and says so.
    QVERIFY(e->waitForStatus(false, 10000));
    QVERIFY(!e->encoder.status());

    QTest::ignoreMessage(QtWarningMsg, "the card reader does not answer; its worker is left to end on its own");
    QElapsedTimer timer;
    timer.start();
    e.reset();
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));

    // Once the daemon goes on, the left worker ends by itself and touches
    // nothing of the encoder (the sanitizer build checks that).
    reader->pauseDaemon(false);
    QTRY_COMPARE_WITH_TIMEOUT(cEncryptCardCreator::runningWorkers(), before - 1, 20000);
}

void TestCardReader::absentReaderLeavesStandardErrorQuiet()
{
    if (QFile::exists(pcscdSocket))
        QSKIP("a pcscd runs");
    QTemporaryFile caught;
    QVERIFY(caught.open());
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(caught.handle(), 2);
    // Checked once standard error is back.
    int scanned = 0;
    bool ready = true;
    {
        auto counting = std::make_unique<CountingReader>();
        CountingReader *scans = counting.get();
        cEncryptCardCreator encoder(std::move(counting));
        TestSupport::waitFor([&] { return scans->scans >= 3; }, 15000);
        scanned = scans->scans;
        ready = encoder.status();
    }
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    QVERIFY2(scanned >= 3, qPrintable(QString::number(scanned)));
    QVERIFY(!ready);
    caught.seek(0);
    const QByteArray said = caught.readAll();
    QVERIFY2(said.isEmpty(), said.constData());
}

// The library reads its log level from the environment whenever it logs, in
// the encoder's worker thread: no worker changes a variable while another
// thread may read the environment (the library's own start-up writes the
// level it has just read, which changes nothing).
void TestCardReader::workerLeavesTheEnvironmentAsItIs()
{
    {
        std::lock_guard<std::mutex> lock(environmentMutex);
        environmentWrites.clear();
    }
    int scanned = 0;
    {
        auto counting = std::make_unique<CountingReader>();
        CountingReader *scans = counting.get();
        cEncryptCardCreator encoder(std::move(counting));
        TestSupport::waitFor([&] { return scans->scans >= 3; }, 15000);
        scanned = scans->scans;
    }
    QVERIFY2(scanned >= 3, qPrintable(QString::number(scanned)));
    std::lock_guard<std::mutex> lock(environmentMutex);
    for (const EnvironmentWrite &write : environmentWrites) {
        QVERIFY2(write.before == write.after,
                 qPrintable(QStringLiteral("%1 from \"%2\" to \"%3\"")
                                .arg(QString::fromLatin1(write.name), QString::fromLatin1(write.before),
                                     QString::fromLatin1(write.after))));
    }
}

void TestCardReader::plusPersonalisationAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("frames");
    // 90 is the card's "done"; any other answer ends the job at that frame.
    QTest::newRow("done") << "90" << -1 << 4;
    QTest::newRow("refused") << "0c" << 2 << 1;
}

void TestCardReader::plusPersonalisationAnswers()
{
    QFETCH(QString, answer);
    QFETCH(int, error);
    QFETCH(int, frames);
    QVERIFY(reader->startCard(cardUid, QString(), {"--plus", answer}));
    Encoder e;
    QVERIFY(e.waitForStatus(true, readerUpMs));
    e.encoder.execCard(newJob(1, 1));
    QVERIFY(e.waitForJobs(1, 10000));
    const QVariantHash &back = e.done.first();
    QCOMPARE(back.value("type").toInt(), 2);
    QCOMPARE(back.value("error", -1).toInt(), error);
    QCOMPARE(back.value("uid").toByteArray(), error < 0 ? hex(cardUid) : QByteArray());
    const QList<QByteArray> sent = reader->persoFrames();
    QCOMPARE(sent.size(), frames);
    // WritePerso of the card master key first: A8, block 9000 low byte first.
    QCOMPARE(sent.first().left(3), hex("a80090"));
    QCOMPARE(sent.first().size(), 19);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestCardReader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardreader.moc"
