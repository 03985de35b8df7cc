/*
 * Plays a card reader and a clock without hardware, both working on one shared device state that
 * the test changes while the encoder's worker runs. Selections hand out queued cards first and
 * then the one lying on the reader; sleeps only add to a counter from which the clock takes its
 * time. The state's mutex guards it between the two threads, and the events listed under it show
 * tests the order of the worker's calls.
 */
#include "fakereader.h"

#include "cencryptcardcreator.h"

#include <QMutexLocker>
#include <QThread>

namespace {

// libnfc's codes.
constexpr int nfcEio = -1;
constexpr int nfcEopAborted = -7;

} // namespace

void FakeDevice::record(const QString &event)
{
    // The mutex is not recursive, so code that already holds it must append to `events` itself;
    // calling this there would deadlock.
    QMutexLocker locker(&mutex);
    events << event;
}

int FakeDevice::count(const QString &event) const
{
    QMutexLocker locker(&mutex);
    return int(events.count(event));
}

void FakeDevice::setCard(std::shared_ptr<FakeCard> lying)
{
    QMutexLocker locker(&mutex);
    card = std::move(lying);
}

void FakeDevice::unplug()
{
    QMutexLocker locker(&mutex);
    plugged = false;
    lastError = nfcEopAborted;
    probeResult = nfcEio;
    selectResult = nfcEio;
}

void FakeDevice::plugIn()
{
    QMutexLocker locker(&mutex);
    plugged = true;
    lastError = 0;
    probeResult = 0;
    selectResult = 0;
}

FakeReader::FakeReader(std::shared_ptr<FakeDevice> device)
    : device(std::move(device)), noCard(makeTarget(QByteArray(4, '\0'), 0, 0))
{
}

bool FakeReader::hasContext() const
{
    return context;
}

bool FakeReader::initContext()
{
    QMutexLocker locker(&device->mutex);
    ++device->contextAttempts;
    device->events << QStringLiteral("context");
    context = !device->contextFails;
    return context;
}

void FakeReader::releaseContext()
{
    // Called without the lock, since both closing and recording take it; an open device leaves
    // "close" before "release" in the events.
    closeDevice();
    context = false;
    device->record(QStringLiteral("release"));
}

QList<QByteArray> FakeReader::listDevices(int limit)
{
    QMutexLocker locker(&device->mutex);
    device->events << QStringLiteral("list");
    if (!device->plugged || limit < 1)
        return {};
    return {"pn532_uart:/dev/ttyUSB0", device->connection};
}

bool FakeReader::openDevice(const QByteArray &connection)
{
    QMutexLocker locker(&device->mutex);
    device->events << QStringLiteral("open ") + QString::fromLatin1(connection);
    open = device->plugged && connection == device->connection;
    if (open)
        device->lastError = 0;
    return open;
}

bool FakeReader::isOpen() const
{
    return open;
}

void FakeReader::closeDevice()
{
    if (open)
        device->record(QStringLiteral("close"));
    open = false;
    selected.reset();
}

int FakeReader::initiatorInit()
{
    QMutexLocker locker(&device->mutex);
    device->events << QStringLiteral("initiator");
    return device->initiatorResult;
}

int FakeReader::lastError()
{
    QMutexLocker locker(&device->mutex);
    return open ? device->lastError : 0;
}

QString FakeReader::lastErrorText()
{
    return QStringLiteral("Operation aborted");
}

int FakeReader::selectPassiveTarget(const nfc_modulation &modulation, nfc_target &target)
{
    QMutexLocker locker(&device->mutex);
    device->events << QStringLiteral("select");
    if (modulation.nmt != NMT_ISO14443A || modulation.nbr != NBR_106)
        return -2;
    // Queued cards are used up one per selection, then the lying card is found each time. Without
    // either, `selected` becomes null, cardIo falls back to `noCard` and `target` stays as it was.
    selected = device->next.isEmpty() ? device->card : device->next.takeFirst();
    if (!selected)
        return device->selectResult;
    selected->reselect();
    target = selected->target;
    return 1;
}

int FakeReader::probe(const nfc_modulation &)
{
    QMutexLocker locker(&device->mutex);
    device->events << QStringLiteral("probe");
    // Cards waiting in `next` do not count here, and an error wins over a lying card.
    return device->probeResult < 0 ? device->probeResult : (device->card ? 1 : 0);
}

CCardIo &FakeReader::cardIo()
{
    return selected ? static_cast<CCardIo &>(*selected) : noCard;
}

FakeClock::FakeClock(std::shared_ptr<FakeDevice> device, const QTime &start)
    : device(std::move(device)), start(start)
{
}

QTime FakeClock::currentTime()
{
    QMutexLocker locker(&device->mutex);
    // The remainder is taken in 64 bits before the cast to int, and addMSecs wraps at midnight:
    // 23:59:58 plus 5000 ms is 00:00:03.
    return start.addMSecs(int(device->clockMs % (24 * 3600 * 1000)));
}

void FakeClock::sleep(int milliseconds)
{
    {
        // This block ends the lock before the real pause, so the test can reach the state
        // meanwhile.
        QMutexLocker locker(&device->mutex);
        device->events << QStringLiteral("sleep %1").arg(milliseconds);
        device->clockMs += milliseconds;
    }
    QThread::msleep(1);
}

FakeReaderScope::FakeReaderScope(bool plugged)
    : device(std::make_shared<FakeDevice>())
{
    if (!plugged)
        device->unplug();
    // The factory captures its own share, not `this`, so readers it made keep the device alive
    // after the scope ends.
    std::shared_ptr<FakeDevice> shared = device;
    cEncryptCardCreator::setReaderFactory([shared] { return std::make_unique<FakeReader>(shared); });
}

FakeReaderScope::~FakeReaderScope()
{
    cEncryptCardCreator::setReaderFactory({});
}

void FakeReaderScope::present(const QList<std::shared_ptr<FakeCard>> &cards)
{
    QMutexLocker locker(&device->mutex);
    device->next += cards;
}

std::shared_ptr<FakeClassicCard> fakeClassicCard(const QByteArray &uid)
{
    return std::make_shared<FakeClassicCard>(makeTarget(uid, 0x0004, 0x08), 63);
}
