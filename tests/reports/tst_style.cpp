// The fixed report style and its text measuring.
#include "creportstyle.h"

#include <QFontMetrics>
#include <QtTest>

// Pins the fixed colours, sizes and fonts of gStyle, then checks that its text measuring wraps at
// the width of the given cell and that width, height and rectangle agree.
class TestReportStyle : public QObject
{
    Q_OBJECT
private slots:
    void fixedValues();
    void wrappedTextIsMeasuredInTheCell();
};

void TestReportStyle::fixedValues()
{
    QCOMPARE(gStyle->cellTextColor(), QColor(0, 0, 0));
    // White with alpha 0 is fully transparent. QColor compares alpha too, so opaque white would
    // fail here.
    QCOMPARE(gStyle->cellBackgroundColor(), QColor(255, 255, 255, 0));
    QCOMPARE(gStyle->headerBackgroundColor(), QColor(245, 245, 245));
    QCOMPARE(gStyle->textColor(), QColor(20, 20, 20));
    QCOMPARE(gStyle->borderColor(), QColor(220, 220, 220));
    QCOMPARE(gStyle->borderStyle(), Qt::SolidLine);
    QCOMPARE(gStyle->cellMargin(), 3);
    QCOMPARE(gStyle->cellHeight(), 23);
    QCOMPARE(gStyle->groupIndent(), 23);
    // pixelSize() gives -1 for a font sized in points, so these checks also demand sizes set in
    // pixels.
    QCOMPARE(gStyle->captionFont().pixelSize(), 18);
    QVERIFY(gStyle->captionFont().bold());
    QCOMPARE(gStyle->headerFont().pixelSize(), 13);
    QVERIFY(gStyle->headerFont().bold());
    QCOMPARE(gStyle->textFont().pixelSize(), 11);
    QVERIFY(!gStyle->textFont().bold());
}

void TestReportStyle::wrappedTextIsMeasuredInTheCell()
{
    const QFont font = gStyle->textFont();
    // Both cells are equally high, so only their width can change the results.
    const QRect wide(0, 0, 2000, 1000);
    const QRect narrow(0, 0, 60, 1000);
    const QString text = QStringLiteral("Door cracked at the main entrance");
    const int lineHeight = QFontMetrics(font).height();

    // One line in a wide cell; several, none wider than the cell, in a narrow one.
    QVERIFY(gStyle->textHeight(text, wide, font) <= lineHeight + 1);
    QVERIFY(gStyle->textHeight(text, narrow, font) >= 3 * lineHeight);
    QVERIFY(gStyle->textWidth(text, narrow, font) <= narrow.width());
    // Shows that the text really is wider than 60 when it has room, so the limit above comes from
    // wrapping.
    QVERIFY(gStyle->textWidth(text, wide, font) > narrow.width());

    const QRectF rect = gStyle->textRect(text, narrow, font);
    // The measured sizes are integers, and QCOMPARE needs the same type on both sides.
    QCOMPARE(rect.width(), double(gStyle->textWidth(text, narrow, font)));
    QCOMPARE(rect.height(), double(gStyle->textHeight(text, narrow, font)));
    QCOMPARE(gStyle->textWidth(QString(), wide, font), 0);
}

int runStyleTests(int argc, char **argv)
{
    TestReportStyle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_style.moc"
