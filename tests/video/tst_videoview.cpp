/*
 * Feeds I420 pictures to a video view inside a Quick widget and compares pixels read back from the
 * framebuffer with colours computed here. A case calls show() to load the small QML scene, feed()
 * to hand over a frame and grab() to render and read the result; show() must come first because it
 * sets the view pointer. The scene is magenta behind the view, so that colour in a grab means the
 * view painted nothing. Further cases suspend, clear and resize the view, move it between screens
 * and play a live stream from a test peer. Hub and collector are made anew for each case and
 * outlive the widget.
 */
#include "clighthub.h"
#include "clipbarcode.h"
#include "clipimage.h"
#include "ctestpeer.h"
#include "cvideocollector.h"
#include "cvideopointer.h"
#include "cvideoview.h"
#include "rpctestsupport.h"
#include "testsupport.h"
#include "videoenginetest.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Must stay the same colour as the Rectangle in the QML that initTestCase() writes.
const QColor background(255, 0, 255);

// An I420 frame as ffmpeg packs it (chroma planes rounded up at odd sizes):
// each plane filled by its own function of the pixel.
template<typename Y, typename U, typename V>
std::vector<unsigned char> frameOf(int w, int h, Y y, U u, V v)
{
    // At 321 x 241 the chroma planes are 161 x 121, so the frame takes 77361 + 2 x 19481 = 116323
    // bytes.
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;
    std::vector<unsigned char> frame(size_t(w * h + 2 * cw * ch));
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            frame[size_t(row * w + col)] = static_cast<unsigned char>(y(col, row));
    // The U plane starts right after the luma and V right after U, with no padding between rows or
    // planes.
    unsigned char *up = frame.data() + w * h;
    unsigned char *vp = up + cw * ch;
    for (int row = 0; row < ch; ++row)
        for (int col = 0; col < cw; ++col) {
            up[row * cw + col] = static_cast<unsigned char>(u(col, row));
            vp[row * cw + col] = static_cast<unsigned char>(v(col, row));
        }
    return frame;
}

std::vector<unsigned char> flatFrame(int w, int h, int y, int u, int v)
{
    return frameOf(w, h, [y](int, int) { return y; }, [u](int, int) { return u; }, [v](int, int) { return v; });
}

// The classical conversion, computed here from the samples in 0..1.
QColor expected(int y, int u, int v)
{
    // Chroma is centred on 0.5, which lies between samples 127 and 128. Grey 128, 128, 128
    // therefore comes out as 129, 128, 129, well within the tolerance of near().
    const double Y = y / 255.0, U = u / 255.0 - 0.5, V = v / 255.0 - 0.5;
    // Strong chroma leaves the range: with y 128, u 200 gives a blue of about 275, cut to 255, and
    // u 60 gives about -9, cut to 0.
    auto channel = [](double value) { return int(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); };
    return QColor(channel(Y + 1.13983 * V), channel(Y - 0.39465 * U - 0.58060 * V), channel(Y + 2.03211 * U));
}

// The default of 3 levels leaves room for rounding differences between the renderer and
// expected().
bool near(QRgb pixel, const QColor &colour, int tolerance = 3)
{
    return TestSupport::closeTo(pixel, colour, tolerance);
}

QString describe(QRgb pixel, const QColor &colour)
{
    return QString("got %1,%2,%3 expected %4,%5,%6")
        .arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel))
        .arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// A player that shows its stream in a view, as the video player does.
class ViewingPlayer : public TestPlayer
{
public:
    explicit ViewingPlayer(CVideoView *view) : view(view) { }
    void onVideoReceived(const unsigned char *frame, int width, int height, const QTime &moment, bool a, int b,
        bool c, int d) override
    {
        // Recording and showing happen in one call, so once it returns, the picture the player has
        // noted is also the one the view holds.
        TestPlayer::onVideoReceived(frame, width, height, moment, a, b, c, d);
        view->viewFrame(frame, width, height);
    }
    CVideoView *view;
};

} // namespace

// The view in a Quick widget, drawn by Qt Quick's OpenGL renderer (Mesa
// under Xvfb), read back from the widget's framebuffer.
class TestVideoView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void coloursFollowTheMatrix_data();
    void coloursFollowTheMatrix();
    void oddChromaWidthIsNotSheared();
    void oddPictureSizesKeepTheirChroma_data();
    void oddPictureSizesKeepTheirChroma();
    void newSizeIsDrawnAtOnce();
    void wholeFrameSqueezedIntoTheItem();
    void suspendedViewPaintsNothing();
    void clearAndIgnoredFrames();
    void frameSizeProperties();
    void movesToTheSecondScreen();
    void liveStreamFromThePeer();

private:
    void show(int width, int height);
    QImage grab(const QString &name);
    // Only a bare pointer goes on to the view, so w and h must be the sizes the frame was built
    // with.
    void feed(const std::vector<unsigned char> &frame, int w, int h) { view->viewFrame(frame.data(), w, h); }

    // Holds view.qml for the whole run, since each show() loads it again.
    QTemporaryDir dir;
    CLightHub *hub = nullptr;
    CVideoCollector *collector = nullptr;
    // Becomes null by itself when a parent widget deletes the view's widget, as can happen in the
    // case that moves it between screens; the delete in cleanup() is then harmless.
    QPointer<QQuickWidget> widget;
    // Belongs to the widget's QML scene and dangles once the widget is deleted, so both are reset
    // together.
    CVideoView *view = nullptr;
};

void TestVideoView::initTestCase()
{
    // The type has to be registered before show() loads QML that imports it.
    qmlRegisterType<CVideoView>("Tessarin.Video", 1, 0, "VideoView");
    // The file is closed, and so fully written, when this local object goes out of scope.
    QFile qml(dir.filePath("view.qml"));
    QVERIFY(qml.open(QIODevice::WriteOnly));
    qml.write("import QtQuick 2.12\nimport Tessarin.Video 1.0\n"
              "Rectangle { color: '#ff00ff'; VideoView { objectName: 'view'; anchors.fill: parent } }\n");
}

void TestVideoView::init()
{
    hub = new CLightHub;
    collector = new CVideoCollector(hub);
}

// Takes things down in the reverse order of their making: the widget with its view, then the
// collector that lists the view, then the hub.
void TestVideoView::cleanup()
{
    delete widget;
    widget = nullptr;
    view = nullptr;
    delete collector;
    collector = nullptr;
    RpcTest::releaseHub(hub);
    hub = nullptr;
}

void TestVideoView::show(int width, int height)
{
    widget = new QQuickWidget;
    // The root item takes the widget's size and the view fills it, so the frame is stretched over
    // the whole widget and a grab of a w x h widget can be read in item coordinates.
    widget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    widget->setSource(QUrl::fromLocalFile(dir.filePath("view.qml")));
    QVERIFY2(widget->status() == QQuickWidget::Ready, qPrintable(widget->errors().value(0).toString()));
    widget->resize(width, height);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    view = widget->rootObject()->findChild<CVideoView *>("view");
    QVERIFY(view);
    // The view has registered itself with the collector, and views of earlier cases are gone from
    // the list.
    QCOMPARE(collector->views(), QList<CVideoView *> { view });
}

// Also saves the picture under the given name; a name used twice would overwrite the earlier
// image.
QImage TestVideoView::grab(const QString &name)
{
    // The widget polishes and renders what the view holds now.
    QCoreApplication::processEvents();
    QImage image = widget->grabFramebuffer();
    image.save(TestSupport::outputDir("video") + "/" + name + ".png");
    return image;
}

void TestVideoView::coloursFollowTheMatrix_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("v");
    QTest::newRow("grey 0.5") << 128 << 128 << 128;
    // By expected(), y 120, u 100, v 200 becomes red 203, green 89, blue 64.
    QTest::newRow("reddish") << 120 << 100 << 200;
    QTest::newRow("bluish") << 90 << 190 << 110;
    QTest::newRow("dark green") << 60 << 90 << 80;
}

void TestVideoView::coloursFollowTheMatrix()
{
    QFETCH(int, y);
    QFETCH(int, u);
    QFETCH(int, v);
    show(160, 120);
    feed(flatFrame(64, 48, y, u, v), 64, 48);
    const QImage image = grab(QString("colour-%1-%2-%3").arg(y).arg(u).arg(v));
    const QColor colour = expected(y, u, v);
    // Two points near opposite corners and the centre, as a flat frame must colour the whole item
    // alike.
    for (const QPoint &point : { QPoint(5, 5), QPoint(80, 60), QPoint(150, 110) }) {
        const QRgb pixel = image.pixel(point);
        QVERIFY2(near(pixel, colour), qPrintable(describe(pixel, colour)));
    }
    // A fixed value that does not come from expected(), so a mistake in the formula there cannot
    // hide behind itself.
    if (y == 128 && u == 128 && v == 128)
        QVERIFY(near(image.pixel(80, 60), QColor(128, 128, 128)));
}

void TestVideoView::oddChromaWidthIsNotSheared()
{
    // 426 x 240: chroma rows of 213 bytes. U is high left of chroma column 53
    // and low right of it, so a sheared upload would bend the edge row by row.
    const int w = 426, h = 240;
    // Widget and frame have the same size, so the U edge at chroma column 53 appears at image
    // column 106.
    show(w, h);
    feed(frameOf(w, h, [](int, int) { return 128; }, [](int col, int) { return col < 53 ? 200 : 60; },
             [](int, int) { return 128; }),
        w, h);
    const QImage image = grab("chroma-426x240");
    const QColor left = expected(128, 200, 128), right = expected(128, 60, 128);
    // 213 is no multiple of 4. Under OpenGL's default unpack alignment each row would be read as
    // 216 bytes, moving the edge by three chroma columns, or six pixels, per chroma row. The
    // probes stay at least 16 pixels from the edge, clear of any smoothing there.
    for (int row : { 2, 60, 120, 180, 237 }) {
        for (int col : { 20, 90 }) {
            QVERIFY2(near(image.pixel(col, row), left), qPrintable(QString("row %1 col %2: ").arg(row).arg(col)
                + describe(image.pixel(col, row), left)));
        }
        for (int col : { 130, 300, 420 }) {
            QVERIFY2(near(image.pixel(col, row), right), qPrintable(QString("row %1 col %2: ").arg(row).arg(col)
                + describe(image.pixel(col, row), right)));
        }
    }
}

void TestVideoView::oddPictureSizesKeepTheirChroma_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("321 x 241") << 321 << 241;
    QTest::newRow("641 x 361") << 641 << 361;
}

void TestVideoView::oddPictureSizesKeepTheirChroma()
{
    // Chroma planes of (w + 1) / 2 x (h + 1) / 2: U splits at a third of the
    // chroma width, V at a third of the chroma height. Rows read a byte too
    // short drift the U edge to the left row by row, and V read from the
    // wrong offset brings U's values or the next rows into it.
    QFETCH(int, w);
    QFETCH(int, h);
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;
    // For 321 x 241 the splits are 53 and 40, which puts the edges at image column 106 and row 80.
    const int uSplit = cw / 3, vSplit = ch / 3;
    show(w, h);
    feed(frameOf(w, h, [](int, int) { return 128; }, [uSplit](int col, int) { return col < uSplit ? 200 : 60; },
             [vSplit](int, int row) { return row < vSplit ? 70 : 190; }),
        w, h);
    const QImage image = grab(QString("chroma-%1x%2").arg(w).arg(h));
    // Pixel positions below hold only if the framebuffer has one pixel per widget unit.
    QCOMPARE(image.size(), QSize(w, h));
    // Pixels on both sides of both edges (luma column 2 x uSplit, row 2 x vSplit), top to bottom.
    for (int row : { 3, 2 * vSplit - 8, 2 * vSplit + 8, h / 2, h - 3 }) {
        // At 321 x 241, row 72 lies above the V edge and expects 70, while row 88 lies below it
        // and expects 190.
        const int v = row < 2 * vSplit ? 70 : 190;
        for (int col : { 4, 2 * uSplit - 8 }) {
            const QColor colour = expected(128, 200, v);
            QVERIFY2(near(image.pixel(col, row), colour), qPrintable(QString("row %1 col %2: ").arg(row).arg(col)
                + describe(image.pixel(col, row), colour)));
        }
        for (int col : { 2 * uSplit + 8, w / 2, w - 4 }) {
            const QColor colour = expected(128, 60, v);
            QVERIFY2(near(image.pixel(col, row), colour), qPrintable(QString("row %1 col %2: ").arg(row).arg(col)
                + describe(image.pixel(col, row), colour)));
        }
    }
}

void TestVideoView::newSizeIsDrawnAtOnce()
{
    show(200, 150);
    feed(flatFrame(640, 480, 200, 128, 128), 640, 480);
    QVERIFY(near(grab("size-before").pixel(100, 75), expected(200, 128, 128)));
    // The second frame is smaller and of another colour, so anything left from the first one would
    // show.
    feed(flatFrame(320, 240, 50, 180, 90), 320, 240);
    QCOMPARE(view->frameWidth(), 320);
    const QImage after = grab("size-after");
    // The outer points lie close to the corners, where a picture drawn at the old size would miss
    // or leave a rest.
    for (const QPoint &point : { QPoint(2, 2), QPoint(100, 75), QPoint(197, 147) })
        QVERIFY2(near(after.pixel(point), expected(50, 180, 90)), qPrintable(describe(after.pixel(point), expected(50, 180, 90))));
}

void TestVideoView::wholeFrameSqueezedIntoTheItem()
{
    // 640 x 480 in 200 x 100: the frame's halves (dark left, bright right) and
    // its top and bottom rows land in the item's halves and edges.
    show(200, 100);
    // Grey bands of eight rows at top and bottom enclose the dark and bright halves; a cropped or
    // letterboxed picture would lose a band or show magenta at the edge.
    feed(frameOf(640, 480, [](int col, int row) { return row < 8 || row >= 472 ? 128 : (col < 320 ? 30 : 220); },
             [](int, int) { return 128; }, [](int, int) { return 128; }),
        640, 480);
    const QImage image = grab("squeezed-640x480-in-200x100");
    QCOMPARE(image.size(), QSize(200, 100));
    QVERIFY(near(image.pixel(10, 50), expected(30, 128, 128)));
    // Pixel 97 samples around source column 312 and pixel 103 around 331, on either side of the
    // border at 320.
    QVERIFY(near(image.pixel(97, 50), expected(30, 128, 128)));
    QVERIFY(near(image.pixel(103, 50), expected(220, 128, 128)));
    QVERIFY(near(image.pixel(190, 50), expected(220, 128, 128)));
    // Row 8 of 480 is row 1.7 of 100: the grey top band is inside the item.
    QVERIFY(near(image.pixel(50, 0), expected(128, 128, 128), 12));
    // Bottom row 99 samples around source row 478, inside the band from 472. The wider tolerance
    // allows for blending of neighbouring rows when the picture is scaled down.
    QVERIFY(near(image.pixel(50, 99), expected(128, 128, 128), 12));
}

void TestVideoView::suspendedViewPaintsNothing()
{
    show(120, 90);
    feed(flatFrame(64, 48, 128, 128, 128), 64, 48);
    QVERIFY(near(grab("suspend-shown").pixel(60, 45), expected(128, 128, 128)));
    // resumeView without resetView changes nothing.
    view->resumeView();
    QVERIFY(!view->isSuspended());
    // Suspends through the collector, which passes it on to its views.
    collector->resetView();
    QVERIFY(view->isSuspended());
    // Asks for a repaint, so the magenta shows that the suspended view declines to paint and not
    // that an old picture was left standing.
    view->update();
    QVERIFY(near(grab("suspend-reset").pixel(60, 45), background));
    // A frame that arrives during suspension is kept but not drawn; after resumeView() this one
    // appears, not the grey one from before.
    feed(flatFrame(64, 48, 60, 90, 80), 64, 48);
    QVERIFY(near(grab("suspend-fed").pixel(60, 45), background));
    collector->resumeView();
    QVERIFY(near(grab("suspend-resumed").pixel(60, 45), expected(60, 90, 80)));
}

void TestVideoView::clearAndIgnoredFrames()
{
    show(120, 90);
    const auto frame = flatFrame(64, 48, 128, 128, 128);
    feed(frame, 64, 48);
    QVERIFY(near(grab("clear-shown").pixel(60, 45), expected(128, 128, 128)));
    // Width 0, height 0 or no data: the picture and its time stay.
    const QDateTime shown = view->lastFrame();
    // The clock moves on: a frame taken now would carry a later time.
    QTRY_VERIFY(QDateTime::currentDateTime() > shown);
    const auto other = flatFrame(64, 48, 20, 20, 20);
    // The calls use a darker frame of the same size, so accepting any of them would change the
    // pixel checked below.
    view->viewFrame(other.data(), 0, 48);
    view->viewFrame(other.data(), 64, 0);
    view->viewFrame(nullptr, 64, 48);
    QCOMPARE(view->lastFrame(), shown);
    QCOMPARE(view->frameWidth(), 64);
    QVERIFY(near(grab("clear-ignored").pixel(60, 45), expected(128, 128, 128)));
    // The copy is the view's own: the caller's buffer may change at once.
    QVERIFY(view->frameData() != frame.data());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(view->frameData()), int(frame.size())),
        QByteArray(reinterpret_cast<const char *>(frame.data()), int(frame.size())));

    // clear() stamps a new time as well; the clock must have moved on for the strict comparison to
    // hold.
    QTRY_VERIFY(QDateTime::currentDateTime() > shown);
    view->clear();
    QVERIFY(view->lastFrame() > shown);
    QVERIFY(!view->frameData());
    QVERIFY(near(grab("clear-cleared").pixel(60, 45), background));
}

// Setting the property to its present value is silent, and a new value signals once. A frame
// passed to viewFrame changes both sizes without a signal, so code that needs the size of the
// current frame cannot wait for these signals.
void TestVideoView::frameSizeProperties()
{
    show(120, 90);
    QSignalSpy widthChanges(view, &CVideoView::frameWidthChanged);
    QSignalSpy heightChanges(view, &CVideoView::frameHeightChanged);
    const int width = view->frameWidth();
    view->setProperty("frameWidth", width);
    QCOMPARE(widthChanges.count(), 0);
    view->setProperty("frameWidth", 77);
    QCOMPARE(widthChanges.count(), 1);
    // The width goes from 77 to 64 here while the signal count stays at 1.
    feed(flatFrame(64, 48, 128, 128, 128), 64, 48);
    QCOMPARE(view->property("frameWidth").toInt(), 64);
    QCOMPARE(view->property("frameHeight").toInt(), 48);
    QCOMPARE(widthChanges.count(), 1);
    QCOMPARE(heightChanges.count(), 0);
    QVERIFY(!QUuid(view->uid()).isNull());
}

void TestVideoView::movesToTheSecondScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs two screens (tests/run-xvfb.sh 2)");
    // As the main window moves a page: out of the document area of one screen
    // into the area of another, with the views suspended meanwhile.
    QWidget first, second;
    for (QWidget *area : { &first, &second }) {
        QScreen *screen = screens[area == &first ? 0 : 1];
        // Forces the native window into being; without it windowHandle() would be null on the next
        // line.
        area->winId();
        area->windowHandle()->setScreen(screen);
        // Screens share one coordinate system, so the position starts from the corner of the
        // chosen screen.
        area->setGeometry(QRect(screen->geometry().topLeft() + QPoint(20, 20), QSize(200, 160)));
    }
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first) && QTest::qWaitForWindowExposed(&second));
    show(160, 120);
    widget->setParent(&first);
    // setParent() hides a widget, so it must be shown again after each move.
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    feed(flatFrame(64, 48, 120, 100, 200), 64, 48);
    QVERIFY(near(grab("screen-first").pixel(80, 60), expected(120, 100, 200)));
    QCOMPARE(widget->window()->windowHandle()->screen(), screens[0]);

    // Views are suspended before the widget changes windows and resumed only when the new one is
    // exposed.
    collector->resetView();
    widget->setParent(&second);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    collector->resumeView();
    QCOMPARE(widget->window()->windowHandle()->screen(), screens[1]);
    // No frame was fed since the move, so the picture must come from the copy the view kept.
    const QImage image = grab("screen-second");
    QVERIFY2(near(image.pixel(80, 60), expected(120, 100, 200)), qPrintable(describe(image.pixel(80, 60), expected(120, 100, 200))));
    // Taken out of its parent, the widget is left for cleanup() to delete and not destroyed along
    // with the local window.
    widget->setParent(nullptr);
}

void TestVideoView::liveStreamFromThePeer()
{
    RpcTest::requireTestCertificates();
    CTestPeer *peer = RpcTest::startPeer(this);
    QVERIFY(peer);
    CPeerVideo::Channel channel;
    // The pictures of this clip carry their index, which ClipImage::read() gets back from a grab.
    SClipSpec::fromVariant(QStringLiteral("h264-baseline"), &channel.clip);
    channel.sound = false;
    peer->video().setChannel(3, channel);
    RpcTest::addServer(hub->rpcController(), 1, *peer);
    show(640, 480);
    // The player keeps a plain pointer to the view, so the stream must be stopped before either
    // goes away.
    ViewingPlayer player(view);
    collector->start(&player, CVideoPointer::createRealtime(1, 3, 640));
    // The first grab waits until three pictures have come through.
    QTRY_VERIFY_WITH_TIMEOUT(player.indices.size() >= 3, 20000);
    QCOMPARE(player.size, QSize(640, 480));
    QVector<int> read;
    for (int i = 0; i < 12; ++i) {
        // Each grab after the player had one more picture.
        const int had = player.indices.size();
        QTRY_VERIFY_WITH_TIMEOUT(player.indices.size() > had, 20000);
        // Grabs directly instead of through grab(), which would process events and could let
        // further pictures in.
        const QImage image = widget->grabFramebuffer();
        read.append(ClipImage::read(image));
        if (i == 0)
            image.save(TestSupport::outputDir("video") + "/live-vga.png");
    }
    collector->stop(&player);
    QString text;
    for (int index : read)
        text += QString::number(index) + ' ';
    // -1 stands for a grab without a readable index, so every one of the twelve must show an
    // intact picture.
    QVERIFY2(!read.contains(-1), qPrintable(text));
    // Neighbouring grabs may show the same index but must not go back; the check after the loop
    // rules out a picture that stands still.
    for (int i = 1; i < read.size(); ++i)
        QVERIFY2(read[i] >= read[i - 1], qPrintable(text));
    QVERIFY2(read.last() > read.first(), qPrintable(text));
    // The view and the collector go while the peer still exists. With the pointers set to null,
    // cleanup() has only the hub left to release.
    delete widget;
    widget = nullptr;
    view = nullptr;
    delete collector;
    collector = nullptr;
    delete peer;
}

QTEST_MAIN(TestVideoView)
#include "tst_videoview.moc"
