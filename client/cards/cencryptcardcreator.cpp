#include "cencryptcardcreator.h"

#include "cardinfo.h"
#include "cardjob.h"
#include "cardslog.h"
#include "ccardclock.h"
#include "ccardprocessor.h"
#include "ccardreader.h"
#include "cnfccardreader.h"

#include <nfc/nfc.h>

#include <QMutex>
#include <QMutexLocker>

#include <chrono>
#include <thread>

namespace {

constexpr int deviceLimit = 10;
constexpr int idleWaitMs = 250;
constexpr int retryWaitMs = 1000;
constexpr int defaultTimeoutSeconds = 10;
const char driverName[] = "acr122_pcsc";
const nfc_modulation cardModulation {NMT_ISO14443A, NBR_106};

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

cEncryptCardCreator::cEncryptCardCreator(std::unique_ptr<CCardReader> reader, std::unique_ptr<CCardClock> clock)
    : QObject(nullptr),
      reader(reader ? std::move(reader) : makeReader()),
      clock(clock ? std::move(clock) : std::make_unique<CCardClock>()),
      processor(std::make_unique<CCardProcessor>())
{
    qRegisterMetaType<QVariantHash *>("QVariantHash*");
    std::thread(&cEncryptCardCreator::loop, this).detach();
    DRIVER_LOG << "thread started";
}

cEncryptCardCreator::~cEncryptCardCreator()
{
    running = false;
    clock->wake();
    {
        std::unique_lock<std::mutex> lock(endMutex);
        // The worker's steps are bounded (selections return, waits are
        // woken), so this is reached long before the bound.
        while (!endCondition.wait_for(lock, std::chrono::milliseconds(stopBoundMs), [this] { return ended; }))
            qCWarning(lcCards) << "the card reader's worker has not ended after" << stopBoundMs << "ms";
    }
    DRIVER_LOG << "thread destroyed";
    delete held;
    for (QVariantHash *job : jobs.takeAll())
        delete job;
}

const char *cEncryptCardCreator::name() const
{
    return cPN532::name();
}

bool cEncryptCardCreator::status() const
{
    return deviceOpen;
}

void cEncryptCardCreator::execCard(QVariantHash *job)
{
    if (job)
        jobs.push(job);
}

void cEncryptCardCreator::setReaderFactory(ReaderFactory factory)
{
    QMutexLocker locker(&factoryMutex);
    readerFactory = std::move(factory);
}

int cEncryptCardCreator::initialization()
{
    if (reader->hasContext() || reader->initContext())
        return 0;
    DRIVER_LOG << "fatal error initialization driver";
    return 1;
}

bool cEncryptCardCreator::open()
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

int cEncryptCardCreator::initiator()
{
    return reader->initiatorInit();
}

void cEncryptCardCreator::closeDevice()
{
    reader->closeDevice();
    deviceOpen = false;
}

void cEncryptCardCreator::complete(QVariantHash *&job)
{
    QVariantHash *done = job;
    job = nullptr;
    DRIVER_LOG << "job completed" << cardJobLogText(*done);
    emit readCardCompleted(done);
}

void cEncryptCardCreator::completeHeldOrFront()
{
    if (!held && jobs.size() > 0)
        held = jobs.front();
    if (held)
        complete(held);
}

void cEncryptCardCreator::loop()
{
    CardInfo info;
    while (running) {
        // 1: take the next job when none is held.
        if (!held && jobs.size() > 0) {
            held = jobs.front();
            DRIVER_LOG << "job taken" << cardJobLogText(*held);
        }

        // 2: the job's time-out.
        if (held) {
            if (!held->contains(QStringLiteral("start")))
                held->insert(QStringLiteral("start"), clock->currentTime());
            const int elapsed
                = elapsedSinceTimeOfDay(held->value(QStringLiteral("start")).toTime(), clock->currentTime()) / 1000;
            if (elapsed >= cardJobInt(*held, "second", defaultTimeoutSeconds)) {
                DRIVER_LOG << "job timed out" << cardJobLogText(*held);
                complete(held);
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
                    closeDevice();
                    emit statusChanges(false);
                    completeHeldOrFront();
                }
            } else {
                deviceReady = true;
            }
        }

        // 4: open the reader.
        if (!deviceReady) {
            if (open()) {
                emit statusChanges(true);
                DRIVER_LOG << "open device";
                if (initiator() < 0) {
                    DRIVER_LOG << "error initiator initialization";
                    closeDevice();
                    emit statusChanges(false);
                    if (held)
                        complete(held);
                    clock->sleep(retryWaitMs);
                    continue;
                }
                DRIVER_LOG << "initiator initialization";
            } else {
                if (!reader->hasContext()) {
                    DRIVER_LOG << "try initialization driver";
                    if (initialization() != 0)
                        completeHeldOrFront();
                }
                clock->sleep(retryWaitMs);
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
                processor->process(reader->cardIo(), target, info, *held);
                // 8: a job in the retry state goes on at once; any other is done.
                if (CCardProcessor::completePass(*held))
                    complete(held);
                continue;
            }
            // No card answered (or the selection failed): the job stays
            // held until a card comes or its time runs out.
        }

        // 6: probe the reader.
        if (reader->probe(cardModulation) >= 0) {
            clock->sleep(idleWaitMs);
            continue;
        }
        if (reader->isOpen()) {
            closeDevice();
            emit statusChanges(false);
        }
        DRIVER_LOG << "error disconnected device";
        clock->sleep(retryWaitMs);
    }

    DRIVER_LOG << "destroyed driver thread";
    reader->closeDevice();
    deviceOpen = false;
    reader->releaseContext();
    emit statusChanges(false);
    // Woken under the lock: once it is released the destructor may go on and
    // free the object, and nothing of it is touched after that.
    std::lock_guard<std::mutex> lock(endMutex);
    ended = true;
    running = true;
    endCondition.notify_all();
}
