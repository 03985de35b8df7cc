#pragma once
#include "ccardclock.h"
#include "ccardreader.h"
#include "cpn532.h"
#include "cqueue.h"

#include <QObject>
#include <QVariantHash>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class CCardProcessor;

// The card encoder: a detached worker thread that owns the reader, finds and
// keeps the reader device, waits for a card for the job it holds, runs the
// job on the card and hands it back through `readCardCompleted`. Jobs are
// taken from a queue in the order given, one at a time.
class cEncryptCardCreator : public QObject, public cPN532
{
    Q_OBJECT
public:
    using ReaderFactory = std::function<std::unique_ptr<CCardReader>()>;

    // Without a reader the encoder makes one of the factory set below (the
    // libnfc reader unless one is set); without a clock it uses the system's.
    explicit cEncryptCardCreator(std::unique_ptr<CCardReader> reader = nullptr,
                                 std::unique_ptr<CCardClock> clock = nullptr);
    // Stops the worker (waits for it within a bound), then frees the held and
    // queued jobs without returning them.
    ~cEncryptCardCreator() override;

    virtual const char *name() const override;
    virtual bool status() const override;

    // From then on the encoder owns the job until `readCardCompleted`.
    void execCard(QVariantHash *job);

    // The reader of every encoder made without one from then on; an empty
    // factory brings the libnfc reader back.
    static void setReaderFactory(ReaderFactory factory);

    // How long the destructor waits for the worker to end.
    static constexpr int stopBoundMs = 5000;

signals:
    void statusChanges(bool status);
    void readCardCompleted(QVariantHash *job);

private:
    void loop();
    int initialization();
    bool open();
    int initiator();
    void closeDevice();
    void complete(QVariantHash *&job);
    void completeHeldOrFront();

    std::unique_ptr<CCardReader> reader;
    std::unique_ptr<CCardClock> clock;
    std::unique_ptr<CCardProcessor> processor;
    cQueue<QVariantHash *> jobs;
    QVariantHash *held = nullptr;

    std::atomic<bool> running {true};
    std::atomic<bool> deviceOpen {false};
    std::mutex endMutex;
    std::condition_variable endCondition;
    bool ended = false;
};

Q_DECLARE_METATYPE(QVariantHash *)
