// Idle CPU of the card encoder's worker and the latency of a read job; with
// "virtual" first, through the virtual reader of virtual.sh, put against a
// plain libnfc loop on the same reader.
#include "ccardio.h"
#include "ccardreader.h"
#include "cdesfiretag.h"
#include "cencryptcardcreator.h"
#include "cnfccardreader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>

#include <nfc/nfc.h>

#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A card that answers nothing: a card of no known kind is read by its UID.
class SilentCard : public CCardIo
{
public:
    int setEasyFraming(bool) override { return 0; }
    int transceive(const QByteArray &, QByteArray &, int) override { return -20; }
    void reportError(const char *) override {}
    std::unique_ptr<CDesfireTag> desfireTag(const nfc_target &) override { return nullptr; }
};

// A reader device that is always there; a card lies on it while `card` is set.
class BenchReader : public CCardReader
{
public:
    explicit BenchReader(std::atomic<bool> &card) : card(card) {}
    bool hasContext() const override { return context; }
    bool initContext() override { return context = true; }
    void releaseContext() override { context = false; open = false; }
    QList<QByteArray> listDevices(int) override { return {"acr122_pcsc:bench"}; }
    bool openDevice(const QByteArray &) override { return open = true; }
    bool isOpen() const override { return open; }
    void closeDevice() override { open = false; }
    int initiatorInit() override { return 0; }
    int lastError() override { return 0; }
    QString lastErrorText() override { return {}; }
    int selectPassiveTarget(const nfc_modulation &modulation, nfc_target &target) override
    {
        if (!card)
            return 0;
        target = nfc_target {};
        target.nm = modulation;
        target.nti.nai.abtAtqa[1] = 0x01;
        target.nti.nai.szUidLen = 4;
        const uint8_t uid[] = {0x01, 0x02, 0x03, 0x04};
        std::copy(uid, uid + 4, target.nti.nai.abtUid);
        return 1;
    }
    int probe(const nfc_modulation &) override { return card ? 1 : 0; }
    CCardIo &cardIo() override { return io; }

private:
    std::atomic<bool> &card;
    SilentCard io;
    bool context = false;
    bool open = false;
};

double idleShare(cEncryptCardCreator &, int seconds)
{
    // Past the start: the context is made and the device opened.
    QThread::msleep(1500);
    const double cpu = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QThread::sleep(static_cast<unsigned long>(seconds));
    return 100.0 * (processCpuSeconds() - cpu) / (double(wall.nsecsElapsed()) / 1e9);
}

constexpr int latencyJobs = 20;

// The moments at which the jobs are handed in: scattered over the idle wait.
void waitBeforeJob(int i)
{
    QThread::msleep(37 * (i % 7));
}

// The same read jobs through a plain libnfc loop of the worker's shape (one
// selection per job; a probe and a 250 ms wait while idle) without the
// encoder; its mean latency in ms, or a negative number without the reader.
double plainLibnfcLatency()
{
    nfc_context *context = nullptr;
    nfc_init(&context);
    if (!context)
        return -1;
    nfc_connstring found[10];
    const size_t count = nfc_list_devices(context, found, 10);
    nfc_device *device = nullptr;
    for (size_t i = 0; i < count && !device; ++i) {
        if (std::strstr(found[i], "acr122_pcsc"))
            device = nfc_open(context, found[i]);
    }
    if (!device || nfc_initiator_init(device) < 0) {
        if (device)
            nfc_close(device);
        nfc_exit(context);
        return -1;
    }
    nfc_device_set_property_bool(device, NP_INFINITE_SELECT, false);
    const nfc_modulation modulation {NMT_ISO14443A, NBR_106};

    std::mutex mutex;
    std::condition_variable condition;
    bool pending = false;
    bool done = false;
    bool running = true;
    std::thread loop([&] {
        std::unique_lock<std::mutex> lock(mutex);
        while (running) {
            if (pending) {
                lock.unlock();
                nfc_target target;
                const int selected = nfc_initiator_select_passive_target(device, modulation, nullptr, 0, &target);
                lock.lock();
                if (selected > 0) {
                    pending = false;
                    done = true;
                    condition.notify_all();
                    continue;
                }
            }
            lock.unlock();
            nfc_target targets[1];
            nfc_initiator_list_passive_targets(device, modulation, targets, 1);
            lock.lock();
            condition.wait_for(lock, std::chrono::milliseconds(250), [&] { return !running; });
        }
    });
    qint64 total = 0;
    for (int i = 0; i < latencyJobs; ++i) {
        waitBeforeJob(i);
        QElapsedTimer timer;
        timer.start();
        std::unique_lock<std::mutex> lock(mutex);
        pending = true;
        condition.wait(lock, [&] { return done; });
        done = false;
        total += timer.nsecsElapsed() / 1000;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        running = false;
        condition.notify_all();
    }
    loop.join();
    nfc_close(device);
    nfc_exit(context);
    return double(total) / latencyJobs / 1000.0;
}

// Read jobs handed in at scattered points of the idle wait; prints the mean
// and the worst time to their hand-back and answers the mean in ms.
double jobLatency(cEncryptCardCreator &encoder, const char *what)
{
    std::mutex mutex;
    std::condition_variable condition;
    QVariantHash *done = nullptr;
    QObject::connect(&encoder, &cEncryptCardCreator::readCardCompleted, &encoder,
                     [&](QVariantHash *job) {
                         std::lock_guard<std::mutex> lock(mutex);
                         done = job;
                         condition.notify_all();
                     },
                     Qt::DirectConnection);
    constexpr int jobs = latencyJobs;
    qint64 total = 0;
    qint64 worst = 0;
    int read = 0;
    for (int i = 0; i < jobs; ++i) {
        waitBeforeJob(i);
        QElapsedTimer timer;
        timer.start();
        encoder.execCard(new QVariantHash {{"mode", 0}, {"allowTypes", QVariant::fromValue(QList<int> {1})}});
        std::unique_lock<std::mutex> lock(mutex);
        condition.wait(lock, [&] { return done != nullptr; });
        const qint64 spent = timer.nsecsElapsed() / 1000;
        read += done->value(QStringLiteral("uid")).toByteArray().isEmpty() ? 0 : 1;
        delete done;
        done = nullptr;
        total += spent;
        worst = std::max(worst, spent);
    }
    std::printf("read job latency, %s: mean %.1f ms, worst %.1f ms over %d jobs (%d read a UID)\n", what,
                double(total) / jobs / 1000.0, double(worst) / 1000.0, jobs, read);
    return double(total) / jobs / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("tessarin.cards.debug=false"));
    const bool virtualReader = argc > 1 && std::strcmp(argv[1], "virtual") == 0;
    const int seconds = argc > 1 + int(virtualReader) ? std::max(1, atoi(argv[1 + int(virtualReader)])) : 5;

    if (virtualReader) {
        // Through libnfc's acr122_pcsc driver to the reader that virtual.sh set up.
        double encoderMean = 0;
        {
            cEncryptCardCreator encoder(std::make_unique<CNfcCardReader>());
            std::printf("idle worker, virtual reader with a card lying (250 ms probe): %.2f %% of a core over %d s\n",
                        idleShare(encoder, seconds), seconds);
            if (!encoder.status()) {
                std::printf("the virtual reader did not open\n");
                return 1;
            }
            encoderMean = jobLatency(encoder, "virtual reader");
        }
        // The encoder has let the reader go; the plain loop takes it.
        const double plainMean = plainLibnfcLatency();
        if (plainMean <= 0) {
            std::printf("the plain libnfc loop found no reader\n");
            return 1;
        }
        std::printf("read job latency, plain libnfc loop on the same reader: mean %.1f ms; encoder %.2fx\n",
                    plainMean, encoderMean / plainMean);
        return 0;
    }

    std::atomic<bool> card {false};
    {
        cEncryptCardCreator encoder(std::make_unique<BenchReader>(card));
        std::printf("idle worker, reader without a card (250 ms probe): %.2f %% of a core over %d s\n",
                    idleShare(encoder, seconds), seconds);

        card = true;
        jobLatency(encoder, "card on the reader");
    }
    {
        cEncryptCardCreator encoder(std::make_unique<CNfcCardReader>());
        std::printf("idle worker, libnfc without a reader (device list once a second): %.2f %% of a core over %d s\n",
                    idleShare(encoder, seconds), seconds);
    }
    return 0;
}
