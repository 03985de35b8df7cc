/*
 * Checks the video player from request to pixels: a test loads it through QML into a QQuickWidget,
 * has it ask a test peer for live video, archive or previews, and judges the result by grabbed
 * images, the player's state and the peer's log of calls. init() builds peer, hub and collector
 * anew for each test, so counts of calls and streams start from zero, and cleanup() takes them
 * down from the widget backwards. show() comes first in a test, since it makes the widget and
 * player that the rest uses. The pictures carry a frame index, which ties what is shown to a time
 * of day.
 */
#include "clighthub.h"
#include "clipbarcode.h"
#include "clipimage.h"
#include "ctestpeer.h"
#include "cvideocollector.h"
#include "cvideoplayer.h"
#include "cvideoservercollector.h"
#include "cvideoplayerbackground.h"
#include "cvideoplayercontrolpanel.h"
#include "cvideoplayertimeline.h"
#include "cvideoplayertimelinescale.h"
#include "cvideoplayertimelinescaleevents.h"
#include "cvideopreview.h"
#include "cvideoview.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// The box of the dark text on the light field.
QRect inkOf(const QImage &image)
{
    // A default QRect is null, and uniting it with another gives that other one, so the box starts
    // at the first dark pixel. With no dark pixel it stays null, with width 0.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

// The player in a Quick widget against the peer's video module, drawn by Qt
// Quick's OpenGL renderer under Xvfb.
class TestPlayerView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noVideoStaysCentred();
    void liveShowsRisingIndices();
    void silentStreamIsCoveredAndRestarted();
    void archiveGoesOnFromTheShownMomentAcrossMidnight();
    void recordingToggleFollowsTheFrames();
    void previewFromThePeer();
    void hoversAskForPreviewsThirtySecondsApart();
    void clickOnTheDaySeeksThere();
    void destroyingAPausedPlayerClosesItsStream();

private:
    void show(int width, int height);
    QImage grab(const QString &name);
    QList<CPeerVideo::Call> plays() const;

    QTemporaryDir dir;
    CTestPeer *peer = nullptr;
    CLightHub *hub = nullptr;
    CVideoCollector *collector = nullptr;
    QPointer<QQuickWidget> widget;
    // Belongs to the widget's QML scene: it dangles once the widget is deleted and has to be reset
    // with it.
    CVideoPlayer *player = nullptr;
};

void TestPlayerView::initTestCase()
{
    qmlRegisterType<CVideoPlayer>("Tessarin.Video", 1, 0, "VideoPlayer");
    QFile qml(dir.filePath("player.qml"));
    QVERIFY(qml.open(QIODevice::WriteOnly));
    qml.write("import QtQuick 2.12\nimport Tessarin.Video 1.0\n"
              "Rectangle { color: 'black'; VideoPlayer { objectName: 'player'; anchors.fill: parent } }\n");
}

// Gives channel 1 a clip without sound and two recordings set relative to today: one from 23:59:40
// yesterday to 00:00:40, which crosses midnight, and one from 10:00 to 10:05, where the preview
// and click tests place their moments. The peer has the channel before the hub learns of the
// server.
void TestPlayerView::init()
{
    RpcTest::requireTestCertificates();
    peer = RpcTest::startPeer(this);
    QVERIFY(peer);
    CPeerVideo::Channel channel;
    SClipSpec::fromVariant(QStringLiteral("h264-baseline"), &channel.clip);
    channel.sound = false;
    const QDate today = QDate::currentDate();
    channel.recordings = { { QDateTime(today.addDays(-1), QTime(23, 59, 40)), QDateTime(today, QTime(0, 0, 40)), 1 },
        { QDateTime(today, QTime(10, 0)), QDateTime(today, QTime(10, 5)), 1 } };
    peer->video().setChannel(1, channel);
    hub = new CLightHub;
    RpcTest::addServer(hub->rpcController(), 1, *peer);
    collector = new CVideoCollector(hub);
}

// The order follows who uses whom: the widget goes while the collector still holds the player's
// streams, the collector before the hub it was built on, and the peer last, so that closing
// requests still have a receiver.
void TestPlayerView::cleanup()
{
    delete widget;
    widget = nullptr;
    player = nullptr;
    delete collector;
    collector = nullptr;
    RpcTest::releaseHub(hub);
    hub = nullptr;
    delete peer;
    peer = nullptr;
}

// SizeRootObjectToView makes the QML root follow the widget, so the player takes on later resizes
// too. Only server and channel are set here; no playVideo goes out until a test plays or clicks.
void TestPlayerView::show(int width, int height)
{
    widget = new QQuickWidget;
    widget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    widget->setSource(QUrl::fromLocalFile(dir.filePath("player.qml")));
    QVERIFY2(widget->status() == QQuickWidget::Ready, qPrintable(widget->errors().value(0).toString()));
    widget->resize(width, height);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    player = widget->rootObject()->findChild<CVideoPlayer *>("player");
    QVERIFY(player);
    player->setServer(1);
    player->setChannel(1);
}

QImage TestPlayerView::grab(const QString &name)
{
    // The widget polishes and renders what it holds now.
    QCoreApplication::processEvents();
    QImage image = widget->grabFramebuffer();
    if (!name.isEmpty())
        image.save(TestSupport::outputDir("player") + "/" + name + ".png");
    return image;
}

// The peer's log cut down to playVideo calls in the order logged, so last() is the newest request
// and a change in size() shows whether an action caused one.
QList<CPeerVideo::Call> TestPlayerView::plays() const
{
    QList<CPeerVideo::Call> result;
    for (const CPeerVideo::Call &call : peer->video().calls())
        if (call.function == "playVideo")
            result.append(call);
    return result;
}

// The text's box may be off the middle by 3 px at most on either axis. From 400x300 to 520x240 the
// width grows and the height shrinks, so the centre has to move from 200,150 to 260,120.
void TestPlayerView::noVideoStaysCentred()
{
    show(400, 300);
    const QColor field(QStringLiteral("#CFD2D9"));
    for (const QSize size : { QSize(400, 300), QSize(520, 240) }) {
        widget->resize(size);
        QTRY_COMPARE(player->size(), QSizeF(size));
        QImage image;
        // The text is laid out again for the new size.
        const auto centred = [&] {
            image = grab(QString("no-video-%1x%2").arg(size.width()).arg(size.height()));
            const QRect ink = inkOf(image);
            return qAbs(ink.center().x() - size.width() / 2) <= 3 && qAbs(ink.center().y() - size.height() / 2) <= 3;
        };
        QTRY_VERIFY_WITH_TIMEOUT(centred(), 10000);
        for (const QPoint &point : { QPoint(3, 3), QPoint(size.width() - 3, size.height() - 3) })
            QVERIFY2(TestSupport::closeTo(image.pixel(point), field, 3), qPrintable(QColor(image.pixel(point)).name()));
        const QRect ink = inkOf(image);
        // A speck in the middle would pass the centring too, so the ink also has to be as wide as
        // a text.
        QVERIFY(ink.width() > 40);
        QVERIFY2(qAbs(ink.center().x() - size.width() / 2) <= 3 && qAbs(ink.center().y() - size.height() / 2) <= 3,
            qPrintable(QString("ink centre %1,%2").arg(ink.center().x()).arg(ink.center().y())));
    }
}

void TestPlayerView::liveShowsRisingIndices()
{
    show(640, 480);
    QSignalSpy states(player, &CVideoPlayer::stateChanged);
    player->nPlay();
    player->nPlay(); // unchanged properties: the same stream, signalled again
    QCOMPARE(states.count(), 2);
    QCOMPARE(collector->streams().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(player->hasVideo(), 20000);
    QCOMPARE(player->picture()->frameWidth(), 640);
    QCOMPARE(plays().size(), 1);
    QVector<int> read;
    QDateTime shown;
    for (int i = 0; i < 10; ++i) {
        // Each grab after a newer picture has reached the player.
        QTRY_VERIFY_WITH_TIMEOUT(player->picture()->lastFrame() > shown, 10000);
        shown = player->picture()->lastFrame();
        read.append(ClipImage::read(grab(i == 0 ? QStringLiteral("live-vga") : QString())));
    }
    QString text;
    for (int index : read)
        text += QString::number(index) + ' ';
    QVERIFY2(!read.contains(-1), qPrintable(text));
    // Equal neighbours pass here; the comparison of last with first below rules out a picture that
    // stands still.
    for (int i = 1; i < read.size(); ++i)
        QVERIFY2(read[i] >= read[i - 1], qPrintable(text));
    QVERIFY2(read.last() > read.first(), qPrintable(text));
}

void TestPlayerView::silentStreamIsCoveredAndRestarted()
{
    show(640, 480);
    player->nPlay();
    QTRY_VERIFY_WITH_TIMEOUT(player->hasVideo(), 20000);
    const QImage live = grab(QString());
    const int playsBefore = plays().size();
    peer->video().setSilent(true);
    QTRY_VERIFY_WITH_TIMEOUT(!player->hasVideo(), 5000);
    // lastFrame() stays at the last picture received, so this is how old that picture was when the
    // player gave up on it.
    const qint64 stalled = player->picture()->lastFrame().msecsTo(QDateTime::currentDateTime());
    QVERIFY2(stalled >= 1500 && stalled <= 2600, qPrintable(QString::number(stalled)));
    QCOMPARE(player->background()->opacity(), 0.8);
    QVERIFY(player->background()->z() > player->picture()->z());
    // The cover: the grey field at 0.8 over the frozen picture.
    const QImage covered = grab(QStringLiteral("covered"));
    const QColor field(QStringLiteral("#CFD2D9"));
    const QPoint corner(600, 440);
    const QColor under(live.pixel(corner));
    // Over a black pixel, for example, 0.8 of the field's 207,210,217 gives 166,168,174. The
    // colour underneath comes from the grab made before the silence.
    const QColor blend(int(std::lround(0.8 * field.red() + 0.2 * under.red())),
        int(std::lround(0.8 * field.green() + 0.2 * under.green())),
        int(std::lround(0.8 * field.blue() + 0.2 * under.blue())));
    QVERIFY2(TestSupport::closeTo(covered.pixel(corner), blend, 6), qPrintable(QColor(covered.pixel(corner)).name()));
    // The watchdog asks again at the first tick 10 s after the making.
    QTRY_VERIFY_WITH_TIMEOUT(plays().size() > playsBefore, 12000);
    // Pictures return only after the new request has been counted, so the restart can't be
    // mistaken for the old stream going on.
    peer->video().setSilent(false);
    QTRY_VERIFY_WITH_TIMEOUT(player->hasVideo(), 10000);
    QVERIFY(player->picture()->z() > player->background()->z());
}

// Plays from yesterday into today and checks that each restart asks from the moment last shown,
// not from the start first set. This works because from() moves along with the pictures.
void TestPlayerView::archiveGoesOnFromTheShownMomentAcrossMidnight()
{
    show(640, 480);
    const QDate today = QDate::currentDate();
    player->switchArchiveMode();
    QCOMPARE(player->from(), QDateTime(today, QTime(0, 0)));
    // Yesterday's archive from ten seconds before midnight, open-ended.
    player->setDay(today.addDays(-1));
    // Both ends are set after setDay(), so the range under test stands whatever that call does to
    // them. With a null end the archive isn't cut off at midnight.
    player->setTo(QDateTime());
    player->setFrom(QDateTime(today.addDays(-1), QTime(23, 59, 50)));
    player->setSpeed(Video::X4);
    player->nPlay();
    // Past midnight in the shown pictures.
    QTRY_VERIFY_WITH_TIMEOUT(player->from().date() == today && player->from().time() >= QTime(0, 0, 2), 20000);
    // Paused first, so that from() no longer moves and the request made on resuming can be
    // compared for equality.
    player->nPause();
    const QDateTime paused = player->from();
    QCOMPARE(paused.date(), today);
    const int playsBefore = plays().size();
    player->resume();
    QTRY_COMPARE_WITH_TIMEOUT(plays().size(), playsBefore + 1, 5000);
    const QDateTime asked = plays().last().params.value("from").toDateTime();
    QCOMPARE(asked, paused);
    QTRY_VERIFY_WITH_TIMEOUT(player->from() > paused, 10000);
    // The speed change from the panel restarts from the shown moment too.
    const QDateTime shown = player->from();
    QMetaObject::invokeMethod(player, "onSpeedChanged", Q_ARG(int, Video::X2));
    QTRY_COMPARE_WITH_TIMEOUT(plays().size(), playsBefore + 2, 5000);
    const QDateTime again = plays().last().params.value("from").toDateTime();
    QVERIFY2(again >= shown && again.date() == today, qPrintable(again.toString(Qt::ISODate)));
    QCOMPARE(plays().last().params.value("speed").toInt(), int(Video::X2));
}

// A click sends the opposite of what the button shows, and the button follows the stream. The
// second click therefore has to wait until the button is checked, or it would not ask to stop.
void TestPlayerView::recordingToggleFollowsTheFrames()
{
    show(640, 480);
    player->nPlay();
    QTRY_VERIFY_WITH_TIMEOUT(player->hasVideo(), 20000);
    CVideoPlayerControlPanel *panel = player->controlPanel();
    QTRY_VERIFY(panel->writeEnable());
    QVERIFY(!panel->writeChecked());
    QSignalSpy clicks(player, &CVideoPlayer::writeClicked);
    QMetaObject::invokeMethod(player, "onWriteClicked");
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!panel->writeChecked()); // only the frames change it
    QTRY_VERIFY_WITH_TIMEOUT(panel->writeChecked(), 5000);
    QMetaObject::invokeMethod(player, "onWriteClicked");
    QTRY_VERIFY_WITH_TIMEOUT(!panel->writeChecked(), 5000);
    QList<bool> writes;
    for (const CPeerVideo::Call &call : peer->video().calls())
        if (call.function == "manageRecord")
            writes.append(call.params.value("write").toBool());
    QCOMPARE(writes, QList<bool>({ true, false }));
}

void TestPlayerView::previewFromThePeer()
{
    show(640, 480);
    player->switchArchiveMode();
    CVideoPreview *preview = player->controlPanel()->preview();
    player->preparePreview(QTime(10, 0, 3));
    QVERIFY(preview->isShaded()); // the first request is far from 2000-01-01
    const QDateTime moment(QDate::currentDate(), QTime(10, 0, 3));
    QTRY_COMPARE_WITH_TIMEOUT(preview->shownMoment(), moment, 15000);
    QVERIFY(!preview->isShaded());
    QVERIFY(preview->picture()->frameData());
    const CVideoView *picture = preview->picture();
    const int index = ClipBarcode::read(picture->frameData(), picture->frameWidth(), picture->frameHeight(),
        picture->frameWidth());
    // Frame indices count from midnight at 25 a second: 10:00:03 is second 36003, which gives
    // 900075.
    QCOMPARE(index, (10 * 3600 + 3) * 25);
    player->preparePreview(QTime(10, 0, 12)); // within 10 s: the picture counts as the request's
    // 10:00:12 is 9 s from the picture's 10:00:03. No event loop has run since the request, so
    // this judges the old picture, not a new one.
    QVERIFY(!preview->isShaded());
}

// The distance counts from the moment last asked for, not from the last hover: 10:00:29 is 29 s
// from 10:00:00 and asks for nothing, while 10:00:30 asks although the hover before it is 1 s
// away.
void TestPlayerView::hoversAskForPreviewsThirtySecondsApart()
{
    show(640, 480);
    player->switchArchiveMode();
    CVideoPlayerControlPanel *panel = player->controlPanel();
    auto previews = [this] {
        int count = 0;
        for (const CPeerVideo::Call &call : peer->video().calls())
            count += call.function == "collectPreview";
        return count;
    };
    panel->movePreview(200, QTime(10, 0, 0));
    panel->movePreview(210, QTime(10, 0, 29));
    QTRY_COMPARE_WITH_TIMEOUT(previews(), 1, 10000);
    const QDateTime first(QDate::currentDate(), QTime(10, 0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(panel->preview()->shownMoment(), first, 15000);
    // Counted again once the first picture is there, to catch a request the second hover might
    // have sent late.
    QCOMPARE(previews(), 1);
    panel->movePreview(220, QTime(10, 0, 30));
    QTRY_COMPARE_WITH_TIMEOUT(previews(), 2, 10000);
    // Hovers queue their requests at once: once the session has had every
    // answer, all the player asked for has reached the peer.
    CVideoServerCollector *session = collector->session(1);
    QVERIFY(session);
    QTRY_VERIFY_WITH_TIMEOUT(!session->isBusy() && session->queue().isEmpty(), 10000);
    QCOMPARE(previews(), 2);
}

// The clicks go straight to the item that handles the timeline's mouse events, so x is in that
// item's pixels. It is 630 px wide in a 640 px player.
void TestPlayerView::clickOnTheDaySeeksThere()
{
    show(640, 480);
    CVideoPlayerTimelineScaleEvents *events = player->controlPanel()->timelineItem()->scale()->events();
    auto click = [events](qreal x) {
        for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            QMouseEvent event(type, QPointF(x, 3), QPointF(x, 3), QPointF(x, 3), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(events, &event);
        }
    };
    click(263); // realtime: nothing (the one play below is the archive click's)
    QCOMPARE(plays().size(), 0);
    player->switchArchiveMode();
    QCOMPARE(events->width(), 630.0);
    click(263); // 263 px of a 630 px day
    QTRY_COMPARE_WITH_TIMEOUT(plays().size(), 1, 10000);
    // 263 * 86400 / 630 is 36068.57; the fraction is dropped, and second 36068 is 10:01:08.
    const QTime expected = QTime(0, 0).addSecs(int(263 * 86400 / 630.0));
    QCOMPARE(expected, QTime(10, 1, 8));
    QCOMPARE(plays().last().params.value("from").toDateTime(), QDateTime(QDate::currentDate(), expected));
    // The archive asked for has no end: the pictures shown are of that
    // moment on (25 frames a second).
    const int second = QTime(0, 0).secsTo(expected);
    // Assigned inside the wait, so the failure text shows the last index read. The range runs from
    // 901700 up to 903200, one minute of frames, and also turns down the -1 of an unreadable
    // picture.
    int index = -1;
    QTRY_VERIFY2_WITH_TIMEOUT((index = ClipImage::read(grab(QString()))) >= second * 25 && index < (second + 60) * 25,
        qPrintable(QString::number(index)), 20000);
}

void TestPlayerView::destroyingAPausedPlayerClosesItsStream()
{
    show(640, 480);
    player->nPlay();
    QTRY_VERIFY_WITH_TIMEOUT(player->hasVideo(), 20000);
    QCOMPARE(peer->video().streams(), 1);
    player->pause(); // the state only: the stream stays
    // The peer goes on sending it: three more pictures after the pause.
    QSignalSpy sent(&peer->video(), &CPeerVideo::liveSent);
    QTRY_VERIFY_WITH_TIMEOUT(sent.count() >= 3, 10000);
    QCOMPARE(peer->video().streams(), 1);
    QVERIFY(!collector->streams().isEmpty());
    // The player goes with the scene. Its raw pointer is reset by hand, and cleanup() then deletes
    // null, which does nothing.
    delete widget;
    widget = nullptr;
    player = nullptr;
    // The collector has to drop the stream within the delete, so this is checked at once; the peer
    // hears of it over the connection, hence the wait below.
    QVERIFY(collector->streams().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(peer->video().streams(), 0, 10000);
}

QTEST_MAIN(TestPlayerView)
#include "tst_playerview.moc"
