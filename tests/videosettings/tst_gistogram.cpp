/*
 * Checks a small chart item in stages: which values it keeps, how gistogramPoints turns values and
 * a scale into pixel points, and how paintGistogram draws those points into an image. The last
 * test puts an item into a real window and looks at a grab of it. The point and paint tests need
 * no window, so they still count where nothing can be grabbed.
 */
#include "cgistogramchart.h"
#include "schedulegrab.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(QVector<double>)

class TestGistogram : public QObject
{
    Q_OBJECT
private slots:
    void keepsLastTwenty();
    void scaleOnlyGrows();
    void propertiesIgnoreEqualValues();
    // QtTest runs points_data first and then calls points once for each row it added.
    void points_data();
    void points();
    void painting();
    void drawnInWindow();
};

void TestGistogram::keepsLastTwenty()
{
    CGistogramChart chart;
    // Twenty-five values go in, so the first five, 0.01 to 0.05, have to drop out while the rest
    // keep their order.
    for (int i = 1; i <= 25; ++i)
        chart.appendValue(i / 100.0);
    QVector<double> expected;
    for (int i = 6; i <= 25; ++i)
        expected.append(i / 100.0);
    QCOMPARE(chart.values(), expected);
}

void TestGistogram::scaleOnlyGrows()
{
    CGistogramChart chart;
    QSignalSpy toChanged(&chart, &CGistogramChart::toChanged);
    QCOMPARE(chart.to(), 0.6);
    chart.appendValue(0.2);
    chart.appendValue(0.4);
    QCOMPARE(chart.to(), 0.6);
    chart.appendValue(3.0);
    QCOMPARE(chart.to(), 3.0);
    chart.appendValue(1.0);
    chart.appendValue(0.1);
    QCOMPARE(chart.to(), 3.0);
    QCOMPARE(toChanged.count(), 0);   // growth from a value is not signalled
    QCOMPARE(chart.average(), 0.0);
}

void TestGistogram::propertiesIgnoreEqualValues()
{
    CGistogramChart chart;
    QSignalSpy toChanged(&chart, &CGistogramChart::toChanged);
    QSignalSpy fromChanged(&chart, &CGistogramChart::fromChanged);
    chart.setTo(0.6);
    // Differs from the current 0.6 by rounding noise and has to count as equal; an exact
    // comparison would signal here.
    chart.setTo(0.6 + 1e-14);
    chart.setFrom(0.0);
    QCOMPARE(toChanged.count(), 0);
    QCOMPARE(fromChanged.count(), 0);
    chart.setTo(2.0);
    chart.setFrom(0.5);
    QCOMPARE(toChanged.count(), 1);
    QCOMPARE(fromChanged.count(), 1);
    QCOMPARE(chart.to(), 2.0);
    QCOMPARE(chart.from(), 0.5);
}

void TestGistogram::points_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("to");
    QTest::addColumn<QVector<QPoint>>("expected");
    // 115 x 35: the step is (115 - 15) / (n - 1).
    QTest::newRow("three values") << QVector<double>{0.0, 0.6, 0.3} << 0.6
                                  << QVector<QPoint>{{0, 35}, {50, 0}, {100, 17}};
    // The step is 100 / 3, so x is 33.3 and 66.6, cut to 33 and 66. For 0.1 the height is 0.1 /
    // 1.2 * 35 = 2.9, and 35 - 2.9 = 32.1 gives y 32.
    QTest::newRow("four values, truncated") << QVector<double>{0.1, 0.2, 0.0, 1.2} << 1.2
                                            << QVector<QPoint>{{0, 32}, {33, 29}, {66, 35}, {100, 0}};
    // With one value n - 1 is 0 and there is no step, so the result is empty.
    QTest::newRow("one value: frame only") << QVector<double>{0.3} << 0.6 << QVector<QPoint>();
    QTest::newRow("no values") << QVector<double>() << 0.6 << QVector<QPoint>();
    QTest::newRow("scale 0 draws no points") << QVector<double>{0.1, 0.2} << 0.0 << QVector<QPoint>();
    QTest::newRow("negative scale draws no points") << QVector<double>{0.1, 0.2} << -1.0 << QVector<QPoint>();
}

void TestGistogram::points()
{
    QFETCH(QVector<double>, values);
    QFETCH(double, to);
    QFETCH(QVector<QPoint>, expected);
    QCOMPARE(gistogramPoints(values, to, 115, 35), expected);
}

void TestGistogram::painting()
{
    QImage image(115, 35, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The points are (0, 35), (50, 0) and (100, 17); the pixel positions checked below depend on
    // them.
    paintGistogram(image, gistogramPoints({0.0, 0.6, 0.3}, 0.6, 115, 35));
    // Frame lines: black, alpha 50, at y 1 and y 34.
    QCOMPARE(image.pixelColor(110, 1), QColor(0, 0, 0, 50));
    QCOMPARE(image.pixelColor(110, 34), QColor(0, 0, 0, 50));
    // The newest value's level across the whole width: black, alpha 150.
    QCOMPARE(image.pixelColor(110, 17), QColor(0, 0, 0, 150));
    QCOMPARE(image.pixelColor(2, 17).alpha(), 150);
    // The band under the points is the chart's green at alpha 100; right of
    // the newest point nothing is filled.
    const QColor band = image.pixelColor(50, 30);
    QCOMPARE(band.alpha(), 100);
    QVERIFY(qAbs(band.red() - 0x6B) <= 3 && qAbs(band.green() - 0xC5) <= 3 && qAbs(band.blue() - 0x7F) <= 3);
    // x 108 is past the last point at x 100, and y 28 is clear of the level line and the frame.
    QCOMPARE(image.pixelColor(108, 28).alpha(), 0);

    QImage frameOnly(115, 35, QImage::Format_ARGB32);
    frameOnly.fill(Qt::transparent);
    // Without points there is no level line and no band, so rows other than 1 and 34 stay
    // transparent.
    paintGistogram(frameOnly, {});
    for (int y = 0; y < 35; ++y) {
        if (y != 1 && y != 34)
            QCOMPARE(frameOnly.pixelColor(50, y).alpha(), 0);
    }
}

void TestGistogram::drawnInWindow()
{
    QQuickWindow window;
    window.resize(115, 35);
    CGistogramChart chart(window.contentItem());
    chart.setSize(QSizeF(115, 35));
    chart.appendValue(0.0);
    chart.appendValue(0.6);
    chart.appendValue(0.3);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = grabbed(&window, "gistogram-chart");
    if (shot.isNull())
        QSKIP("this platform grabs nothing; the picture is checked under Xvfb");
    const QColor band = shot.pixelColor(50, 30);
    // Green at alpha 100 over the white window: about #C5E8CD.
    QVERIFY2(band.green() > band.red() + 20 && band.green() > band.blue() + 15, qPrintable(band.name()));
    // White has equal green and red, so a difference of 10 or more would mean green fill.
    QVERIFY2(shot.pixelColor(108, 28).green() - shot.pixelColor(108, 28).red() < 10, "nothing filled right of the newest point");
}

int runGistogramTests(int argc, char **argv)
{
    TestGistogram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gistogram.moc"
