#pragma once
#include "ccardclock.h"
#include "ccardreader.h"
#include "cpn532.h"

#include <QObject>
#include <QVariantHash>

#include <functional>
#include <memory>

class QTimer;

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
    // Stops the worker and waits for it within a bound. A worker held longer
    // by a reader call that does not return (a hanging PC/SC daemon) is left
    // to end on its own with what it owns, with one warning; it reports
    // nothing any more. The held and queued jobs are freed without being
    // returned.
    ~cEncryptCardCreator() override;

    virtual const char *name() const override;
    // False also while a reader call has not returned for longer than
    // `hangBoundMs`.
    virtual bool status() const override;

    // From then on the encoder owns the job until `readCardCompleted`.
    void execCard(QVariantHash *job);

    // The reader of every encoder made without one from then on; an empty
    // factory brings the libnfc reader back.
    static void setReaderFactory(ReaderFactory factory);

    // Workers of this process that have not ended yet (also those left by
    // their encoders).
    static int runningWorkers();

    // How long the destructor waits for the worker to end.
    static constexpr int stopBoundMs = 1000;
    // How long a reader call may take before the reader counts as not ready.
    static constexpr int hangBoundMs = 3000;

signals:
    void statusChanges(bool status);
    void readCardCompleted(QVariantHash *job);

private:
    struct Worker;
    static void loop(std::shared_ptr<Worker> worker);
    void watchReader();

    std::shared_ptr<Worker> worker;
    QTimer *watch = nullptr;
    bool hangReported = false;
};

Q_DECLARE_METATYPE(QVariantHash *)
