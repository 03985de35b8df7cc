/*
 * Tests the sort toggle, the editor button and the field marker by calling their pointer handlers
 * and paint() directly, with no window. Small subclasses open up the handlers, render() paints an
 * item into a transparent image, and inked() and the colour helpers of TestSupport read the
 * result. Renders given a name are also saved as PNG files in the output folder. The pixel
 * coordinates belong to the size passed to render(), so a test that changes the size needs new
 * ones.
 */
#include "tst_reporteditor.h"

#include "creporteditorbutton.h"
#include "creporteditorfieldmarker.h"
#include "creporteditorsortbutton.h"
#include "reporteditorpainting.h"
#include "testsupport.h"

#include <QFontMetrics>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// The controls with their pointer handlers reachable.
class PressableSortButton : public CReportEditorSortButton
{
public:
    // Calls the handler straight away, without event delivery, so the button needs no window and
    // the effect is there on return.
    void press()
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        mousePressEvent(&event);
    }
    void hover()
    {
        QHoverEvent event(QEvent::HoverEnter, QPointF(5, 5), QPointF());
        hoverEnterEvent(&event);
    }
};

// Makes the hover state reachable without a real pointer; once hover() was called, the next
// render() shows it.
class HoverableButton : public CReportEditorButton
{
public:
    void hover()
    {
        QHoverEvent event(QEvent::HoverEnter, QPointF(5, 5), QPointF());
        hoverEnterEvent(&event);
    }
};

// Paints the item at the given size and returns the image. The size is set first because the
// painting depends on it, and the background is transparent so that alpha alone tells where
// something was drawn. The painter is ended before the image is saved or returned, which finishes
// all drawing on it.
QImage render(QQuickPaintedItem &item, int width, int height, const QString &name = QString())
{
    item.setSize(QSizeF(width, height));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    if (!name.isEmpty())
        image.save(TestSupport::outputDir(QStringLiteral("reporteditor")) + QLatin1Char('/') + name + QStringLiteral(".png"));
    return image;
}

// Asks for more than half opacity, so faint antialiased edges count as blank.
bool inked(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 128;
}

} // namespace

// Order 0 is ASC and 1 is DESC. Presses go round in three steps: off, on ascending, on descending,
// off again. Switching on starts at ascending even if the order was descending while off.
void TestReportEditor::sortToggle_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("nextEnable");
    QTest::addColumn<int>("nextOrder");
    QTest::newRow("off ASC") << false << 0 << true << 0;
    QTest::newRow("off DESC") << false << 1 << true << 0;
    QTest::newRow("on ASC") << true << 0 << true << 1;
    QTest::newRow("on DESC") << true << 1 << false << 0;
}

void TestReportEditor::sortToggle()
{
    QFETCH(bool, enable);
    QFETCH(int, order);
    QFETCH(bool, nextEnable);
    QFETCH(int, nextOrder);
    PressableSortButton button;
    button.setEnable(enable);
    button.setOrder(CReportEditorSortButton::SortOrder(order));
    button.press();
    QCOMPARE(button.enable(), nextEnable);
    QCOMPARE(int(button.order()), nextOrder);
}

// Starts off with DESC, so that a single press changes both values: the order to ASC and the state
// to on. Because the order is announced first, a listener to enableChanged finds it already
// updated.
void TestReportEditor::sortPressSignalsOrderFirst()
{
    PressableSortButton button;
    button.setOrder(CReportEditorSortButton::DESC);
    QStringList signalOrder;
    connect(&button, &CReportEditorSortButton::orderChanged, this, [&] { signalOrder << "order"; });
    connect(&button, &CReportEditorSortButton::enableChanged, this, [&] { signalOrder << "enable"; });
    button.press();
    QCOMPARE(signalOrder, (QStringList{ "order", "enable" }));
}

void TestReportEditor::sortBarsFollowOrder_data()
{
    // A 50 × 50 toggle: bars at x 10, y 10, 20, 30, 8 high; unit 10.
    QTest::addColumn<int>("presses");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QVector<int>>("widths"); // top to bottom, in units
    QTest::newRow("new: grey, widening downward") << 0 << QColor(220, 220, 220) << QVector<int>{ 1, 2, 3 };
    QTest::newRow("first press: green, same shape") << 1 << QColor(150, 220, 150) << QVector<int>{ 1, 2, 3 };
    QTest::newRow("second press: reversed") << 2 << QColor(150, 220, 150) << QVector<int>{ 3, 2, 1 };
    QTest::newRow("third press: grey again") << 3 << QColor(220, 220, 220) << QVector<int>{ 1, 2, 3 };
}

// Renders the toggle after the given number of presses and probes each bar at the middle of every
// unit, away from the edges.
void TestReportEditor::sortBarsFollowOrder()
{
    QFETCH(int, presses);
    QFETCH(QColor, colour);
    QFETCH(QVector<int>, widths);
    PressableSortButton button;
    for (int press = 0; press < presses; ++press)
        button.press();
    const QImage image = render(button, 50, 50, QStringLiteral("sort-%1").arg(presses));
    for (int bar = 0; bar < 3; ++bar) {
        // The middle of the bar's height: 14, 24 and 34 for the three bars, which start at 10, 20
        // and 30.
        const int y = 10 * (bar + 1) + 4;
        QVERIFY(!inked(image, 5, y)); // every bar starts at one unit
        for (int unit = 1; unit <= 3; ++unit) {
            // The middle of the unit: 15, 25 or 35. A bar of width 2 is therefore inked at 15 and
            // 25 but not at 35.
            const int x = 10 * unit + 5;
            QCOMPARE(inked(image, x, y), unit <= widths[bar]);
        }
        QVERIFY(TestSupport::closeTo(image.pixel(15, y), colour, 2));
        QVERIFY(!inked(image, 15, 10 * (bar + 1) + 9)); // 8 high: the gap below shows
    }
    // The third bar ends at 38, so nothing may be drawn at 45.
    QVERIFY(!inked(image, 15, 45));
    if (presses == 3)
        QCOMPARE(button.order(), CReportEditorSortButton::ASC);
}

void TestReportEditor::chevronAndCross()
{
    // A 70 × 70 icon: the chevron's tip at (35, 45), its arms rising to both
    // sides; the cross's lines from (20, 20) to (50, 50) and (20, 50) to (50, 20).
    CReportEditorButton chevron;
    // No operation is set, so this also shows that a new button draws the chevron.
    chevron.setColor("#ff0000");
    const QImage down = render(chevron, 70, 70, QStringLiteral("chevron"));
    QVERIFY(inked(down, 35, 44));
    QVERIFY(inked(down, 47, 36));
    QVERIFY(inked(down, 23, 36));
    QVERIFY(!inked(down, 35, 25)); // inside the V
    QVERIFY(!inked(down, 35, 60));
    QVERIFY(!inked(down, 3, 3));

    CReportEditorButton cross;
    cross.setOperation(CReportEditorButton::Delete);
    cross.setColor("#ff0000");
    const QImage x = render(cross, 70, 70, QStringLiteral("cross"));
    // The centre, where both lines meet, and two more points on each line; for (25, 45) and (45,
    // 25) the coordinates add up to 70, as along the whole rising line.
    for (const QPoint &point : { QPoint(25, 25), QPoint(35, 35), QPoint(45, 45), QPoint(25, 45), QPoint(45, 25) })
        QVERIFY2(inked(x, point.x(), point.y()), qPrintable(QString("%1,%2").arg(point.x()).arg(point.y())));
    // The first two points lie between the arms, the last two beyond the ends of the falling line,
    // which must stop at 20 and 50 instead of reaching the corners.
    for (const QPoint &point : { QPoint(35, 22), QPoint(22, 35), QPoint(5, 5), QPoint(60, 60) })
        QVERIFY2(!inked(x, point.x(), point.y()), qPrintable(QString("%1,%2").arg(point.x()).arg(point.y())));
    QVERIFY(TestSupport::closeTo(x.pixel(35, 35), QColor(255, 0, 0), 2));
}

// Covers two things: label-only mode draws no icon, and hovering adds an outline and makes the
// icon translucent.
void TestReportEditor::editorButtonParts()
{
    HoverableButton labelOnly;
    labelOnly.setItems(CReportEditorButton::LableOnly);
    labelOnly.setColor("#ff0000");
    QCOMPARE(TestSupport::colourShare(render(labelOnly, 70, 70), QColor(255, 0, 0), 60), 0.0); // no icon, no label

    HoverableButton hovered;
    hovered.setColor("#0000ff");
    const QImage plain = render(hovered, 70, 70);
    // Blank before the hover, so ink found at this edge afterwards can only be the outline.
    QVERIFY(!inked(plain, 35, 0));
    hovered.hover();
    const QImage outlined = render(hovered, 70, 70, QStringLiteral("editorbutton-hovered"));
    // The rounded outline along the edges, in the colour at two thirds alpha.
    QVERIFY(qAlpha(outlined.pixel(35, 0)) > 0);
    QVERIFY(qAlpha(outlined.pixel(0, 35)) > 0);
    // Just above the chevron's tip. Two thirds of 255 is 170, so the alpha has to lie clearly
    // below opaque and well above faint.
    QVERIFY(qAlpha(outlined.pixel(35, 44)) < 255 && qAlpha(outlined.pixel(35, 44)) > 100);
}

// Checks the cutting on its own first, as text and pixel widths, and then the painted button.
void TestReportEditor::labelIsCutWithDots()
{
    const QFont font;
    const QFontMetrics metrics(font);
    // Measures the inked bounds, not the advance width. QRect::right() is the last column inside,
    // hence the + 1.
    const auto measured = [&metrics](const QString &text) {
        const QRect bounds = metrics.boundingRect(text);
        return bounds.right() - bounds.left() + 1;
    };
    const QString label = QStringLiteral("A rather long caption of a report column");
    // The result has to be the longest beginning of the label that fits into 80 pixels with two
    // dots behind it.
    const QString cut = elidedLabel(label, metrics, 80);
    QVERIFY(cut.endsWith(QStringLiteral("..")));
    QVERIFY(measured(cut) <= 80);
    QVERIFY(label.startsWith(cut.chopped(2)));
    // One more character would not fit.
    QVERIFY(measured(label.left(cut.size() - 1) + QStringLiteral("..")) > 80);
    // A label that fits comes back unchanged, and an empty one gets no dots even at width 0.
    QCOMPARE(elidedLabel(QStringLiteral("Sum"), metrics, 80), QStringLiteral("Sum"));
    QCOMPARE(elidedLabel(QString(), metrics, 0), QString());

    // Painted, the label stays inside its rectangle right of the icon.
    CReportEditorButton button;
    button.setItems(CReportEditorButton::LabelAndIcon);
    button.setColor("#ff0000");
    button.setLabel(label);
    // The icon is red and the label grey (100, 100, 100), so the colours tell them apart: some
    // grey must exist, but none in the 22 leftmost columns.
    const QImage image = render(button, 100, 20, QStringLiteral("editorbutton-label"));
    QVERIFY(TestSupport::colourShare(image, QColor(100, 100, 100), 40) > 0.0);
    QCOMPARE(TestSupport::colourShare(image.copy(0, 0, 22, 20), QColor(100, 100, 100), 40), 0.0);
}

// The blank point at 12 lies just past the middle of the 20 pixel side, so a line centred there
// would not meet both expectations.
void TestReportEditor::markerLine_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("onLine");
    QTest::addColumn<QPoint>("offLine");
    QTest::newRow("taller than wide: vertical, 5 px from the left") << QSize(20, 100) << QPoint(5, 50) << QPoint(12, 50);
    QTest::newRow("wider than tall: horizontal, 5 px from the top") << QSize(100, 20) << QPoint(50, 5) << QPoint(50, 12);
}

// The marker has no setting for its direction; the rendered size alone decides it.
void TestReportEditor::markerLine()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, onLine);
    QFETCH(QPoint, offLine);
    CReportEditorFieldMarker marker;
    marker.setBorderColor("#86d78e");
    marker.setColor("#ff0000"); // not painted
    const QImage image = render(marker, size.width(), size.height(), QStringLiteral("marker-%1x%2").arg(size.width()).arg(size.height()));
    QVERIFY(TestSupport::closeTo(image.pixel(onLine), QColor("#86d78e"), 40));
    QCOMPARE(qAlpha(image.pixel(offLine)), 0);
    // The colour set above must leave no trace, since only the border colour is used for the line.
    QCOMPARE(TestSupport::colourShare(image, QColor(255, 0, 0), 40), 0.0);
    // The white outlines at the edge, faint outside and stronger inside.
    QVERIFY(qAlpha(image.pixel(size.width() / 2 + 1, 0)) < qAlpha(image.pixel(size.width() / 2 + 1, 3)) || size.height() < size.width());
}

// A setter given the name it already holds sends no signal. For the marker this also applies to
// the default, "#000000", which was never set explicitly.
void TestReportEditor::colourSettersCompareNames()
{
    CReportEditorButton button;
    QSignalSpy colours(&button, &CReportEditorButton::colorChanged);
    button.setColor("#123456");
    QCOMPARE(colours.size(), 1);
    button.setColor("#123456");
    QCOMPARE(colours.size(), 1);
    QCOMPARE(button.color(), QStringLiteral("#123456"));
    CReportEditorFieldMarker marker;
    QCOMPARE(marker.borderColor(), QStringLiteral("#000000"));
    QSignalSpy borders(&marker, &CReportEditorFieldMarker::borderColorChanged);
    marker.setBorderColor("#000000");
    QCOMPARE(borders.size(), 0);
    QCOMPARE(marker.radius(), 0.0);
}
