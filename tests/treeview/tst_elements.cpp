/*
 * Checks the small painted items at three depths. Helper functions that return images or outlines
 * are called directly and compared point by point; painted items are drawn into an image without a
 * window; icons and reference points are also shown in a real window and judged by grabbed pixels
 * or simulated mouse events. The pictures come from compiled-in resources, which are set up once
 * before the first test. Signal spies record which setter calls count as a change and which are
 * ignored.
 */
#include "celementsicon.h"
#include "celementsline.h"
#include "celementsreferencepoint.h"
#include "cpixmap.h"
#include "croundedpixmap.h"
#include "testsupport.h"
#include "treeresources.h"

#include <QBuffer>
#include <QPainter>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

// The small painted items: icon, line, reference point, rounded photo, pixmap holder.
class TestElements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void tintMakesEveryVisiblePixelSolid();
    void invalidColourKeepsOwnColours();
    void iconTextureShownInWindow();
    void iconWithoutPictureStaysAsItWas();
    void iconSizedAfterSourceGetsItsWidth();

    void linePainting_data();
    void linePainting();

    void referencePointOutline_data();
    void referencePointOutline();
    void squareAndWideOutlines();
    void referencePointNodes();
    void referencePointDrawnByOpenGl();
    void referencePointDrag();

    void roundedPixmapStockPicture_data();
    void roundedPixmapStockPicture();
    void roundedPixmapCutsMiddleSquare();
    void roundedPixmapKeepsPictureOnBadPath();

    void pixmapData();
};

namespace {
const QColor green("#6bc57f");

// Calls paint() directly, with no window or scene graph. The image starts transparent and has the
// item's size, so a pixel with alpha 0 is one the item left untouched.
QImage paintItem(QQuickPaintedItem &item, QSize size)
{
    item.setSize(size);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

// Encodes the image in the given file format and writes the bytes as hexadecimal, the form in
// which setPixmapData() takes a photo.
QString hexOf(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return QString::fromLatin1(bytes.toHex());
}

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}
} // namespace

void TestElements::initTestCase()
{
    // Has to come before the tests, which read their pictures from ":/Images" paths.
    initTreeResources();
}

// Compares the tint with the file pixel by pixel: alpha 0 must stay 0, and any other alpha must
// become the full colour. An edge pixel with alpha 40, for example, has to come out with alpha
// 255.
void TestElements::tintMakesEveryVisiblePixelSolid()
{
    const QString svg = ":/Images/Icons/White/Districts_4.svg";
    const QImage own = QImage(svg).scaledToWidth(220, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    // At 220 px the pixels no longer match the file's one to one, so this image is checked only
    // for its width and its share of green.
    const QImage tinted = tintedIconImage(svg, green, 220, 1.0).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(tinted.width(), 220);
    int edges = 0;
    int inside = 0;
    // Sample the unscaled tint: every pixel not fully transparent in the file becomes the colour.
    const QImage raw = tintedIconImage(svg, green, QImage(svg).width(), 1.0).convertToFormat(QImage::Format_ARGB32);
    const QImage source = QImage(svg).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const int alpha = qAlpha(source.pixel(x, y));
            if (alpha == 0) {
                QCOMPARE(qAlpha(raw.pixel(x, y)), 0);
                continue;
            }
            if (alpha < 255)
                ++edges;
            ++inside;
            // The alpha is part of this comparison, so a green pixel that is still half
            // transparent fails.
            QCOMPARE(QColor::fromRgba(raw.pixel(x, y)), green);
        }
    // If the picture failed to load, the loops would not run at all; these two counts keep the
    // test from passing on nothing.
    QVERIFY(inside > 100);
    QVERIFY2(edges > 0, "the circle has antialiased edges that must turn solid");
    QVERIFY(TestSupport::colourShare(tinted, green, 2) > 0.5);
    QVERIFY(!own.isNull());
}

// An invalid colour means no tint: the result must equal the file scaled smoothly to the same
// width, pixel for pixel. A path that cannot be read gives a null image.
void TestElements::invalidColourKeepsOwnColours()
{
    const QImage own = tintedIconImage(":/Images/Icons/Green/Female.svg", QColor(), 24, 1.0);
    const QImage file = QImage(":/Images/Icons/Green/Female.svg").scaledToWidth(24, Qt::SmoothTransformation);
    QCOMPARE(own.convertToFormat(QImage::Format_ARGB32), file.convertToFormat(QImage::Format_ARGB32));
    QVERIFY(tintedIconImage(":/no/such.svg", green, 24, 1.0).isNull());
}

void TestElements::iconTextureShownInWindow()
{
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(60, 60);
    auto *icon = new CElementsIcon(window.contentItem());
    icon->setPosition(QPointF(10, 10));
    icon->setSize(QSizeF(22, 22));
    QSignalSpy colourSpy(icon, &CElementsIcon::colorChanged);
    QSignalSpy sourceSpy(icon, &CElementsIcon::sourceChanged);
    icon->setSource(":/Images/Icons/White/Districts_4.svg");
    icon->setSource(":/Images/Icons/White/Districts_4.svg");
    icon->setColor(green);
    icon->setColor(green);
    // The setters differ: a repeated source is ignored, while a repeated colour is announced
    // again, hence one signal against two.
    QCOMPARE(sourceSpy.count(), 1);
    QCOMPARE(colourSpy.count(), 2);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(icon->hasTexture());
    QCOMPARE(icon->textureRect(), QRect(0, 0, 22, 22));
    const QImage shot = TestSupport::grab(&window, "treeview", "icon-tinted");
    // The icon covers 10 to 32 in both directions, so (21, 21) is its middle and (45, 45) lies on
    // the window's background.
    QVERIFY(TestSupport::closeTo(shot.pixel(21, 21), green, 2));
    QVERIFY(TestSupport::closeTo(shot.pixel(45, 45), Qt::black, 0));
    icon->setSource(QString());
    QVERIFY(!icon->hasTexture());
    // The texture is dropped at once, but the window shows it only with a later frame, so the grab
    // is repeated until the green is gone.
    QTRY_VERIFY(!TestSupport::closeTo(TestSupport::grab(&window, "treeview", "icon-cleared").pixel(21, 21), green, 40));
}

void TestElements::iconWithoutPictureStaysAsItWas()
{
    QQuickWindow window;
    window.resize(60, 60);
    auto *icon = new CElementsIcon(window.contentItem());
    icon->setSize(QSizeF(22, 22));
    icon->setData(":/Images/Icons/White/Districts_1.svg", green);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(icon->hasTexture());
    // An unreadable path keeps the last texture and its rectangle, unlike the empty source in the
    // test above, which clears them.
    icon->setSource(":/no/such/picture.svg");
    QVERIFY(icon->hasTexture());
    QCOMPARE(icon->textureRect(), QRect(0, 0, 22, 22));
}

void TestElements::iconSizedAfterSourceGetsItsWidth()
{
    QQuickWindow window;
    window.resize(60, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *icon = new CElementsIcon(window.contentItem());
    icon->setSource(":/Images/Icons/White/Districts_1.svg");
    QVERIFY(icon->hasTexture());
    // The source came while the item had no size. Setting the size alone must bring the texture
    // rectangle to 40 x 40, with no second setSource().
    icon->setSize(QSizeF(40, 40));
    QCOMPARE(icon->textureRect(), QRect(0, 0, 40, 40));
}

void TestElements::linePainting_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("ink");
    // Pen width 3 at y 1 covers rows 0..2; width 2 at x 1 covers columns 0..1.
    QTest::newRow("100 x 3 horizontal") << QSize(100, 3) << QRect(0, 0, 100, 3);
    QTest::newRow("2 x 50 vertical") << QSize(2, 50) << QRect(0, 0, 2, 50);
}

void TestElements::linePainting()
{
    QFETCH(QSize, size);
    QFETCH(QRect, ink);
    QQuickItem root;
    CElementsLine line(&root);
    // Smoothing would spread the line into half-covered pixels; without it the ink ends on whole
    // pixels and can be compared exactly.
    line.setAntialiasing(false);
    QSignalSpy colourSpy(&line, &CElementsLine::colorChanged);
    line.setColor(Qt::red);
    line.setColor(Qt::red);
    // Here a repeated colour gives no second signal, unlike with the icon.
    QCOMPARE(colourSpy.count(), 1);
    const QImage image = paintItem(line, size);
    // Starts as a null rectangle; united with each pixel of alpha above 128, it grows into the
    // bounding box of the ink.
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                found |= QRect(x, y, 1, 1);
    QCOMPARE(found, ink);
}

void TestElements::referencePointOutline_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("step");
    // A square of side 2r: every arc point lies on one circle round the
    // centre and the joining points fall on arc points, so the outline is a
    // regular polygon of 360 / step corners, closed by its first point again
    // (the border is a line strip).
    QTest::newRow("10 x 10, radius 5: step 18") << QSizeF(10, 10) << 5 << 18;
    QTest::newRow("10 x 10, radius 20 clamps to 5") << QSizeF(10, 10) << 20 << 18;
    QTest::newRow("4 x 4, radius 2: step 45") << QSizeF(4, 4) << 2 << 45;
    QTest::newRow("6 x 6, radius 3: step 30") << QSizeF(6, 6) << 3 << 30;
}

// Checks the outline as a polygon: number of points, distance from the centre, then the angle of
// each point in order. With radius 5 and step 18 there are 360 / 18 = 20 corners and one closing
// point, 21 in all.
void TestElements::referencePointOutline()
{
    QFETCH(QSizeF, size);
    QFETCH(int, radius);
    QFETCH(int, step);
    // The leading :: is needed, because the test method of the same name hides the free function.
    const QVector<QPointF> outline = ::referencePointOutline(size.width(), size.height(), radius);
    const double r = size.width() / 2;
    const QPointF centre(r, r);
    QCOMPARE(outline.size(), 360 / step + 1);
    // The middle of the left side, at -180°, where the outline also starts.
    QCOMPARE(outline.last(), QPointF(0, r));
    for (int i = 0; i < outline.size() - 1; ++i) {
        const QPointF d = outline.at(i) - centre;
        QVERIFY(qAbs(qSqrt(d.x() * d.x() + d.y() * d.y()) - r) < 1e-9);
        // Angles from -180° on in steps; atan2 answers within (-180, 180].
        double expected = -180 + step * i;
        if (expected > 180)
            expected -= 360;
        double angle = qRadiansToDegrees(qAtan2(d.y(), d.x()));
        // The first point lies exactly left of the centre, where atan2 can answer 180 instead of
        // -180. Both are the same direction, so the angle is folded to the expected sign.
        if (qAbs(angle - 180) < 1e-6 && expected == -180)
            angle = -180;
        QVERIFY2(qAbs(angle - expected) < 1e-6, qPrintable(QString("point %1 at %2°").arg(i).arg(angle)));
    }
}

void TestElements::squareAndWideOutlines()
{
    // Radius 0 gives just the four corners, going round from the top left.
    QCOMPARE(::referencePointOutline(10, 10, 0), (QVector<QPointF>{ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }));
    // Rounded, but a wider point keeps straight edges between its arcs.
    const QVector<QPointF> wide = ::referencePointOutline(40, 10, 5);
    QVERIFY(wide.contains(QPointF(5, 0)));
    QVERIFY(wide.contains(QPointF(35, 0)));
    QVERIFY(wide.contains(QPointF(40, 5)));
    QVERIFY(wide.contains(QPointF(35, 10)));
    QVERIFY(wide.contains(QPointF(5, 10)));
}

// The fill must be the first child and the border the second, both made from the same outline
// points.
void TestElements::referencePointNodes()
{
    QSGNode root;
    const QVector<QPointF> outline = ::referencePointOutline(10, 10, 5);
    buildReferencePointNodes(&root, outline, Qt::red, Qt::blue);
    buildReferencePointNodes(&root, outline, Qt::red, Qt::blue); // rebuilt, not added twice
    QCOMPARE(root.childCount(), 2);
    const unsigned int modes[] = { QSGGeometry::DrawTriangleFan, QSGGeometry::DrawLineStrip };
    const QColor colours[] = { Qt::red, Qt::blue };
    for (int i = 0; i < 2; ++i) {
        // The type is checked first because the static_cast below relies on it.
        QCOMPARE(root.childAtIndex(i)->type(), QSGNode::GeometryNodeType);
        auto *node = static_cast<QSGGeometryNode *>(root.childAtIndex(i));
        QCOMPARE(node->geometry()->drawingMode(), modes[i]);
        QCOMPARE(node->geometry()->vertexCount(), outline.size());
        // Each vertex is two floats, x and y, which is what reading the data as Point2D requires.
        QCOMPARE(node->geometry()->sizeOfVertex(), int(2 * sizeof(float)));
        const QSGGeometry::Point2D *v = node->geometry()->vertexDataAsPoint2D();
        for (int k = 0; k < outline.size(); ++k) {
            QCOMPARE(v[k].x, float(outline.at(k).x()));
            QCOMPARE(v[k].y, float(outline.at(k).y()));
        }
        auto *material = dynamic_cast<QSGFlatColorMaterial *>(node->material());
        QVERIFY(material);
        QCOMPARE(material->color(), colours[i]);
        // With these flags the geometry and the material are freed together with the node, so
        // nothing else has to delete them.
        QVERIFY(node->flags() & QSGNode::OwnsMaterial);
        QVERIFY(node->flags() & QSGNode::OwnsGeometry);
    }
}

void TestElements::referencePointDrawnByOpenGl()
{
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(80, 80);
    // The software renderer ignores geometry nodes, so there would be no pixels to check.
    if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        QSKIP("geometry nodes are drawn by the OpenGL scene graph only");
    auto *point = new CElementsReferencePoint(window.contentItem());
    point->setPosition(QPointF(10, 10));
    point->setSize(QSizeF(40, 40));
    point->setColor(Qt::red);
    point->setRadius(20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QImage shot;
    // The assignment inside the condition keeps the last grab, so the checks below all look at the
    // same picture.
    QTRY_VERIFY((shot = TestSupport::grab(&window, "treeview", "reference-point")).width() == 80);
    // The middle of the 40 px item at (10, 10). The corner checked next, (12, 12), is about 25 px
    // from here and so outside the radius of 20.
    QVERIFY(TestSupport::closeTo(shot.pixel(30, 30), Qt::red, 0));
    // Round: a corner of the square stays background.
    QVERIFY(TestSupport::closeTo(shot.pixel(12, 12), Qt::black, 0));
    // Changing the radius of a shown item must redraw it: the same corner pixel turns from
    // background to red.
    point->setRadius(0);
    QTRY_VERIFY(TestSupport::closeTo(TestSupport::grab(&window, "treeview", "reference-square").pixel(12, 12), Qt::red, 0));
}

void TestElements::referencePointDrag()
{
    QQuickWindow window;
    window.resize(100, 100);
    auto *point = new CElementsReferencePoint(window.contentItem());
    QCOMPARE(point->size(), QSizeF(7, 7));
    point->setPosition(QPointF(20, 20));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy moved(point, &CElementsReferencePoint::moved);
    QSignalSpy pressed(point, &CElementsReferencePoint::pressedChanged);
    // The item covers 20 to 27, so the press lands 3 px inside it, and the moves are measured from
    // there.
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(23, 23));
    QVERIFY(point->isPressed());
    QCOMPARE(point->cursor().shape(), Qt::SizeAllCursor);
    // A move event without any distance must not be reported.
    QTest::mouseMove(&window, QPoint(23, 23));
    QCOMPARE(moved.count(), 0);
    QTest::mouseMove(&window, QPoint(26, 21));
    QCOMPARE(moved.count(), 1);
    // The signal carries the distance, not the position: from (23, 23) to (26, 21) is +3 and -2,
    // which takes the item from (20, 20) to (23, 18).
    QCOMPARE(moved.at(0).at(0).toDouble(), 3.0);
    QCOMPARE(moved.at(0).at(1).toDouble(), -2.0);
    QCOMPARE(point->position(), QPointF(23, 18));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(26, 21));
    QVERIFY(!point->isPressed());
    QCOMPARE(pressed.count(), 2);
    QCOMPARE(point->cursor().shape(), Qt::SizeAllCursor);
}

void TestElements::roundedPixmapStockPicture_data()
{
    QTest::addColumn<QString>("data");
    QTest::newRow("empty") << QString();
    QTest::newRow("not hexadecimal") << QStringLiteral("hello, not a photo");
    // Valid hexadecimal, so it passes the decoding and fails only when the bytes are read as an
    // image.
    QTest::newRow("hex of no image") << QStringLiteral("00112233445566778899");
}

// Rejected data must leave no trace: no signal, no stored string, and the stock picture is painted
// in place of a photo.
void TestElements::roundedPixmapStockPicture()
{
    QFETCH(QString, data);
    QQuickItem root;
    CRoundedPixmap photo(&root);
    QSignalSpy changed(&photo, &CRoundedPixmap::pixmapDataChanged);
    photo.setPixmapData(data);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!photo.hasPicture());
    QCOMPARE(photo.pixmapData(), QString());
    const QImage shown = paintItem(photo, QSize(60, 60));
    // The stock picture's grey ground inside, a white rim at the edge, clear corners.
    QVERIFY(TestSupport::closeTo(shown.pixel(30, 58), QColor("#9aa4aa"), 40)
        || TestSupport::closeTo(shown.pixel(30, 58), Qt::white, 10));
    QVERIFY(TestSupport::closeTo(shown.pixel(30, 3), QColor("#9aa4aa"), 4));
    // The circle touches the top edge in the middle, so (30, 0) is opaque while the corner outside
    // it stays clear.
    QCOMPARE(qAlpha(shown.pixel(1, 1)), 0);
    QCOMPARE(qAlpha(shown.pixel(30, 0)), 255);
}

void TestElements::roundedPixmapCutsMiddleSquare()
{
    // Columns: green up to 50, red in the middle square, blue from 150.
    QImage source(200, 100, QImage::Format_ARGB32);
    source.fill(Qt::red);
    // Each temporary painter ends with its own statement, so two are never active on the image at
    // once.
    QPainter(&source).fillRect(0, 0, 50, 100, Qt::green);
    QPainter(&source).fillRect(150, 0, 50, 100, Qt::blue);
    const QImage round = roundPicture(source);
    // The side comes from the shorter edge, 100, which leaves columns 50 to 149: exactly the red
    // ones.
    QCOMPARE(round.size(), QSize(100, 100));
    // Row 50 crosses the circle at its full width; the outermost 5 pixels on each side are left
    // out.
    for (int x = 5; x < 95; ++x)
        QVERIFY2(TestSupport::closeTo(round.pixel(x, 50), Qt::red, 0), qPrintable(QString::number(x)));
    QCOMPARE(qAlpha(round.pixel(2, 2)), 0);

    QQuickItem root;
    CRoundedPixmap photo(&root);
    QSignalSpy changed(&photo, &CRoundedPixmap::pixmapDataChanged);
    const QString hex = hexOf(source, "PNG");
    photo.setPixmapData(hex);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(photo.pixmapData(), hex);
    const QImage shown = paintItem(photo, QSize(50, 50));
    QVERIFY(TestSupport::closeTo(shown.pixel(25, 25), Qt::red, 0));
    // Close to the left edge. Had the whole width been squeezed into 50 px, x = 4 would come from
    // source column 16, which is green.
    QVERIFY(TestSupport::closeTo(shown.pixel(4, 25), Qt::red, 0));
    QVERIFY(TestSupport::colourShare(shown, Qt::green, 30) == 0);
    QVERIFY(TestSupport::colourShare(shown, Qt::blue, 30) == 0);
}

void TestElements::roundedPixmapKeepsPictureOnBadPath()
{
    const QString file = TestSupport::outputDir("treeview") + "/blue-photo.jpg";
    // JPEG does not keep colours exactly, hence the tolerance of 12 below.
    QVERIFY(filled(QSize(40, 40), Qt::blue).save(file, "JPG"));
    QQuickItem root;
    CRoundedPixmap photo(&root);
    QSignalSpy changed(&photo, &CRoundedPixmap::filePathChanged);
    photo.setFilePath(file);
    QCOMPARE(changed.count(), 1);
    // A path that cannot be loaded changes nothing: no signal, and both the old path and the old
    // picture stay.
    photo.setFilePath("/no/such/photo.jpg");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(photo.filePath(), file);
    QVERIFY(TestSupport::closeTo(paintItem(photo, QSize(40, 40)).pixel(20, 20), Qt::blue, 12));
    // Bad data does not bring back the stock picture once a photo is loaded.
    photo.setPixmapData("zz");
    QVERIFY(TestSupport::closeTo(paintItem(photo, QSize(40, 40)).pixel(20, 20), Qt::blue, 12));
}

// The data string is an image address built from the pixmap's pointer, so it names the object and
// not its content. It is only valid for the pixmap held at that moment.
void TestElements::pixmapData()
{
    CPixmap holder;
    QCOMPARE(holder.data(), QString());
    QSignalSpy changed(&holder, &CPixmap::dataChanged);
    holder.load("qrc:/Images/Icons/White/unknown_person.svg");
    QCOMPARE(changed.count(), 1);
    QVERIFY(holder.pixmap() && !holder.pixmap()->isNull());
    QCOMPARE(holder.data(), "image://pixmap/" + QString::number(quintptr(holder.pixmap())));
    // A failed load still counts as a change and leaves a null pixmap object, so the string is not
    // empty. Only clear() removes the object and empties the string.
    holder.load("/no/such/picture.png");
    QCOMPARE(changed.count(), 2);
    QVERIFY(holder.pixmap()->isNull());
    QVERIFY(!holder.data().isEmpty());
    holder.clear();
    QCOMPARE(changed.count(), 3);
    QCOMPARE(holder.data(), QString());
    QVERIFY(!holder.pixmap());
}

int runElementTests(int argc, char **argv)
{
    TestElements test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_elements.moc"
