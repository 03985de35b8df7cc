#include "cencryptcardcreator.h"

#include "cardinfo.h"
#include "cardjob.h"
#include "cardslog.h"
#include "ccardclock.h"
#include "ccardprocessor.h"
#include "ccardreader.h"
#include "cnfccardreader.h"

#include <nfc/nfc.h>

#include "cqueue.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr int deviceLimit = 10;
constexpr int idleWaitMs = 250;
constexpr int retryWaitMs = 1000;
constexpr int defaultTimeoutSeconds = 10;
const char driverName[] = "acr122_pcsc";
const nfc_modulation cardModulation {NMT_ISO14443A, NBR_106};

constexpr int watchIntervalMs = 500;

std::atomic<int> workersLeft {0};

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QMutex factoryMutex;
cEncryptCardCreator::ReaderFactory readerFactory;

std::unique_ptr<CCardReader> makeReader()
{
    QMutexLocker locker(&factoryMutex);
    if (readerFactory)
        return readerFactory();
    return std::make_unique<CNfcCardReader>();
}

#define DRIVER_LOG qCDebug(lcCards).noquote() << "[cEncryptCardCreator][cDriver]:"

// The errors that are the card's answer to the last job (a failed
// authentication halts the card, a refused command, a card that left), not
// the device's: the next job runs on the card with the device as it is.
bool isCardAnswer(int error)
{
    return error == NFC_EMFCAUTHFAIL || error == NFC_ERFTRANS || error == NFC_ETGRELEASED;
}

} // namespace

// What the worker thread works with. Shared by the encoder and its worker:
// a worker that outlives its encoder (held in a reader call) keeps it, and
// it is freed with the last of the two.
struct cEncryptCardCreator::Worker
{
    Worker(std::unique_ptr<CCardReader> reader, std::unique_ptr<CCardClock> clock, cEncryptCardCreator *owner)
        : reader(std::move(reader)), clock(std::move(clock)), processor(std::make_unique<CCardProcessor>()),
          owner(owner)
    {
    }
    ~Worker()
    {
        delete held;
        for (QVariantHash *job : jobs.takeAll())
            delete job;
    }

    int initialization();
    bool open();
    int initiator();
    void closeDevice();
    void emitStatus(bool status);
    void complete(QVariantHash *&job);
    void completeHeldOrFront();
    // The steps of the worker between two waits, marked for the watch.
    void beginStep() { busySince = steadyMs(); }
    void sleep(int ms)
    {
        busySince = 0;
        clock->sleep(ms);
    }
    bool hanging() const
    {
        const qint64 since = busySince;
        return since != 0 && steadyMs() - since > hangBoundMs;
    }

    std::unique_ptr<CCardReader> reader;
    std::unique_ptr<CCardClock> clock;
    std::unique_ptr<CCardProcessor> processor;
    cQueue<QVariantHash *> jobs;
    QVariantHash *held = nullptr;

    std::atomic<bool> running {true};
    std::atomic<bool> deviceOpen {false};
    std::atomic<qint64> busySince {0};

    // The encoder the signals go out on; none once it is gone.
    std::mutex ownerMutex;
    cEncryptCardCreator *owner;

    std::mutex endMutex;
    std::condition_variable endCondition;
    bool ended = false;
};

cEncryptCardCreator::cEncryptCardCreator(std::unique_ptr<CCardReader> reader, std::unique_ptr<CCardClock> clock)
    : QObject(nullptr),
      worker(std::make_shared<Worker>(reader ? std::move(reader) : makeReader(),
                                      clock ? std::move(clock) : std::make_unique<CCardClock>(), this))
{
    qRegisterMetaType<QVariantHash *>("QVariantHash*");
    watch = new QTimer(this);
    watch->setInterval(watchIntervalMs);
    connect(watch, &QTimer::timeout, this, &cEncryptCardCreator::watchReader);
    watch->start();
    ++workersLeft;
    std::thread(&cEncryptCardCreator::loop, worker).detach();
    DRIVER_LOG << "thread started";
}

cEncryptCardCreator::~cEncryptCardCreator()
{
    worker->running = false;
    worker->clock->wake();
    bool ended = false;
    {
        std::unique_lock<std::mutex> lock(worker->endMutex);
        // The worker's own steps are bounded (selections return, waits are
        // woken); only a reader call that does not return holds it longer.
        ended = worker->endCondition.wait_for(lock, std::chrono::milliseconds(stopBoundMs),
                                              [this] { return worker->ended; });
    }
    if (!ended)
        qCWarning(lcCards) << "the card reader does not answer; its worker is left to end on its own";
    {
        std::lock_guard<std::mutex> lock(worker->ownerMutex);
        worker->owner = nullptr;
    }
    // The queued jobs are freed now, the held one with the worker's state.
    for (QVariantHash *job : worker->jobs.takeAll())
        delete job;
    worker.reset();
    DRIVER_LOG << "thread destroyed";
}

const char *cEncryptCardCreator::name() const
{
    return cPN532::name();
}

bool cEncryptCardCreator::status() const
{
    return worker->deviceOpen && !worker->hanging();
}

void cEncryptCardCreator::execCard(QVariantHash *job)
{
    if (job)
        worker->jobs.push(job);
}

void cEncryptCardCreator::setReaderFactory(ReaderFactory factory)
{
    QMutexLocker locker(&factoryMutex);
    readerFactory = std::move(factory);
}

int cEncryptCardCreator::runningWorkers()
{
    return workersLeft;
}

void cEncryptCardCreator::watchReader()
{
    // A reader call that does not return (the PC/SC daemon hangs) makes the
    // reader not ready until it returns.
    const bool hanging = worker->hanging() && worker->deviceOpen;
    if (hanging == hangReported)
        return;
    hangReported = hanging;
    if (hanging)
        DRIVER_LOG << "the reader does not answer";
    emit statusChanges(status());
}

int cEncryptCardCreator::Worker::initialization()
{
    if (reader->hasContext() || reader->initContext())
        return 0;
    DRIVER_LOG << "fatal error initialization driver";
    return 1;
}

bool cEncryptCardCreator::Worker::open()
{
    if (!reader->hasContext())
        return reader->isOpen();
    const QList<QByteArray> devices = reader->listDevices(deviceLimit);
    for (const QByteArray &connection : devices) {
        if (connection.contains(driverName)) {
            if (reader->openDevice(connection))
                deviceOpen = true;
            break;
        }
    }
    return reader->isOpen();
}

int cEncryptCardCreator::Worker::initiator()
{
    return reader->initiatorInit();
}

void cEncryptCardCreator::Worker::closeDevice()
{
    reader->closeDevice();
    deviceOpen = false;
}

void cEncryptCardCreator::Worker::emitStatus(bool status)
{
    std::lock_guard<std::mutex> lock(ownerMutex);
    if (owner)
        emit owner->statusChanges(status);
}

void cEncryptCardCreator::Worker::complete(QVariantHash *&job)
{
    QVariantHash *done = job;
    job = nullptr;
    DRIVER_LOG << "job completed" << cardJobLogText(*done);
    std::lock_guard<std::mutex> lock(ownerMutex);
    if (owner)
        emit owner->readCardCompleted(done);
    else
        delete done;
}

void cEncryptCardCreator::Worker::completeHeldOrFront()
{
    if (!held && jobs.size() > 0)
        held = jobs.front();
    if (held)
        complete(held);
}

void cEncryptCardCreator::loop(std::shared_ptr<Worker> worker)
{
    Worker &w = *worker;
    CCardReader *reader = w.reader.get();
    QVariantHash *&held = w.held;
    CardInfo info;
    while (w.running) {
        w.beginStep();
        // 1: take the next job when none is held.
        if (!held && w.jobs.size() > 0) {
            held = w.jobs.front();
            DRIVER_LOG << "job taken" << cardJobLogText(*held);
        }

        // 2: the job's time-out.
        if (held) {
            if (!held->contains(QStringLiteral("start")))
                held->insert(QStringLiteral("start"), w.clock->currentTime());
            const int elapsed
                = elapsedSinceTimeOfDay(held->value(QStringLiteral("start")).toTime(), w.clock->currentTime()) / 1000;
            if (elapsed >= cardJobInt(*held, "second", defaultTimeoutSeconds)) {
                DRIVER_LOG << "job timed out" << cardJobLogText(*held);
                w.complete(held);
            }
        }

        // 3: a device in error is given up, unless a job is in the retry state.
        bool deviceReady = false;
        if (reader->isOpen()) {
            const int error = reader->lastError();
            if (error != 0 && error != NFC_EIO && !isCardAnswer(error)) {
                if (held && cardJobInt(*held, "error") == CardJobRetry) {
                    DRIVER_LOG << "next step";
                    deviceReady = true;
                } else {
                    DRIVER_LOG << "error device" << reader->lastErrorText();
                    w.closeDevice();
                    w.emitStatus(false);
                    w.completeHeldOrFront();
                }
            } else {
                deviceReady = true;
            }
        }

        // 4: open the reader.
        if (!deviceReady) {
            if (w.open()) {
                w.emitStatus(true);
                DRIVER_LOG << "open device";
                if (w.initiator() < 0) {
                    DRIVER_LOG << "error initiator initialization";
                    w.closeDevice();
                    w.emitStatus(false);
                    if (held)
                        w.complete(held);
                    w.sleep(retryWaitMs);
                    continue;
                }
                DRIVER_LOG << "initiator initialization";
            } else {
                if (!reader->hasContext()) {
                    DRIVER_LOG << "try initialization driver";
                    if (w.initialization() != 0)
                        w.completeHeldOrFront();
                }
                w.sleep(retryWaitMs);
                continue;
            }
        }

        // 5: wait for a card for the held job.
        if (held) {
            info.modulation = cardModulation;
            nfc_target target {};
            const int selected = reader->selectPassiveTarget(cardModulation, target);
            if (selected > 0) {
                // 7: the job on the card.
                info.clear();
                w.processor->process(reader->cardIo(), target, info, *held);
                // 8: a job in the retry state goes on at once; any other is done.
                if (CCardProcessor::completePass(*held))
                    w.complete(held);
                continue;
            }
            // No card answered (or the selection failed): the job stays
            // held until a card comes or its time runs out.
        }

        // 6: probe the reader.
        if (reader->probe(cardModulation) >= 0) {
            w.sleep(idleWaitMs);
            continue;
        }
        if (reader->isOpen()) {
            w.closeDevice();
            w.emitStatus(false);
        }
        DRIVER_LOG << "error disconnected device";
        w.sleep(retryWaitMs);
    }

    DRIVER_LOG << "destroyed driver thread";
    reader->closeDevice();
    w.deviceOpen = false;
    reader->releaseContext();
    w.emitStatus(false);
    // From here on only the shared state is touched, which this thread keeps
    // alive until it ends.
    {
        std::lock_guard<std::mutex> lock(w.endMutex);
        w.ended = true;
        w.running = true;
        w.endCondition.notify_all();
    }
    --workersLeft;
}
