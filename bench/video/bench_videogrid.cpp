// The observer grid as the program runs it, against the test peer (in a
// thread of its own, so that the GUI thread's figures are the client's):
//  1. live streams in a grid of players: 16 VGA streams in 4 x 4, 9 HD in
//     3 x 3, 4 Full HD in 2 x 2, all at 25 pictures a second: pictures handed
//     to the views against pictures the peer sent, the GUI thread's busy share,
//     the latency from the peer's send to the view (read back from the clip's
//     barcode as the stream hands the picture to the cell's view), and the
//     process size sampled every 10 s;
//  2. the time and the size growth to apply an empty n x n template (every
//     cell owns a player): 4 x 4, 8 x 8, 16 x 16, and 99 x 99 with --99.
// Needs OpenGL for the views: run under tests/run-xvfb.sh 1 bin/bench_videogrid.
// Usage: bench_videogrid [seconds per stream part = 30] [--99] [--only VGA|HD|FHD]
// (--only runs that stream part alone, for a long run of the size: 600 s).

#include "benchsupport.h"
#include "clighthub.h"
#include "clipbarcode.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "cvideoclip.h"
#include "cvideocollector.h"
#include "cvideogrid.h"
#include "cvideogriditem.h"
#include "cvideoplayer.h"
#include "cvideopointer.h"
#include "cvideostreamreceiver.h"
#include "qmlkitresources.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <map>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// When the peer let each (channel, index) go, in the peer's thread.
struct SendLog
{
    QMutex mutex;
    std::map<std::pair<int, int>, qint64> sent;
    QMap<int, int> count;

    void add(int channel, int index)
    {
        QMutexLocker lock(&mutex);
        sent[{ channel, index }] = nowNs();
        ++count[channel];
    }
    // The send moment of a picture shown now; the channel's older entries go,
    // so that the log itself does not grow over a long run.
    qint64 take(int channel, int index)
    {
        QMutexLocker lock(&mutex);
        auto it = sent.find({ channel, index });
        const qint64 moment = it == sent.end() ? -1 : it->second;
        sent.erase(sent.lower_bound({ channel, 0 }), sent.upper_bound({ channel, index }));
        return moment;
    }
    int total()
    {
        QMutexLocker lock(&mutex);
        int sum = 0;
        for (int value : qAsConst(count))
            sum += value;
        return sum;
    }
};

// Attached to the same stream as a cell's player: it gets every picture the
// moment the stream hands it to the views, and reads the picture's index.
class Probe : public CVideoStreamReceiver
{
public:
    Probe(int channel, SendLog *log)
        : channel(channel)
        , log(log)
    {
    }
    void onVideoReceived(const unsigned char *frame, int width, int height, const QTime &, bool, int, bool,
        int) override
    {
        ++shown;
        const int index = ClipBarcode::read(frame, width, height, width);
        const qint64 sent = index < 0 ? -1 : log->take(channel, index);
        if (sent > 0)
            latencies.append(nowNs() - sent);
    }
    void onVideoComplited() override {}
    void onDimentionsReceived(const QList<int> &) override {}
    void onAudioReceived(const QVariantMap &, const QByteArray &) override {}

    int channel;
    SendLog *log;
    int shown = 0;
    QVector<qint64> latencies;
};

struct Part
{
    const char *name;
    int size; // rows and columns
    QSize picture;
};

CTestPeer *peerInThread(QThread *thread, SendLog *log, QSize picture, int channels)
{
    auto *peer = new CTestPeer;
    peer->moveToThread(thread);
    // The video module is a member, not a child: it goes along by hand, so
    // that its streams encode in the peer's thread.
    peer->video().moveToThread(thread);
    bool started = false;
    QMetaObject::invokeMethod(peer, [&]() {
        started = peer->setIdentity(TestCertificates::serverCertificate(), TestCertificates::serverKey())
            && peer->setClientAuthorities(TestCertificates::caCertificate());
        peer->setRequireClientCertificate(true);
        started = started && peer->start();
        for (int id = 1; id <= channels; ++id) {
            CPeerVideo::Channel channel;
            SClipSpec::fromVariant(QStringLiteral("h264-baseline"), &channel.clip);
            channel.size = picture;
            channel.sound = false;
            peer->video().setChannel(id, channel);
        }
        QObject::connect(&peer->video(), &CPeerVideo::liveSent, &peer->video(),
            [log](int channel, int index) { log->add(channel, index); }, Qt::DirectConnection);
    }, Qt::BlockingQueuedConnection);
    if (!started) {
        QMetaObject::invokeMethod(peer, [peer]() { delete peer; }, Qt::BlockingQueuedConnection);
        return nullptr;
    }
    return peer;
}

void streamPart(const Part &part, int seconds, const QString &qmlFile)
{
    SendLog log;
    QThread peerThread;
    peerThread.start();
    const int channels = part.size * part.size;
    CTestPeer *peer = peerInThread(&peerThread, &log, part.picture, channels);
    if (!peer) {
        std::printf("%s: the peer did not start\n", part.name);
        peerThread.quit();
        peerThread.wait();
        return;
    }
    auto *hub = new CLightHub;
    auto *collector = new CVideoCollector(hub);
    CRpcServer *record = RpcTest::addServer(hub->rpcController(), 1, *peer);
    hub->rpcController()->createSocket(record);
    BenchSupport::waitFor([record]() { return record->isActive(); }, 10000);

    auto *widget = new QQuickWidget;
    widget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    widget->setSource(QUrl::fromLocalFile(qmlFile));
    widget->resize(1280, 960);
    widget->show();
    auto *grid = qobject_cast<CVideoGrid *>(widget->rootObject());
    if (!grid) {
        std::printf("%s: no grid\n", part.name);
        return;
    }
    grid->setServer(1);
    grid->aplyTemplateBegin(part.size, part.size);
    for (int r = 0; r < part.size; ++r)
        for (int c = 0; c < part.size; ++c)
            grid->aplyTemplate(r, c, 1, 1);
    grid->aplyTemplateEnd();
    QCoreApplication::processEvents();
    QVector<Probe *> probes;
    for (int r = 0; r < part.size; ++r) {
        for (int c = 0; c < part.size; ++c) {
            const int channel = r * part.size + c + 1;
            CVideoGridItem *cell = grid->item(r, c);
            cell->view(channel, QStringLiteral("Camera %1").arg(channel));
            // The player's own key, so that the probe shares its stream.
            CVideoPointer key = CVideoPointer::createRealtime(1, channel, int(cell->player()->width()));
            key.setSpeed(Video::X1);
            auto *probe = new Probe(channel, &log);
            collector->start(probe, key);
            probes.append(probe);
        }
    }
    // Streams settle (tunnel, first key pictures) before the figures start.
    BenchSupport::waitFor([&]() {
        for (const Probe *probe : qAsConst(probes))
            if (probe->shown == 0)
                return false;
        return true;
    }, 20000);
    for (Probe *probe : qAsConst(probes)) {
        probe->shown = 0;
        probe->latencies.clear();
    }
    const int sentBefore = log.total();
    const qint64 cpuBefore = BenchSupport::threadCpuNanoseconds();
    QElapsedTimer wall;
    wall.start();
    QVector<qint64> rss;
    while (wall.elapsed() < seconds * 1000LL) {
        rss.append(BenchSupport::statusKilobytes("VmRSS:"));
        BenchSupport::waitFor([]() { return false; }, qMin<qint64>(10000, seconds * 1000LL - wall.elapsed() + 1));
    }
    rss.append(BenchSupport::statusKilobytes("VmRSS:"));
    const double busy = double(BenchSupport::threadCpuNanoseconds() - cpuBefore) / (wall.elapsed() * 1e6);
    const int sent = log.total() - sentBefore;
    int shown = 0;
    QVector<qint64> latencies;
    for (const Probe *probe : qAsConst(probes)) {
        shown += probe->shown;
        latencies += probe->latencies;
    }
    QStringList sizes;
    for (qint64 kb : qAsConst(rss))
        sizes.append(QString::number(kb / 1024));
    std::printf("%s (%d x %d, %dx%d at 25/s, %d s): pictures shown %d of %d sent (%.1f %%), GUI thread busy %.1f %%, "
                "latency median %.1f ms p99 %.1f ms (%d read), RSS MiB every 10 s: %s\n",
        part.name, part.size, part.size, part.picture.width(), part.picture.height(), seconds, shown, sent,
        sent > 0 ? 100.0 * shown / sent : 0.0, busy * 100, BenchSupport::percentile(latencies, 0.5),
        BenchSupport::percentile(latencies, 0.99), int(latencies.size()), qPrintable(sizes.join(' ')));
    std::fflush(stdout);

    for (Probe *probe : qAsConst(probes)) {
        collector->stop(probe);
        delete probe;
    }
    delete widget;
    delete collector;
    RpcTest::releaseHub(hub);
    QMetaObject::invokeMethod(peer, [peer]() { delete peer; }, Qt::BlockingQueuedConnection);
    peerThread.quit();
    peerThread.wait();
}

void applyPart(int size)
{
    CVideoGrid grid;
    grid.setSize(QSizeF(1280, 960));
    QCoreApplication::processEvents();
    const qint64 before = BenchSupport::statusKilobytes("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    grid.aplyTemplateBegin(size, size);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            grid.aplyTemplate(r, c, 1, 1);
    grid.aplyTemplateEnd();
    const double ms = timer.nsecsElapsed() / 1e6;
    const qint64 after = BenchSupport::statusKilobytes("VmRSS:");
    std::printf("apply %d x %d: %.1f ms, %d players, RSS +%.1f MiB (%.1f KiB a cell)\n", size, size, ms,
        int(grid.items().size()), (after - before) / 1024.0, double(after - before) / (size * size));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BenchSupport::installQuietLog();
    initQmlKitResources();
    RpcTest::useTestCertificates();
    for (const QmlType &type : playerQmlTypes())
        type.registerType(type.module, type.name);
    const QStringList args = app.arguments().mid(1);
    int seconds = 30;
    bool largest = false;
    QString only;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--99"))
            largest = true;
        else if (args.at(i) == QLatin1String("--only") && i + 1 < args.size())
            only = args.at(++i);
        else if (args.at(i).toInt() > 0)
            seconds = args.at(i).toInt();
    }
    QTemporaryDir dir;
    QFile qml(dir.filePath("grid.qml"));
    qml.open(QIODevice::WriteOnly);
    qml.write("import QtQuick 2.12\nimport Tessarin.Video 1.0\nVideoGrid { }\n");
    qml.close();

    for (const Part &part : { Part { "VGA", 4, QSize(640, 480) }, Part { "HD", 3, QSize(1280, 720) },
             Part { "FHD", 2, QSize(1920, 1080) } }) {
        if (only.isEmpty() || only == QLatin1String(part.name))
            streamPart(part, seconds, dir.filePath("grid.qml"));
    }
    if (!only.isEmpty())
        return 0;
    for (int size : { 4, 8, 16 })
        applyPart(size);
    if (largest)
        applyPart(99);
    return 0;
}
