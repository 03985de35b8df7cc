#include "cmessagewidget.h"
#include "fadetrace.h"
#include "testsupport.h"

#include <QDateTime>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

const QColor textGrey(100, 100, 100);

// Rows (of the whole pop-up) holding pixels close to the text's grey, found
// left of x = 240 so that the close cross does not count.
QVector<int> greyRows(const QImage &image, int fromX = 30)
{
    return TestSupport::inkRows(image.copy(fromX, 0, 240 - fromX, image.height()), textGrey, 25);
}

} // namespace

class TestMessageWidget : public QObject
{
    Q_OBJECT
private slots:
    void coloursByType_data();
    void coloursByType();
    void windowKind();
    void textWrapsAndIsCutAtTheBottom();
    void titleElidedAtFullHeight_data();
    void titleElidedAtFullHeight();
    void closeCrossRemovesAtOnce();
    void fadeTakes39Steps();
    void deactivatedOnlyOnce();
    void untouchedLife();
};

void TestMessageWidget::coloursByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("bottom");
    QTest::addColumn<QColor>("border");
    QTest::newRow("notification") << 0 << QColor(225, 230, 235) << QColor(195, 195, 205);
    QTest::newRow("warning") << 1 << QColor(250, 225, 215) << QColor(240, 140, 100);
    QTest::newRow("error") << 2 << QColor(250, 215, 210) << QColor(215, 120, 110);
    QTest::newRow("unknown 7 looks like a notification") << 7 << QColor(225, 230, 235) << QColor(195, 195, 205);
    QTest::newRow("unknown -1 looks like a notification") << -1 << QColor(225, 230, 235) << QColor(195, 195, 205);
}

void TestMessageWidget::coloursByType()
{
    QFETCH(int, type);
    QFETCH(QColor, bottom);
    QFETCH(QColor, border);

    const CMessageWidget::Colours colours = CMessageWidget::colours(type);
    QCOMPARE(colours.top, QColor(250, 250, 250));
    QCOMPARE(colours.bottom, bottom);
    QCOMPARE(colours.border, border);

    auto *popup = new CMessageWidget(nullptr, CMessageWidget::Type(type), "Server 1: Error", "Connection refused");
    popup->show();
    const QImage image = TestSupport::grab(popup, "shell", QString("message-type-%1").arg(type)).convertToFormat(QImage::Format_ARGB32);

    // The dot: a 10-pixel circle in the border colour left of the title.
    // The content box starts at 10 + its 1px border; the header at +6, the dot at +4 more.
    const QImage dotArea = image.copy(18, 18, 16, 18);
    QVERIFY2(TestSupport::colourShare(dotArea, border, 6) > 0.15,
             qPrintable(QString::number(TestSupport::colourShare(dotArea, border, 6))));
    // The border along the box's left edge.
    QVERIFY(TestSupport::colourShare(image.copy(10, 40, 1, 30), border, 10) > 0.8);
    // Gradient: near white at the top, the bottom colour at the bottom.
    QVERIFY(TestSupport::colourShare(image.copy(40, 13, 150, 2), QColor(250, 250, 250), 6) > 0.8);
    QVERIFY2(TestSupport::colourShare(image.copy(40, 85, 150, 2), bottom, 6) > 0.8,
             qPrintable(QString::number(TestSupport::colourShare(image.copy(40, 85, 150, 2), bottom, 6))));
    // Title and text present.
    QVERIFY(greyRows(image).size() > 10);
    // The 10-pixel margin stays clear apart from the soft shadow.
    QVERIFY(image.pixelColor(2, 50).alpha() < 60);

    popup->deactivate();
}

void TestMessageWidget::windowKind()
{
    auto *popup = new CMessageWidget(nullptr, CMessageWidget::Warning, "Title", "Text");
    QCOMPARE(popup->size(), QSize(270, 100));
    QCOMPARE(popup->windowType(), Qt::ToolTip);
    QVERIFY(popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(popup->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(popup->windowOpacity(), 1.0);

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(popup->id() <= now && popup->id() > now - 5000);
    popup->deactivate();
}

void TestMessageWidget::textWrapsAndIsCutAtTheBottom()
{
    auto *shortOne = new CMessageWidget(nullptr, CMessageWidget::Notification, "Notification", "Door opened");
    shortOne->show();
    const QImage shortImage = TestSupport::grab(shortOne, "shell", "message-short");
    // Title line and one text line.
    QCOMPARE(TestSupport::bands(greyRows(shortImage)), 2);

    QString longText;
    for (int i = 1; i <= 40; ++i)
        longText += QString("word%1 ").arg(i);
    auto *longOne = new CMessageWidget(nullptr, CMessageWidget::Error, "Error", longText.trimmed());
    longOne->show();
    const QImage longImage = TestSupport::grab(longOne, "shell", "message-long");
    const QVector<int> rows = greyRows(longImage);

    // The text wraps onto several lines that start at the top, under the title
    // (as high as its font), and run down to the bottom of the box, where the
    // rest is cut off.
    QVERIFY2(TestSupport::bands(rows) >= 3, qPrintable(QString::number(TestSupport::bands(rows))));
    QCOMPARE(TestSupport::bands(greyRows(longImage.copy(0, 0, 270, 40))), TestSupport::bands(greyRows(shortImage.copy(0, 0, 270, 40))));
    QVERIFY2(rows.last() >= 75 && rows.last() < 90, qPrintable(QString::number(rows.last())));
    // Wrapped inside the box: nothing reaches into the right margin.
    const QImage argb = longImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 40; y < 90; ++y)
        for (int x = 254; x < 270; ++x)
            QVERIFY(qAbs(argb.pixelColor(x, y).red() - 100) > 25 || argb.pixelColor(x, y).alpha() < 100);

    shortOne->deactivate();
    longOne->deactivate();
}

void TestMessageWidget::titleElidedAtFullHeight_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("elided");
    QTest::newRow("fits") << "Server: Ошибка" << false;
    QTest::newRow("server name and type") << "Demo server of the north gate: Предупреждение" << true;
}

// A title too long for the header ends in "…", and the title line is as high
// as its font, so that descenders ("g", "р", "у") are not cut.
void TestMessageWidget::titleElidedAtFullHeight()
{
    QFETCH(QString, title);
    QFETCH(bool, elided);
    auto *popup = new CMessageWidget(nullptr, CMessageWidget::Warning, title, "Text");
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    auto *label = popup->findChild<QLabel *>("lTitle");
    QVERIFY(label);
    QFont bold = label->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QCOMPARE(label->text().endsWith(QChar(0x2026)), elided);
    QCOMPARE(label->text() == title, !elided);
    if (elided)
        QVERIFY(title.startsWith(label->text().chopped(1)));
    QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
        qPrintable(QString("%1 > %2").arg(metrics.horizontalAdvance(label->text())).arg(label->width())));
    QVERIFY2(label->height() >= metrics.height(), qPrintable(QString("%1 < %2").arg(label->height()).arg(metrics.height())));
    // Nothing of the title is drawn over the close cross.
    const QRect cross = popup->findChild<QToolButton *>("bClose")->geometry();
    QVERIFY(label->geometry().right() < cross.left());
    TestSupport::grab(popup, "shell", elided ? "message-title-elided" : "message-title");
    popup->deactivate();
}

void TestMessageWidget::closeCrossRemovesAtOnce()
{
    QPointer<CMessageWidget> popup = new CMessageWidget(nullptr, CMessageWidget::Error, "Error", "Text");
    popup->show();
    QSignalSpy spy(popup.data(), &CMessageWidget::deactivated);

    // The grey cross is painted at the header's right end: box at 10, its
    // margin 6, the header's right margin 4, 14 pixels wide.
    const QImage image = TestSupport::grab(popup, "shell", "message-cross").convertToFormat(QImage::Format_ARGB32);
    const double crossInk = TestSupport::colourShare(image.copy(238, 16, 14, 14), QColor(140, 140, 140), 30);
    QVERIFY2(crossInk > 0.04, qPrintable(QString::number(crossInk)));

    auto *cross = popup->findChild<QToolButton *>();
    QVERIFY(cross);
    QCOMPARE(cross->size(), QSize(14, 14));
    QTest::mouseClick(cross, Qt::LeftButton);

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toLongLong(), popup->id());
    QVERIFY(!popup->isVisible());
    QCOMPARE(popup->windowOpacity(), 0.0);
    QTRY_VERIFY(popup.isNull());
}

void TestMessageWidget::fadeTakes39Steps()
{
    QPointer<CMessageWidget> popup = new CMessageWidget(nullptr, CMessageWidget::Warning, "Warning", "Text");
    popup->show();
    QSignalSpy spy(popup.data(), &CMessageWidget::deactivated);

    // Steps run by hand, without the event loop, so that only these count.
    for (int step = 1; step <= 38; ++step)
        popup->onTimout();
    QVERIFY(popup->isVisible());
    QVERIFY(popup->windowOpacity() > 0 && popup->windowOpacity() < 0.03);
    QCOMPARE(spy.count(), 0);

    popup->onTimout();
    QVERIFY(!popup->isVisible());
    QCOMPARE(spy.count(), 1);
    QTRY_VERIFY(popup.isNull());
}

void TestMessageWidget::deactivatedOnlyOnce()
{
    QPointer<CMessageWidget> popup = new CMessageWidget(nullptr, CMessageWidget::Error, "Error", "Text");
    popup->show();
    QSignalSpy spy(popup.data(), &CMessageWidget::deactivated);
    // A fade step already scheduled, then the creator and the cross both close it.
    popup->onTimout();
    popup->deactivate();
    popup->deactivate();
    popup->onTimout();
    QCOMPARE(spy.count(), 1);
    QTRY_VERIFY(popup.isNull());
}

void TestMessageWidget::untouchedLife()
{
    QElapsedTimer created;
    created.start();
    QPointer<CMessageWidget> popup = new CMessageWidget(nullptr, CMessageWidget::Notification, "Notification", "Text");
    popup->show();
    QSignalSpy spy(popup.data(), &CMessageWidget::deactivated);

    OpacityTrace trace;
    traceUntilHidden(popup, created, 11000, trace);
    if (QTest::currentTestFailed())
        return;

    // Fully visible for 6 seconds, then about 2 seconds of fading.
    int held = 0;
    for (const auto &sample : trace.samples) {
        if (sample.first < 5900) {
            QCOMPARE(sample.second, 1.0);
            ++held;
        }
    }
    QVERIFY(held > 100);
    QVERIFY2(trace.hiddenAt >= 7500 && trace.hiddenAt <= 10000, qPrintable(QString::number(trace.hiddenAt)));
    QTRY_COMPARE(spy.count(), 1);
    QTRY_VERIFY(popup.isNull());
}

int runMessageWidgetTests(int argc, char **argv)
{
    TestMessageWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messagewidget.moc"
