/*
 * Paints a scan view into pictures without a window and checks both the pixels and the signals.
 * The tests set a size, give the view a type, a source or a file, and let painted() call its
 * paint() directly. Placeholders are told apart by comparing whole pictures, scans by their
 * colours at chosen points. The pictures kept in the output folder are for looking at; no test
 * reads them back.
 */
#include "tst_scanview.h"

#include "cscanview.h"
#include "peripheralstest.h"
#include "qmlkitresources.h"
#include "testsupport.h"

#include <QPainter>
#include <QtTest>

using namespace PeripheralsTest;

namespace {

// The view needs a size before this, since an empty size gives a null image with nothing to paint
// on. The transparent ground is what lets inked() tell drawn pixels from untouched ones.
QImage painted(CScanView &view)
{
    QImage image(view.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view.paint(&painter);
    return image;
}

// Counts pixels with any opacity at all. A 120 x 160 view has 19200 of them, so the 500 asked for
// in placeholders() is under three percent.
int inked(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

} // namespace

void TestScanView::initTestCase()
{
    initQmlKitResources();
}

void TestScanView::placeholders()
{
    CScanView view;
    view.setSize(QSizeF(120, 160));
    QCOMPARE(view.type(), 1);
    const QImage document = painted(view);
    QSignalSpy typeChanged(&view, &CScanView::typeChanged);
    view.setType(2);
    QCOMPARE(typeChanged.count(), 1);
    const QImage licence = painted(view);
    view.setType(3); // refused: the licence stays
    QCOMPARE(typeChanged.count(), 1);
    QCOMPARE(view.type(), 2);
    const QImage still = painted(view);
    document.save(TestSupport::outputDir("peripherals") + "/scan-placeholder-document.png");
    licence.save(TestSupport::outputDir("peripherals") + "/scan-placeholder-licence.png");
    QVERIFY(inked(document) > 500);
    QVERIFY(inked(licence) > 500);
    QVERIFY(document != licence);
    QCOMPARE(still, licence);
}

void TestScanView::scanShowsItsTopPart()
{
    // 1000 x 2000: red down to row 1359, a green band 1360-1379, red again,
    // blue from row 1390. Scaled to 500 wide the top 695 rows are source rows
    // 0-1389: the band lands at 680-689 and no blue is shown.
    QImage scan(1000, 2000, QImage::Format_RGB32);
    scan.fill(qRgb(220, 0, 0));
    for (int y = 1360; y < 1380; ++y)
        for (int x = 0; x < 1000; ++x)
            scan.setPixel(x, y, qRgb(0, 220, 0));
    for (int y = 1390; y < 2000; ++y)
        for (int x = 0; x < 1000; ++x)
            scan.setPixel(x, y, qRgb(0, 0, 220));
    CScanView view;
    view.setSize(QSizeF(500, 695));
    QSignalSpy sourceChanged(&view, &CScanView::sourceChanged);
    QSignalSpy changed(&view, &CScanView::changed);
    const QString hex = QString::fromLatin1(jpeg(scan).toHex());
    view.setSource(hex);
    QCOMPARE(view.source(), hex);
    QCOMPARE(sourceChanged.count(), 1);
    QCOMPARE(changed.count(), 1);
    const QImage image = painted(view);
    image.save(TestSupport::outputDir("peripherals") + "/scan-top-part.png");
    QVERIFY(TestSupport::closeTo(image.pixel(250, 100), QColor(220, 0, 0), 30));
    QVERIFY(TestSupport::closeTo(image.pixel(250, 685), QColor(0, 220, 0), 30));
    // Row 693 comes from source rows 1386 and 1387, close above the blue that starts at 1390. JPEG
    // blocks can mix a little of it in, hence the wider tolerance.
    QVERIFY(TestSupport::closeTo(image.pixel(250, 693), QColor(220, 0, 0), 40));
    QCOMPARE(TestSupport::colourShare(image, QColor(0, 0, 220), 60), 0.0);
}

void TestScanView::shortSourcesAreIgnored()
{
    CScanView view;
    view.setSize(QSizeF(50, 70));
    QSignalSpy sourceChanged(&view, &CScanView::sourceChanged);
    view.setSource(QString(198, QLatin1Char('a'))); // 99 bytes
    QCOMPARE(sourceChanged.count(), 0);
    QVERIFY(view.source().isEmpty());
    // Only the "e" is a hexadecimal digit here, so the text stays far below 100 bytes.
    view.setSource(QStringLiteral("zz-no-hex"));
    QCOMPARE(sourceChanged.count(), 0);
    // 100 bytes that are no picture: taken, nothing drawn.
    view.setSource(QString(200, QLatin1Char('b')));
    QCOMPARE(sourceChanged.count(), 1);
    // Not even the placeholder is drawn once a source has been taken.
    QCOMPARE(inked(painted(view)), 0);
}

void TestScanView::setImageAndClear()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("scan.png");
    // The size equals that of the view and PNG keeps colours exactly, so a tolerance of 5 is
    // enough below.
    QImage scan(100, 139, QImage::Format_RGB32);
    scan.fill(qRgb(0, 0, 200));
    QVERIFY(scan.save(path));
    CScanView view;
    view.setSize(QSizeF(100, 139));
    QSignalSpy sourceChanged(&view, &CScanView::sourceChanged);
    QSignalSpy changed(&view, &CScanView::changed);
    view.setImage(path);
    // The file is shown, but the source does not hold its bytes: it reads as 100 characters of
    // code 0xFF, and neither signal is sent.
    QCOMPARE(view.source(), QString(100, QChar(0xFF)));
    QCOMPARE(sourceChanged.count(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(TestSupport::colourShare(painted(view), QColor(0, 0, 200), 5) > 0.95);
    view.clear();
    QVERIFY(view.source().isEmpty());
    QCOMPARE(sourceChanged.count(), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(TestSupport::colourShare(painted(view), QColor(0, 0, 200), 5) < 0.01); // the placeholder again
}
