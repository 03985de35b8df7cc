#pragma once
#include "ccardclock.h"
#include "ccardreader.h"
#include "fakecards.h"

#include <QList>
#include <QMutex>
#include <QStringList>

#include <memory>

// What the fake reader device and the fake clock do, shared with the test
// that changes it while the encoder's worker runs. Every call of the worker
// is written to `events` ("list", "open", "select", "probe", "sleep 250" ...).
class FakeDevice
{
public:
    mutable QMutex mutex;
    bool contextFails = false;
    bool plugged = true;
    QByteArray connection = "acr122_pcsc:ACS ACR122U PICC Interface";
    int initiatorResult = 0;
    int lastError = 0;          // of the open device
    int probeResult = 0;
    int selectResult = 0;       // when no card lies on the reader: 0 or an error
    std::shared_ptr<FakeCard> card;         // lying on the reader
    QList<std::shared_ptr<FakeCard>> next;  // each selection takes one first
    QStringList events;
    int contextAttempts = 0;
    qint64 clockMs = 0;         // the fake clock's time since its start

    void record(const QString &event);
    int count(const QString &event) const;
    void setCard(std::shared_ptr<FakeCard> lying);
    void unplug();
    void plugIn();
};

// A reader device after the library's behaviour, driven by a FakeDevice.
class FakeReader : public CCardReader
{
public:
    explicit FakeReader(std::shared_ptr<FakeDevice> device);

    bool hasContext() const override;
    bool initContext() override;
    void releaseContext() override;
    QList<QByteArray> listDevices(int limit) override;
    bool openDevice(const QByteArray &connection) override;
    bool isOpen() const override;
    void closeDevice() override;
    int initiatorInit() override;
    int lastError() override;
    QString lastErrorText() override;
    int selectPassiveTarget(const nfc_modulation &modulation, nfc_target &target) override;
    int probe(const nfc_modulation &modulation) override;
    CCardIo &cardIo() override;

private:
    std::shared_ptr<FakeDevice> device;
    std::shared_ptr<FakeCard> selected;
    FakeCard noCard;
    bool context = false;
    bool open = false;
};

// A clock whose waits pass at once (after a real millisecond, so an idle
// worker does not spin) and move its time on; `wake` has nothing to end.
class FakeClock : public CCardClock
{
public:
    explicit FakeClock(std::shared_ptr<FakeDevice> device, const QTime &start = QTime(12, 0));

    QTime currentTime() override;
    void sleep(int milliseconds) override;
    void wake() override {}

private:
    std::shared_ptr<FakeDevice> device;
    QTime start;
};

// While it lives, every encoder made without a reader (the hub's) gets a
// fake reader on `device`.
class FakeReaderScope
{
public:
    explicit FakeReaderScope(bool plugged = true);
    ~FakeReaderScope();
    FakeReaderScope(const FakeReaderScope &) = delete;
    FakeReaderScope &operator=(const FakeReaderScope &) = delete;

    // Cards that the next selections find, one each.
    void present(const QList<std::shared_ptr<FakeCard>> &cards);

    std::shared_ptr<FakeDevice> device;
};

// A MIFARE Classic 1K card with its transport trailers.
std::shared_ptr<FakeClassicCard> fakeClassicCard(const QByteArray &uid);
