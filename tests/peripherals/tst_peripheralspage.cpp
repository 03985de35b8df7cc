/*
 * Loads a QML page with a photo control and a scan in a shown window and judges it by the share of
 * pixels near the expected colours. The resources and QML types are registered first, because the
 * page cannot be loaded without them. The page is grabbed once with nothing set and again after
 * both controls were given JPEG pictures as hexadecimal text. Both grabs are repeated until the
 * colours appear or the time runs out, since drawing goes on in the event loop.
 */
#include "cimageview.h"
#include "cscanview.h"
#include "qmlkitresources.h"
#include "qmltype.h"
#include "sectionpageresources.h"
#include "testsupport.h"

#include <QBuffer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QtTest>

// The photo control and a scan on a page under Xvfb, grabbed as the
// operator sees them.
class TestPeripheralsPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void photoAndScanAreShown();
};

namespace {

// The buffer writes into `bytes`, so the hex is taken after save() has filled it. JPEG is lossy,
// which is why shareIn() compares with a tolerance of 40.
QString jpegHex(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return QString::fromLatin1(bytes.toHex());
}

QImage filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Share of the pixels inside `rect` near `colour`.
double shareIn(const QImage &image, const QRect &rect, const QColor &colour)
{
    return TestSupport::colourShare(image.copy(rect), colour, 40);
}

} // namespace

void TestPeripheralsPage::initTestCase()
{
    initQmlKitResources();
    initSectionPageResources();
    for (const QmlType &type : peripheralsQmlTypes())
        type.registerType(type.module, type.name);
}

void TestPeripheralsPage::photoAndScanAreShown()
{
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/peripheralstest/peripheralspage.qml")));
    // The message may be built on success too, when errors() is empty and first() would not be
    // allowed.
    QVERIFY2(view.status() == QQuickView::Ready, qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem *root = view.rootObject();
    auto *photo = root->findChild<QQuickItem *>("photo");
    auto *imageView = root->findChild<CImageView *>("imageView");
    auto *scan = root->findChild<CScanView *>("scan");
    QVERIFY(photo && imageView && scan);
    const QRect photoRect(30, 50, 230, 180);
    const QRect scanRect(300, 20, 200, 278);

    // Before anything is taken: the male avatar and the document placeholder, in grey.
    const QColor grey("#77848c");
    QImage empty;
    const auto placeholdersShown = [&] {
        empty = TestSupport::grab(&view, "peripherals", "page-empty");
        return TestSupport::colourShare(empty.copy(photoRect), grey, 60) > 0.01
            && TestSupport::colourShare(empty.copy(scanRect), grey, 60) > 0.01;
    };
    QTRY_VERIFY_WITH_TIMEOUT(placeholdersShown(), 15000);

    // A stored photo (green) and a scan (blue).
    QVERIFY(QMetaObject::invokeMethod(photo, "setSource", Q_ARG(QVariant, jpegHex(filled(QSize(480, 640), QColor(40, 170, 60))))));
    // 400 x 556 has the proportions of scanRect, 200 x 278, so the scan fills it at half size.
    scan->setSource(jpegHex(filled(QSize(400, 556), QColor(30, 60, 200))));
    QImage shown;
    const auto picturesShown = [&] {
        shown = TestSupport::grab(&view, "peripherals", "page-photo-and-scan");
        // Two pixels are cut from each side of the scan, leaving 196 x 274, so that a blended edge
        // does not lower the share.
        return shareIn(shown, photoRect, QColor(40, 170, 60)) > 0.8
            && shareIn(shown, scanRect.adjusted(2, 2, -2, -2), QColor(30, 60, 200)) > 0.9;
    };
    QTRY_VERIFY_WITH_TIMEOUT(picturesShown(), 15000);
    // The three buttons' panel stays over the photo.
    QVERIFY(root->findChild<QQuickItem *>("buttonPanel")->isVisible());
}

QTEST_MAIN(TestPeripheralsPage)
#include "tst_peripheralspage.moc"
