// The video engine as the program runs it, against the test peer:
//  1. the GUI thread's share of a picture in a video view: the copy in
//     viewFrame and the render pass of its Quick widget (the upload of the
//     three planes and the draw), at VGA and Full HD; needs OpenGL, so run it
//     under tests/run-xvfb.sh 1 bin/bench_videoengine;
//  2. how many decoded pictures wait in queues for the GUI thread with 16 Full
//     HD live streams while the GUI thread is held for `throttle` ms with
//     every picture it hands on (the test peer encodes them in a thread of its own);
//  3. how far the process grows while an archive stream floods its decoder's
//     buffer (the peer sends archive as fast as it can encode it).
// Usage: bench_videoengine [seconds per part = 10] [throttle ms = 20]

#include "clighthub.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "cvideocollector.h"
#include "cvideopointer.h"
#include "cvideostreamreceiver.h"
#include "cvideoview.h"
#include "rpctestsupport.h"
#include "svideopicture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long rssKb()
{
    QFile status("/proc/self/statm");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

void uploadPart(int frames)
{
    QTemporaryDir dir;
    QFile qml(dir.filePath("view.qml"));
    qml.open(QIODevice::WriteOnly);
    qml.write("import QtQuick 2.12\nimport Tessarin.Video 1.0\nVideoView { }\n");
    qml.close();
    qmlRegisterType<CVideoView>("Tessarin.Video", 1, 0, "VideoView");
    struct Size { const char *name; int w; int h; };
    for (const Size &size : { Size { "VGA", 640, 480 }, Size { "FHD", 1920, 1080 } }) {
        QQuickWidget widget;
        widget.setResizeMode(QQuickWidget::SizeRootObjectToView);
        widget.setSource(QUrl::fromLocalFile(dir.filePath("view.qml")));
        widget.resize(size.w / 2, size.h / 2);
        widget.show();
        auto *view = qobject_cast<CVideoView *>(widget.rootObject());
        if (!view || !widget.quickWindow()) {
            std::printf("upload: no view (needs Qt Quick's OpenGL renderer)\n");
            return;
        }
        std::vector<std::vector<unsigned char>> pictures(2);
        for (int i = 0; i < 2; ++i)
            pictures[size_t(i)].assign(size_t(size.w * size.h * 3 / 2), static_cast<unsigned char>(60 + 100 * i));
        QElapsedTimer pass;
        std::vector<double> copies, renders, walls;
        QObject::connect(widget.quickWindow(), &QQuickWindow::beforeRendering, [&] { pass.start(); });
        for (int i = 0; i < frames + 5; ++i) {
            QEventLoop loop;
            double render = 0;
            auto done = QObject::connect(widget.quickWindow(), &QQuickWindow::afterRendering, [&] {
                render = pass.nsecsElapsed() / 1e6;
                loop.quit();
            });
            QElapsedTimer wall;
            wall.start();
            view->viewFrame(pictures[size_t(i % 2)].data(), size.w, size.h);
            const double copy = wall.nsecsElapsed() / 1e6;
            QTimer::singleShot(2000, &loop, &QEventLoop::quit);
            loop.exec();
            QObject::disconnect(done);
            if (i >= 5) { // the first passes link the shader and size the textures
                copies.push_back(copy);
                renders.push_back(render);
                walls.push_back(wall.nsecsElapsed() / 1e6);
            }
        }
        std::printf("upload %s %dx%d: copy %.3f ms, render pass (upload + draw) %.3f ms, "
                    "viewFrame to rendered %.3f ms (medians of %d)\n",
            size.name, size.w, size.h, median(copies), median(renders), median(walls), frames);
    }
}

// Holds the GUI thread for a while with every picture it is handed.
class SlowPlayer : public CVideoStreamReceiver
{
public:
    explicit SlowPlayer(int throttle) : throttle(throttle) { }
    void onVideoReceived(const unsigned char *, int, int, const QTime &, bool, int, bool, int) override
    {
        ++pictures;
        if (throttle > 0)
            QThread::msleep(ulong(throttle));
    }
    void onVideoComplited() override { }
    void onDimentionsReceived(const QList<int> &) override { }
    void onAudioReceived(const QVariantMap &, const QByteArray &) override { }
    int throttle;
    int pictures = 0;
};

// The peer in a thread of its own, so that a held GUI thread does not hold it.
struct PeerThread
{
    PeerThread()
    {
        thread.start();
        context.moveToThread(&thread);
        QMetaObject::invokeMethod(&context, [this] {
            peer = RpcTest::startPeer();
            if (!peer)
                return;
            for (int channel = 1; channel <= 16; ++channel) {
                CPeerVideo::Channel settings;
                SClipSpec::fromVariant(QStringLiteral("h264-baseline"), &settings.clip);
                settings.sound = false;
                const QDate today = QDate::currentDate();
                settings.recordings = { { QDateTime(today, QTime(8, 0)), QDateTime(today, QTime(12, 0)), 1 } };
                peer->video().setChannel(channel, settings);
            }
        }, Qt::BlockingQueuedConnection);
    }
    ~PeerThread()
    {
        QMetaObject::invokeMethod(&context, [this] { delete peer; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    void setFlooding()
    {
        QMetaObject::invokeMethod(&context, [this] { peer->video().setArchiveRate(CPeerVideo::Flooding); },
            Qt::BlockingQueuedConnection);
    }
    QThread thread;
    QObject context;
    CTestPeer *peer = nullptr;
};

void queuePart(int seconds, int throttle)
{
    PeerThread peer;
    if (!peer.peer) {
        std::printf("queues: the peer did not start\n");
        return;
    }
    CLightHub hub;
    RpcTest::addServer(hub.rpcController(), 1, *peer.peer);
    auto *collector = new CVideoCollector(&hub);
    std::vector<std::unique_ptr<SlowPlayer>> players;
    for (int channel = 1; channel <= 16; ++channel) {
        players.emplace_back(new SlowPlayer(throttle));
        collector->start(players.back().get(), CVideoPointer::createRealtime(1, channel, 1920));
    }
    int deepest = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] { deepest = std::max(deepest, SVideoPicture::alive().load()); });
    sample.start(50);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    int shown = 0;
    for (const auto &player : players)
        shown += player->pictures;
    const double elapsed = clock.elapsed() / 1000.0;
    const int kept = int(collector->streams().size());
    std::printf("queues, 16 FHD live streams, GUI thread held %d ms per picture: %d pictures "
                "handed to players in %.1f s (%.1f/s), deepest %d pictures alive beyond the %d kept "
                "(%.1f MB of 1920x1080 I420)\n",
        throttle, shown, elapsed, shown / elapsed, std::max(0, deepest - kept), kept,
        std::max(0, deepest - kept) * 1920 * 1080 * 1.5 / 1e6);
    delete collector;
}

void floodPart(int seconds)
{
    PeerThread peer;
    if (!peer.peer)
        return;
    peer.setFlooding();
    CLightHub hub;
    RpcTest::addServer(hub.rpcController(), 1, *peer.peer);
    auto *collector = new CVideoCollector(&hub);
    SlowPlayer player(0);
    const long before = rssKb();
    const QDate today = QDate::currentDate();
    collector->start(&player, CVideoPointer::createArchive(
        1, 1, QDateTime(today, QTime(8, 0)), QDateTime(today, QTime(12, 0)), 640));
    long peak = before;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] { peak = std::max(peak, rssKb()); });
    sample.start(100);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    std::printf("archive flood, VGA, %d s: %d pictures shown, process grew by %.1f MB at its peak "
                "(resident %.1f -> %.1f MB)\n",
        seconds, player.pictures, (peak - before) / 1024.0, before / 1024.0, peak / 1024.0);
    delete collector;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 10;
    const int throttle = argc > 2 ? std::max(0, atoi(argv[2])) : 20;
    RpcTest::useTestCertificates();
    uploadPart(100);
    queuePart(seconds, throttle);
    floodPart(seconds);
    return 0;
}
