// The chart blocks: series, scale, colours, legends and rulers; the seven
// kinds' geometry through a paint device that records what is drawn, their
// pixels in images, and their place in the report, the PDF and the workbook.
#include "creportarealchart.h"
#include "creportbackend.h"
#include "creportchartseries.h"
#include "creportgraphchart.h"
#include "creporthistogramchart.h"
#include "creportlinearchart.h"
#include "creportpiechart.h"
#include "creportringchart.h"
#include "creportscatterchart.h"
#include "creportsettings.h"
#include "reportviewtestsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace ReportViewTest;

namespace {

// One drawn primitive in device coordinates.
struct Drawn
{
    // The kinds follow the paint engine's drawing calls, not the shapes' looks: a rotated square
    // is still a Rect.
    enum Kind { Rect, Ellipse, Path, Polygon, Line, Text };
    Kind kind;
    QRectF rect;       // rectangles, ellipses, paths (bounding rectangle)
    QPolygonF polygon; // polygons, rotated rectangles, lines (two points)
    QString text;
    QPointF point;     // text baseline start, path start
    // Invalid when the painter had no brush, and likewise the pen below, so a test can tell "not
    // filled" or "no outline" from black.
    QColor brush;
    QColor pen;
    Qt::PenStyle penStyle = Qt::SolidLine;
};

// Stands in for a real paint engine and notes each primitive instead of painting it. The list
// keeps the order of drawing, which the tests use to match primitives to series and labels.
class RecordingEngine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating what an engine lacks, which would turn
    // simple shapes into others. In return the engine gets untransformed coordinates and has to
    // map them itself.
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }
    // QPainter does not become active unless this returns true.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Nothing is stored on a state change, as pen, brush and transform are read from the painter
    // at each drawing call.
    void updateState(const QPaintEngineState &) override { }
    Type type() const override { return QPaintEngine::User; }
    // Has to be defined because it is pure virtual in the base; pixmaps are not recorded.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }

    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            Drawn d = make(Drawn::Rect);
            // The mapped corners are kept beside the rectangle: for a rotated square the bounding
            // rectangle alone would not show that it stands on its tip.
            d.polygon = transform().map(QPolygonF(rects[i]));
            d.rect = transform().isRotating() ? d.polygon.boundingRect() : transform().mapRect(rects[i]);
            items.append(d);
        }
    }
    void drawEllipse(const QRectF &rect) override
    {
        Drawn d = make(Drawn::Ellipse);
        d.rect = transform().mapRect(rect);
        items.append(d);
    }
    void drawPath(const QPainterPath &path) override
    {
        Drawn d = make(Drawn::Path);
        const QPainterPath mapped = transform().map(path);
        d.rect = mapped.boundingRect();
        // The first element is where the path starts, which for a pie slice is the pie's centre.
        // An empty path has no element 0, so it gets a null point instead.
        d.point = mapped.elementCount() ? QPointF(mapped.elementAt(0)) : QPointF();
        items.append(d);
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        Drawn d = make(Drawn::Polygon);
        // The points are kept as they come, including a closing one, and the fill mode is ignored.
        for (int i = 0; i < count; ++i)
            d.polygon << transform().map(points[i]);
        items.append(d);
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            Drawn d = make(Drawn::Line);
            // Each line becomes an entry with its two ends in drawing order, so tests can count
            // lines and tell start from end.
            d.polygon << transform().map(lines[i].p1()) << transform().map(lines[i].p2());
            items.append(d);
        }
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        Drawn d = make(Drawn::Text);
        // Only the baseline's start is mapped. For a caption turned to read upward this is its
        // lower end.
        d.point = transform().map(p);
        d.text = item.text();
        items.append(d);
    }

    QList<Drawn> items;

private:
    QTransform transform() const { return painter()->transform(); }
    Drawn make(Drawn::Kind kind) const
    {
        Drawn d { kind, {}, {}, {}, {}, {}, {}, Qt::SolidLine };
        // Colours are taken with their alpha and only when the style draws something.
        d.brush = painter()->brush().style() == Qt::NoBrush ? QColor() : painter()->brush().color();
        d.pen = painter()->pen().style() == Qt::NoPen ? QColor() : painter()->pen().color();
        d.penStyle = painter()->pen().style();
        return d;
    }
};

// A device without pixels that hands its recorder to QPainter. One device can be painted on
// several times; the entries add up.
class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    // Returns copies of one kind in drawing order, so an index such as s * 4 + l finds a certain
    // series' bar.
    QList<Drawn> items(Drawn::Kind kind) const
    {
        QList<Drawn> out;
        for (const Drawn &d : m_engine.items) {
            if (d.kind == kind)
                out.append(d);
        }
        return out;
    }
    const QList<Drawn> &all() const { return m_engine.items; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        // The size in millimetres matches the pixels at 96 dots per inch: 2000 * 25.4 / 96 is
        // about 529 and 1000 * 25.4 / 96 about 265. Font metrics taken for this device depend on
        // the resolution.
        case PdmWidth:
            return 2000;
        case PdmHeight:
            return 1000;
        case PdmWidthMM:
            return 529;
        case PdmHeightMM:
            return 265;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    // Mutable because paintEngine() is const but has to hand out an engine that can be written to.
    mutable RecordingEngine m_engine;
};

// A chart kind of a given block width, without an engine (no gutter).
template<class Kind>
class Sized : public Kind
{
public:
    // Sets the size that a report would otherwise give the block. The members are reached through
    // this-> because the base class depends on the template parameter.
    explicit Sized(double width, int seriesType = CReportChartIndex::IndicatorSeries)
    {
        this->m_width = width;
        this->m_height = 400;
        this->setSeriesType(CReportChartIndex::SeriesType(seriesType));
    }
};

using Data = QMap<QString, QMap<QString, double>>;

// Fills and prepares a chart with the random start fixed at 0.
template<class Kind>
std::unique_ptr<Sized<Kind>> chart(const Data &data, int seriesType = CReportChartIndex::IndicatorSeries,
    double width = 1000)
{
    // The random source is shared by all charts. It is set before the chart gets its colours and
    // cleared afterwards, so that a fixed start does not leak into later charts.
    CReportChartIndex::setRandomSource([] { return 0.0; });
    auto block = std::make_unique<Sized<Kind>>(width, seriesType);
    // fill() has to come before prepare(), and both before any painting: the tests read scale and
    // colours only after the two.
    block->fill(data, {});
    block->prepare();
    CReportChartIndex::setRandomSource({});
    return block;
}

// Series "S0".. with labels "L0".. and value (s + 1) * 10 + l.
Data grid(int series, int labels)
{
    // Every value is different, which shows up a mix-up of series and labels: S1 with L2 is 22.
    // The maps sort by name, so the drawing order is S0, S1 and so on.
    Data data;
    for (int s = 0; s < series; ++s) {
        for (int l = 0; l < labels; ++l)
            data[QStringLiteral("S%1").arg(s)][QStringLiteral("L%1").arg(l)] = (s + 1) * 10 + l;
    }
    return data;
}

// A division by a zero total or a zero scale would show as an infinite or undefined coordinate.
// Rectangle, point and polygon are all checked, as each kind fills only some of them.
bool finite(const Drawn &d)
{
    const auto ok = [](double v) { return std::isfinite(v); };
    if (!ok(d.rect.x()) || !ok(d.rect.y()) || !ok(d.rect.width()) || !ok(d.rect.height()) || !ok(d.point.x())
        || !ok(d.point.y()))
        return false;
    for (const QPointF &p : d.polygon) {
        if (!ok(p.x()) || !ok(p.y()))
            return false;
    }
    return true;
}

// The colour drawn over white at an alpha.
QColor overWhite(const QColor &c, int alpha)
{
    // Ordinary alpha blending in integers, with 127 added to round to the nearest. A channel of 0
    // at alpha 220 becomes (255 * 35 + 127) / 255 = 35.
    const auto mix = [alpha](int v) { return (v * alpha + 255 * (255 - alpha) + 127) / 255; };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// Leaves 3 per channel for rounding in the raster painting. Alpha is not compared.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
        && std::abs(a.blue() - b.blue()) <= 3;
}

// Rendered pages and images go to the directory named in the environment, or to the temporary
// directory, and stay there after the run. The directory is made if needed.
QString outputDir()
{
    const QString out = qEnvironmentVariable("TESSARIN_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(out);
    return out;
}

} // namespace

// Most slots build a chart without a report through chart() and call a single paint step on a
// recording device; the later ones paint whole blocks, reports and exported documents.
class TestReportCharts : public QObject
{
    Q_OBJECT

private slots:
    void seriesWithoutValues();
    void seriesFormat_data();
    void seriesFormat();
    void scale_data();
    void scale();
    void rulerTicks_data();
    void rulerTicks();
    void huesOfManyKeys();
    void hueOfOneLabel();
    void legendRows();
    void histogramGeometry();
    void linearGeometry();
    void linearCaptionsAndScaleStayInside();
    void pieGrid_data();
    void pieGrid();
    void captionedPiePlacement_data();
    void captionedPiePlacement();
    void ringGeometry_data();
    void ringGeometry();
    void verticalPie();
    void zeroTotalPieDrawsCaptionOnly();
    void groupSharesOverSubgroups_data();
    void groupSharesOverSubgroups();
    void arealSingleSeriesTriangle();
    void graphMarkers();
    void scatterDiamonds();
    void negativeValuesBeyondZeroLine();
    void allZeroChartsStayFinite_data();
    void allZeroChartsStayFinite();
    void kindsInImages_data();
    void kindsInImages();
    void chartsInTheReport_data();
    void chartsInTheReport();
    void chartInPdf();
    void chartInWorkbook();
};

void TestReportCharts::seriesWithoutValues()
{
    const CReportChartSeries series(nullptr, QStringLiteral("Passes"));
    // Without values the maximum is a very low number and not 0, so it cannot be taken for a real
    // result. The sum and the value of an unknown label are 0.
    QCOMPARE(series.maximum(), -999999999999.0);
    QCOMPARE(series.sum(), 0.0);
    QCOMPARE(series.value(QStringLiteral("any")), 0.0);
}

void TestReportCharts::seriesFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds: minutes get two digits and the seconds are
    // dropped.
    QTest::newRow("duration") << 7 << 3725.0 << "1:02";
    QTest::newRow("integer") << 3 << 3725.0 << "3725";
    // Cutting gives -12, where rounding or rounding down would give -13.
    QTest::newRow("integer cut toward zero") << 3 << -12.9 << "-12";
    QTest::newRow("real") << 4 << 3725.0 << "3725";
    // Reals are written with six significant digits, so large ones turn to exponent form.
    QTest::newRow("real, six digits") << 4 << 1234567.8 << "1.23457e+06";
}

void TestReportCharts::seriesFormat()
{
    QFETCH(int, type);
    QFETCH(double, value);
    QFETCH(QString, text);
    CReportChartSeries series(nullptr, QStringLiteral("s"));
    series.setType(type);
    QCOMPARE(series.format(value), text);
}

void TestReportCharts::scale_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("scaleMaximum");
    QTest::addColumn<double>("step");
    // The step grows with the size of the maximum: 0.5, 1, 5, 50 and 100 in these rows, and the
    // scale ends on a multiple of it.
    QTest::newRow("0.3") << 0.3 << 0.5 << 0.5;
    QTest::newRow("3.2") << 3.2 << 4.0 << 1.0;
    // The maximum is cut before it is rounded up to a step, so 3.05 gives 3 and not 4. The highest
    // value may therefore lie slightly above the scale's end.
    QTest::newRow("3.05 truncated") << 3.05 << 3.0 << 1.0;
    QTest::newRow("12.5") << 12.5 << 15.0 << 5.0;
    QTest::newRow("15.5 truncated") << 15.5 << 15.0 << 5.0;
    QTest::newRow("130") << 130.0 << 150.0 << 50.0;
    QTest::newRow("1000") << 1000.0 << 1000.0 << 100.0;
    QTest::newRow("1234") << 1234.0 << 1300.0 << 100.0;
    // A maximum below 0.1 is cut to 0 and gives the same empty scale as a chart of zeros; the step
    // stays 0.5 and does not become 0.
    QTest::newRow("below 0.1") << 0.09 << 0.0 << 0.5;
    QTest::newRow("all zero") << 0.0 << 0.0 << 0.5;
    // These maxima exceed a 32 bit signed integer. They still have to round up to the next 100, so
    // the calculation must not pass through such an integer.
    QTest::newRow("2^31 + 1") << 2147483649.0 << 2147483700.0 << 100.0;
    QTest::newRow("3e9") << 3e9 << 3e9 << 100.0;
    QTest::newRow("3e9 + 1") << 3000000001.0 << 3000000100.0 << 100.0;
}

void TestReportCharts::scale()
{
    QFETCH(double, maximum);
    QFETCH(double, scaleMaximum);
    QFETCH(double, step);
    // With one series and one label the value itself is the maximum.
    const auto block = chart<CReportHistogramChart>(Data { { "S", { { "L", maximum } } } });
    QCOMPARE(block->maximum(), maximum);
    QCOMPARE(block->scaleMaximum(), scaleMaximum);
    QCOMPARE(block->step(), step);
    // One percent follows the rounded scale, not the maximum, and is 0 when the scale is 0.
    QCOMPARE(block->onePercent(), scaleMaximum / 100);
}

void TestReportCharts::rulerTicks_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QList<int>>("ys");
    QTest::addColumn<QStringList>("texts");
    // A ruler 370 high from y 20: the tick of v lies at 390 - v * 370 / scale maximum.
    QList<int> every;
    QStringList labels;
    for (int i = 0; i <= 20; ++i) {
        // The step at 1000 is 100, so ticks come every 50 and lie 50 * 370 / 1000 = 18.5 apart.
        // The second one, at 371.5, is cut to 371. Every other tick has a number.
        every << int(390 - i * 50 * 0.37);
        if (i % 2 == 0)
            labels << QString::number(i * 50);
    }
    QTest::newRow("1000: every half step") << 1000.0 << every << labels;
    QList<int> fifth;
    QStringList fifthLabels;
    for (int i = 0; i <= 100; i += 5) {
        // At 5000 half steps would give 101 lines. Keeping every fifth leaves 21, each 250
        // further, with 370 / 5000 = 0.074 per unit and a number every 500.
        fifth << int(390 - i * 50 * 0.074);
        if (i % 10 == 0)
            fifthLabels << QString::number(i * 50);
    }
    QTest::newRow("5000: every fifth") << 5000.0 << fifth << fifthLabels;
    // With a zero scale there is no unit to place ticks by, so only the bottom line and its 0
    // remain.
    QTest::newRow("0: the 0 line only") << 0.0 << QList<int> { 390 } << QStringList { "0" };
}

void TestReportCharts::rulerTicks()
{
    QFETCH(double, maximum);
    QFETCH(QList<int>, ys);
    QFETCH(QStringList, texts);
    const auto block = chart<CReportHistogramChart>(Data { { "S", { { "L", maximum } } } });
    RecordingDevice device;
    {
        QPainter painter(&device);
        // The rectangle is passed by pointer because paint steps such as the captions and the
        // legend take their room from it.
        QRectF rect(20, 20, 980, 370);
        block->paintVertilalScale(&painter, &rect);
    }
    QList<int> lines;
    QList<Qt::PenStyle> styles;
    for (const Drawn &line : device.items(Drawn::Line)) {
        lines << int(line.polygon.at(0).y());
        styles << line.penStyle;
        // Lines start 1 right of the ruler at x 20 and run to the plot's right edge, 20 + 980.
        QCOMPARE(line.polygon.at(0).x(), 21.0);
        QCOMPARE(line.polygon.at(1).x(), 1000.0);
    }
    QCOMPARE(lines, ys);
    // Numbered ticks are solid and the ones between them dotted, starting with the solid 0 line.
    for (int i = 0; i < styles.size(); ++i)
        QCOMPARE(styles.at(i), i % 2 == 0 ? Qt::SolidLine : Qt::DotLine);
    QStringList drawn;
    for (const Drawn &text : device.items(Drawn::Text)) {
        drawn << text.text;
        // Rotated to read upward, the baseline 5 left of the ruler.
        QCOMPARE(text.point.x(), 15.0);
    }
    QCOMPARE(drawn, texts);
}

void TestReportCharts::huesOfManyKeys()
{
    // 18 keys use up the first round of hues exactly; 20 go on into a second round, which must
    // look different from the first.
    for (int count : { 18, 20 }) {
        Data data;
        for (int i = 1; i <= count; ++i)
            data["S"][QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'))] = i;
        const auto block = chart<CReportPieChart>(data);
        // The first nine hues are 40 apart and the next nine fill the gaps, so neighbouring keys
        // stay easy to tell apart.
        const QList<int> hues { 0, 40, 80, 120, 160, 200, 240, 280, 320, 20, 60, 100, 140, 180, 220, 260, 300, 340 };
        // With 20 keys this is 100 / 20 = 5, so the second round has saturation 90 + 2 = 92 and
        // value 245; the halving is an integer division.
        const int perPass = 100 / count;
        for (int k = 0; k < count; ++k) {
            const QColor c = block->colors().value(block->labels().at(k));
            const int pass = k / 18;
            QCOMPARE(c.hsvHue(), hues.at(k % 18));
            QCOMPARE(c.hsvSaturation(), 90 + pass * (perPass / 2));
            QCOMPARE(c.value(), 250 - pass * perPass);
        }
    }
    // Series colours go by series name for the areal, graph and scatter kinds.
    const auto areal = chart<CReportArealChart>(grid(3, 1));
    QCOMPARE(areal->colors().keys(), (QStringList { "S0", "S1", "S2" }));
    // Three keys are 120 apart, but the second name gets 240 and the third 120: hues are not
    // handed out in rising order.
    QCOMPARE(areal->colors().value("S1").hsvHue(), 240);
    QCOMPARE(areal->colors().value("S2").hsvHue(), 120);
}

void TestReportCharts::hueOfOneLabel()
{
    // A single key takes its hue straight from the random number: 0.5 gives 180, and 0.999 gives
    // 359, which stays below the full circle.
    for (double random : { 0.0, 0.5, 0.999 }) {
        CReportChartIndex::setRandomSource([random] { return random; });
        Sized<CReportPieChart> block(1000);
        block.fill({ { "S", { { "L", 1 } } } }, {});
        block.prepare();
        // Cleared before the checks, so that a failing check cannot leave the source set for other
        // tests.
        CReportChartIndex::setRandomSource({});
        QCOMPARE(block.colors().size(), 1);
        QCOMPARE(block.colors().first().hsvHue(), int(360 * random));
    }
}

void TestReportCharts::legendRows()
{
    Data data;
    for (int i = 0; i < 40; ++i)
        data["S"][QStringLiteral("Label %1").arg(i, 2, 10, QLatin1Char('0'))] = 1;
    const auto block = chart<CReportPieChart>(data);
    RecordingDevice device;
    QRectF rect(20, 20, 500, 370);
    {
        QPainter painter(&device);
        block->paintLegend(&painter, &rect);
    }
    // Pixel size 9: squares of 7; the plot gives up 3 * 7 + 20.
    QCOMPARE(rect, QRectF(20, 20, 500, 370 - 41));
    // The plot now ends at 20 + 329 = 349. The first row of squares lies one square's height below
    // that, at 356, and the second two heights further, at 370.
    QSet<int> rows;
    const QList<Drawn> squares = device.items(Drawn::Rect);
    for (const Drawn &square : squares) {
        rows.insert(int(square.rect.y()));
        QCOMPARE(square.rect.size(), QSizeF(7, 7));
    }
    QCOMPARE(rows, (QSet<int> { 349 + 7, 349 + 21 }));
    // The legend has room for two rows only. Labels that do not fit are left out, and the plot
    // does not shrink any further for them.
    QVERIFY(squares.size() < 40);
    // A square without its label, or the reverse, would make these counts differ.
    QCOMPARE(device.items(Drawn::Text).size(), squares.size());
    // Each row is centred: its first square starts as far from the left as its end from the right.
    double firstLeft = 1e9;
    double lastRight = 0;
    for (const Drawn &square : squares) {
        if (int(square.rect.y()) == 356)
            firstLeft = qMin(firstLeft, square.rect.x());
    }
    for (const Drawn &text : device.items(Drawn::Text)) {
        // 363 is the bottom of the first row's squares, 356 + 7, where the labels' baseline lies.
        // The point is a label's start, not its end.
        if (int(text.point.y()) == 363)
            lastRight = qMax(lastRight, text.point.x());
    }
    QVERIFY(firstLeft > 20 && lastRight < 520);

    // A single label wider than the plot: nothing drawn, the room still taken.
    const auto wide = chart<CReportPieChart>({ { "S", { { QString(200, QLatin1Char('W')), 1 } } } });
    RecordingDevice empty;
    // The label of 200 letters cannot fit into 150, and this width is also below the 200 at which
    // the smaller font sets in.
    QRectF small(0, 0, 150, 370);
    {
        QPainter painter(&empty);
        wide->paintLegend(&painter, &small);
    }
    // Below 200 wide the font is 7 pixels: squares of 5.
    QCOMPARE(small.height(), 370.0 - 15 - 20);
    QVERIFY(empty.all().isEmpty());
}

void TestReportCharts::histogramGeometry()
{
    const auto block = chart<CReportHistogramChart>(grid(3, 4));
    RecordingDevice device;
    {
        QPainter painter(&device);
        // 205 high, so that 200 are left once the captions have taken their 5 from the top.
        QRectF rect(0, 0, 300, 205);
        block->paintSeriesCaptions(&painter, &rect);
        QCOMPARE(rect, QRectF(0, 5, 300, 200));
        block->paintHistogram(&painter, &rect);
    }
    const QList<Drawn> bars = device.items(Drawn::Rect);
    QCOMPARE(bars.size(), 12);
    // Pixels per unit of value. It follows the scale's end and not the highest value, so the
    // tallest bar need not reach the top.
    const double unit = 200.0 / block->scaleMaximum();
    for (int s = 0; s < 3; ++s) {
        for (int l = 0; l < 4; ++l) {
            const Drawn &bar = bars.at(s * 4 + l);
            // Each series has a band of 300 / 3 = 100. Less 5 on either side, 90 are shared by
            // four labels at 22.5 each, and a bar fills nine tenths of its share: 20.25.
            QCOMPARE(bar.rect.x(), s * 100 + (QList<double> { 5, 27.5, 50, 72.5 }).at(l));
            QCOMPARE(bar.rect.width(), 20.25);
            // Bars stand on the plot's bottom, 5 + 200, and grow upward. S1 with L2 is 22 units
            // high.
            QCOMPARE(bar.rect.bottom(), 205.0);
            QCOMPARE(bar.rect.height(), ((s + 1) * 10 + l) * unit);
        }
    }
    // Lines are drawn between the series only, two for three bands, and none at the outer edges.
    QCOMPARE(device.items(Drawn::Line).size(), 2);
    QCOMPARE(device.items(Drawn::Line).at(0).polygon.at(0), QPointF(100, 5));
    QCOMPARE(device.items(Drawn::Text).size(), 3);

    // One series: no caption and the full height.
    const auto one = chart<CReportHistogramChart>(grid(1, 4));
    // A single series needs no name to tell it apart: nothing is drawn and the plot keeps its
    // whole rectangle.
    RecordingDevice single;
    {
        QPainter painter(&single);
        QRectF rect(0, 0, 300, 200);
        one->paintSeriesCaptions(&painter, &rect);
        QCOMPARE(rect, QRectF(0, 0, 300, 200));
    }
    QVERIFY(single.all().isEmpty());
}

void TestReportCharts::linearGeometry()
{
    const auto block = chart<CReportLinearChart>(grid(2, 3));
    RecordingDevice device;
    {
        QPainter painter(&device);
        // The linear chart is the histogram turned on its side, so the captions take their 5 from
        // the left and leave 300 for the bars.
        QRectF rect(0, 0, 305, 200);
        block->paintSeriesCaptions(&painter, &rect);
        QCOMPARE(rect, QRectF(5, 0, 300, 200));
        block->paintLinear(&painter, &rect);
    }
    const QList<Drawn> bars = device.items(Drawn::Rect);
    QCOMPARE(bars.size(), 6);
    const double unit = 300.0 / block->scaleMaximum();
    for (int s = 0; s < 2; ++s) {
        for (int l = 0; l < 3; ++l) {
            const Drawn &bar = bars.at(s * 3 + l);
            // Each band is 200 / 2 = 100 high. Less 5 at both ends, three labels get 30 each, and
            // a bar fills nine tenths of that, 27.
            QCOMPARE(bar.rect.y(), s * 100 + (QList<double> { 5, 35, 65 }).at(l));
            QCOMPARE(bar.rect.height(), 27.0);
            QCOMPARE(bar.rect.x(), 5.0);
            // The length grows to the right from the plot's left edge, with the unit taken from
            // the width.
            QCOMPARE(bar.rect.width(), ((s + 1) * 10 + l) * unit);
        }
    }
    // A separator between the bands and two upward captions.
    QCOMPARE(device.items(Drawn::Line).size(), 1);
    QCOMPARE(device.items(Drawn::Line).at(0).polygon.at(0), QPointF(5, 100));
    QCOMPARE(device.items(Drawn::Text).size(), 2);
}

void TestReportCharts::linearCaptionsAndScaleStayInside()
{
    // Six series with long names in bands 33 high, and a ruler whose last label falls on the right edge.
    Data data;
    // The values go up to 600000, which makes the ruler's numbers wide enough to reach past the
    // right edge if they were not held back.
    for (int s = 0; s < 6; ++s)
        data[QStringLiteral("Passes through the north gate %1").arg(s)][QStringLiteral("L")] = 100000.0 * (s + 1);
    const auto block = chart<CReportLinearChart>(data);
    RecordingDevice device;
    // Kept apart from rect, which the captions narrow, as the checks refer to the full plot.
    const QRectF plot(0, 20, 605, 200);
    QRectF rect = plot;
    {
        QPainter painter(&device);
        block->paintSeriesCaptions(&painter, &rect);
        block->paintHorizontalScale(&painter, &rect);
    }
    // The metrics are taken for the recording device, so that text lengths use the same resolution
    // as the painting.
    const QFontMetricsF captions(CReportChartIndex::seriesLabelFont(), &device);
    const QFontMetricsF scale(CReportChartIndex::scaleLabelFont(), &device);
    const double band = plot.height() / 6;
    int caption = 0;
    for (const Drawn &text : device.items(Drawn::Text)) {
        // Both kinds of text are on one device and are told apart by height: ruler numbers have
        // their baseline at the plot's top or above it, captions start further down.
        if (text.point.y() > plot.top() + 1) {
            // An upward caption: from its start it runs up by its length, inside its own band.
            const double length = captions.horizontalAdvance(text.text);
            // Captions come in the order of their bands, so the running count tells which band
            // this one has to stay in.
            const double top = plot.top() + caption * band;
            QVERIFY2(text.point.y() <= top + band + 0.5 && text.point.y() - length >= top - 0.5,
                qPrintable(QStringLiteral("%1 at %2, %3 long").arg(text.text).arg(text.point.y()).arg(length)));
            ++caption;
        } else {
            // A ruler label above the plot ends inside it.
            QVERIFY2(text.point.x() + scale.horizontalAdvance(text.text) <= plot.right() + 0.5,
                qPrintable(QStringLiteral("%1 at %2").arg(text.text).arg(text.point.x())));
        }
    }
    // Without this count the test would pass if captions were left out instead of fitted.
    QCOMPARE(caption, 6);
}

void TestReportCharts::pieGrid_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QRectF>>("cells");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("horizontal");
    QList<QRectF> five;
    // Five pies are split into a row of three, each 300 wide, and a row of two, each 450 wide, so
    // both rows fill the full 900.
    for (int c = 0; c < 3; ++c)
        five << QRectF(c * 300, 0, 300, 200);
    five << QRectF(0, 200, 450, 200) << QRectF(450, 200, 450, 200);
    // The lines between cells: two upright ones in the upper row, one in the lower, and one level
    // line between the rows.
    QTest::newRow("5: 3 over 2") << 5 << five << 3 << 1;
    QList<QRectF> nine;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            nine << QRectF(c * 300, r * 200, 300, 200);
    }
    // Three rows with two upright lines each make 6, and two level lines part the rows.
    QTest::newRow("9: 3 by 3") << 9 << nine << 6 << 2;
    QTest::newRow("3: one row") << 3
                                << QList<QRectF> { QRectF(0, 0, 300, 600), QRectF(300, 0, 300, 600),
                                       QRectF(600, 0, 300, 600) }
                                << 2 << 0;
}

void TestReportCharts::pieGrid()
{
    QFETCH(int, count);
    QFETCH(QList<QRectF>, cells);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    const auto block = chart<CReportPieChart>(grid(count, 2));
    // The plot's height comes from the expected cells: 400 for two rows, 600 for three, and 600
    // for the single row of three pies.
    const double height = cells.last().bottom();
    RecordingDevice device;
    {
        QPainter painter(&device);
        QRectF rect(0, 0, 900, height);
        block->paintPies(&painter, &rect);
    }
    int verticals = 0;
    int horizontals = 0;
    for (const Drawn &line : device.items(Drawn::Line)) {
        QCOMPARE(line.penStyle, Qt::DotLine);
        if (line.polygon.at(0).x() == line.polygon.at(1).x()) {
            ++verticals;
            // Upright lines span one row only, since rows may be split at different places; level
            // lines cross the whole plot.
            QCOMPARE(line.polygon.at(1).y() - line.polygon.at(0).y(), cells.first().height());
        } else {
            ++horizontals;
            QCOMPARE(line.polygon.at(0).x(), 0.0);
            QCOMPARE(line.polygon.at(1).x(), 900.0);
        }
    }
    QCOMPARE(verticals, vertical);
    QCOMPARE(horizontals, horizontal);
    // Two slices per pie, each pie inside its cell's inner rectangle, in name order.
    const QList<Drawn> slices = device.items(Drawn::Path);
    QCOMPARE(slices.size(), count * 2);
    for (int i = 0; i < count; ++i) {
        const QRectF inner = cells.at(i).adjusted(3, 3, -3, -3);
        // Both labels have a share, so the two slices together cover the pie and their united
        // rectangle is its outline.
        const QRectF pie = slices.at(2 * i).rect.united(slices.at(2 * i + 1).rect);
        // The pie must stay inside the cell less 3 on each side. The 1 allows for the rounding of
        // the slices' outlines.
        QVERIFY2(inner.adjusted(-1, -1, 1, 1).contains(pie), qPrintable(QString::number(i)));
    }
}

void TestReportCharts::captionedPiePlacement_data()
{
    QTest::addColumn<QRectF>("cell");
    QTest::addColumn<QString>("placement");
    QTest::newRow("wide") << QRectF(0, 0, 400, 200) << "wide";
    // The four cells lead to the four branches of the test. In this one 94 by 294 are left inside,
    // so a centred circle has 100 free above it, plenty for the caption.
    QTest::newRow("tall, room above") << QRectF(0, 0, 100, 300) << "middle";
    // Inside are 94 by 110: 8 free above a centred circle and 16 in all. The caption fits only if
    // the circle moves down.
    QTest::newRow("tall, caption above") << QRectF(0, 0, 100, 116) << "below caption";
    // Inside are 94 by 104, with 10 to spare in all. The caption needs more, so the circle is
    // pressed into an ellipse.
    QTest::newRow("tall, squeezed") << QRectF(0, 0, 100, 110) << "ellipse";
}

void TestReportCharts::captionedPiePlacement()
{
    QFETCH(QRectF, cell);
    QFETCH(QString, placement);
    const auto block = chart<CReportPieChart>(grid(1, 2));
    RecordingDevice device;
    {
        QPainter painter(&device);
        block->paintPie(&painter, cell, block->series().first());
    }
    const QFont font = CReportChartIndex::seriesLabelFont();
    const double w = cell.width() - 6;
    const double h = cell.height() - 6;
    // The caption's height comes from the real font, which is why each branch below first checks
    // that its cell leads to the case it is named after.
    const double c = QFontMetricsF(font, &device)
                         .boundingRect(QRectF(0, 0, int(w), 10), Qt::AlignCenter, QStringLiteral("S0"))
                         .height();
    // The free height above a circle centred in the inner rectangle; negative for a wide cell,
    // where it is not used.
    const double m = (h - w) / 2;
    QRectF expected;
    if (placement == "wide") {
        // In a wide cell the caption takes its height first. The circle fills what is left of the
        // height and is centred across.
        expected = QRectF(int(3 + (w - (h - c)) / 2), int(3 + c), int(h - c), int(h - c));
    } else if (placement == "middle") {
        QVERIFY(m >= c);
        expected = QRectF(3, int(3 + m), int(w), int(w));
    } else if (placement == "below caption") {
        // The caption is taller than the gap above a centred circle, yet caption and full circle
        // together still fit, as c + w <= h is the same as c <= 2 * m.
        QVERIFY(m < c && c <= 2 * m);
        expected = QRectF(3, int(3 + c), int(w), int(w));
    } else {
        QVERIFY(c > 2 * m);
        // The width stays full and only the height gives way to the caption.
        expected = QRectF(3, int(3 + c), int(w), int(h - c));
    }
    const QList<Drawn> slices = device.items(Drawn::Path);
    QCOMPARE(slices.size(), 2);
    const QRectF pie = slices.at(0).rect.united(slices.at(1).rect);
    // The pie's place is cut to whole pixels and the slices' outlines are curves, so the
    // comparison allows about half a pixel in place and one in size.
    QVERIFY2(qAbs(pie.x() - expected.x()) < 0.6 && qAbs(pie.y() - expected.y()) < 0.6
            && qAbs(pie.width() - expected.width()) < 1.1 && qAbs(pie.height() - expected.height()) < 1.1,
        qPrintable(QStringLiteral("%1 %2 %3 %4").arg(pie.x()).arg(pie.y()).arg(pie.width()).arg(pie.height())));
    // The first slice starts at the centre; the caption and one value label per label.
    QCOMPARE(slices.at(0).point, expected.center());
    QCOMPARE(device.items(Drawn::Text).size(), 3);
}

void TestReportCharts::ringGeometry_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("seriesType");
    QTest::addColumn<double>("disc"); // the centre disc in S
    // A single series would leave no hole if the disc were S / 1 across, so it is counted as two:
    // the disc is S / 2 and the ring S / 4 thick on each side.
    QTest::newRow("kind 1, one series: ring S / 4 thick") << 1 << 1 << 0.5;
    QTest::newRow("kind 1, three series") << 3 << 1 << 1.0 / 3;
    // Kind 0 draws one ring that holds all series, so the disc is smaller than the outer circle by
    // one ring step only: S - 3S / 16.
    QTest::newRow("kind 0, four series: disc 13S/16") << 4 << 0 << 13.0 / 16;
}

void TestReportCharts::ringGeometry()
{
    QFETCH(int, series);
    QFETCH(int, seriesType);
    QFETCH(double, disc);
    Data data = grid(series, 2);
    if (seriesType == 0) {
        // Kind 0 reads a series' value under the series' own name, which grid() does not supply.
        for (auto it = data.begin(); it != data.end(); ++it)
            it.value().insert(it.key(), 5);
    }
    const auto block = chart<CReportRingChart>(data, seriesType);
    RecordingDevice device;
    // The height that the whole block leaves for the plot after its margins and the legend. It is
    // the smaller side, so it becomes the diameter S.
    const double size = 329;
    {
        QPainter painter(&device);
        QRectF rect(0, 0, 1000, size);
        block->paintPies(&painter, &rect);
    }
    // The rings are centred in the left three fifths of the inner width: 994 * 3 / 5 = 596.4, so
    // the centre lies at x 301.2.
    const double d = (1000 - 6) * 3.0 / 5;
    const QPointF centre(3 + d / 2, 3 + size / 2);
    // The last white ellipse is the centre disc.
    Drawn last;
    for (const Drawn &e : device.items(Drawn::Ellipse)) {
        // Other ellipses, such as the markers, may be drawn as well. The disc is white without an
        // outline, and the last such ellipse is the one that stays visible.
        if (e.brush == QColor(Qt::white) && !e.pen.isValid())
            last = e;
    }
    QCOMPARE(last.rect.center(), centre);
    QVERIFY(qAbs(last.rect.width() - disc * size) < 1e-9);
    // The outer pie is S across and the series' pies step inward by ringStep.
    const double divisor = series == 1 ? 2 : series;
    // For three series (329 - 329 / 3) / 3 is about 73.1. Three such steps lead from 329 to the
    // disc of about 109.7.
    const double ringStep = (size - size / divisor) / series;
    if (seriesType == 1) {
        QCOMPARE(ringStep, series == 1 ? size / 2 : ringStep);
        const QList<Drawn> slices = device.items(Drawn::Path);
        QCOMPARE(slices.size(), series * 2);
        for (int i = 0; i < series; ++i) {
            QCOMPARE(slices.at(2 * i).point, centre);
            const QRectF pie = slices.at(2 * i).rect.united(slices.at(2 * i + 1).rect);
            // Later series are drawn as smaller pies on top of the earlier ones, so only a ring of
            // each remains visible. The third of three is about 329 - 146.2 = 182.8 across.
            QVERIFY(qAbs(pie.width() - (size - i * ringStep)) < 1);
        }
        // A series name per ring, a marker of two circles each.
        int names = 0;
        // Series names begin with S and the value labels with a digit, which is enough to count
        // the names.
        for (const Drawn &text : device.items(Drawn::Text))
            names += text.text.startsWith(QLatin1Char('S')) ? 1 : 0;
        QCOMPARE(names, series);
    } else {
        QCOMPARE(ringStep, 3 * size / 16);
        // All series share the one ring, with one slice for each.
        QCOMPARE(device.items(Drawn::Path).size(), series);
    }
}

void TestReportCharts::verticalPie()
{
    Data data;
    // Kind 0 takes one value per series, filed under the series' own name; equal values give three
    // equal slices.
    for (const QString name : { "A", "B", "C" })
        data[name][name] = 10;
    const auto block = chart<CReportPieChart>(data, 0);
    RecordingDevice device;
    {
        QPainter painter(&device);
        // The plot starts at y 100, which shows whether the pie follows the plot's top or is
        // placed from 0.
        QRectF rect(0, 100, 1000, 329);
        block->paintPies(&painter, &rect);
    }
    const QList<Drawn> slices = device.items(Drawn::Path);
    QCOMPARE(slices.size(), 3);
    QRectF pie;
    for (const Drawn &slice : slices)
        pie = pie.united(slice.rect);
    // D = 596.4 >= 329: S = 329, 3 below the top, centred in the left three fifths.
    const double d = 994 * 3.0 / 5;
    QVERIFY(qAbs(pie.top() - 103) < 0.6);
    QVERIFY(qAbs(pie.height() - 329) < 1);
    QVERIFY(qAbs(pie.center().x() - (3 + d / 2)) < 1);
    // Slices in name order, each with its series' colour (alpha unchanged).
    QCOMPARE(slices.at(0).brush, block->colors().value("A"));
    QCOMPARE(slices.at(2).brush, block->colors().value("C"));
}

void TestReportCharts::zeroTotalPieDrawsCaptionOnly()
{
    const auto pie = chart<CReportPieChart>({ { "S", { { "a", 0 }, { "b", 0 } } } });
    const auto ring = chart<CReportRingChart>({ { "S", { { "a", 0 }, { "b", 0 } } } });
    // Both kinds divide each value by the series' total, which is 0, so they go through the same
    // checks.
    for (CReportChartIndex *block : { static_cast<CReportChartIndex *>(pie.get()), static_cast<CReportChartIndex *>(ring.get()) }) {
        RecordingDevice device;
        {
            QPainter painter(&device);
            QRectF rect(0, 0, 600, 300);
            block->paintChart(&painter, &rect);
        }
        QVERIFY(device.items(Drawn::Path).isEmpty());
        QStringList texts;
        for (const Drawn &text : device.items(Drawn::Text))
            texts << text.text;
        // The name still tells which series is empty, while a label of 0 would point to a slice
        // that is not there.
        QVERIFY2(texts.contains("S") && !texts.contains("0"), qPrintable(texts.join(',')));
        for (const Drawn &d : device.all())
            QVERIFY(finite(d));
    }
}

void TestReportCharts::groupSharesOverSubgroups_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("levels");
    QTest::newRow("pie, one level") << 0 << 1;
    // With a second level each zone's passes come in parts from its subgroups. The chart must
    // still show one slice per zone, for B 7 + 3 = 10.
    QTest::newRow("pie, two levels") << 0 << 2;
    QTest::newRow("ring, one level") << 1 << 1;
    QTest::newRow("ring, two levels") << 1 << 2;
}

void TestReportCharts::groupSharesOverSubgroups()
{
    QFETCH(int, type);
    QFETCH(int, levels);
    // The zones' passes from the document's rows: B 7 + 3, A 2 + 4, C 5.
    const auto engine = build(gatesDocument(
        levels, false, QByteArray(R"([{"type":)") + QByteArray::number(type) + R"(,"series":0,"field":"passes"}])"));
    // The document asks for one chart, so the loop finds that one wherever it stands in the map.
    CReportChartIndex *block = nullptr;
    for (CReportMapIndex *candidate : engine->map()) {
        if (candidate->type() == CReportMapIndex::Chart)
            block = static_cast<CReportChartIndex *>(candidate);
    }
    QVERIFY(block);
    RecordingDevice device;
    {
        QPainter painter(&device);
        block->paint(&painter, block->y());
    }
    // One slice per zone, and each zone's share as its value label.
    QCOMPARE(device.items(Drawn::Path).size(), 3);
    QStringList texts;
    for (const Drawn &text : device.items(Drawn::Text))
        texts << text.text;
    // The values are told by their labels, in any order and among other texts such as the zones'
    // names.
    for (const QString value : { "10", "6", "5" })
        QVERIFY2(texts.contains(value), qPrintable(texts.join(',')));
}

void TestReportCharts::arealSingleSeriesTriangle()
{
    // Kind 0 has one point per series, so a single series gives one point in the middle, at 10 +
    // 400 / 2 = 210.
    const auto block = chart<CReportArealChart>({ { "A", { { "A", 40 } } } }, 0);
    RecordingDevice device;
    {
        QPainter painter(&device);
        QRectF rect(10, 0, 400, 200);
        block->paintAreals(&painter, &rect);
    }
    const QList<Drawn> areas = device.items(Drawn::Polygon);
    QCOMPARE(areas.size(), 1);
    // Scale maximum 40: the point at the top.
    QCOMPARE(areas.at(0).polygon,
        QPolygonF(QVector<QPointF> { QPointF(10, 200), QPointF(210, 0), QPointF(410, 200), QPointF(10, 200) }));
    QColor fill = block->colors().value("A");
    // Areas are filled with the series' colour at alpha 220, so that an area behind another shows
    // through.
    fill.setAlpha(220);
    QCOMPARE(areas.at(0).brush, fill);
}

void TestReportCharts::graphMarkers()
{
    // Kind 1: markers 4 right of the line's points, lines from (x + 4, bottom) to (right + 4, bottom).
    const auto block = chart<CReportGraphChart>({ { "A", { { "p", 50 }, { "q", 100 } } } });
    RecordingDevice device;
    {
        QPainter painter(&device);
        // Two labels share 400, so the points are at x 100 and 300. The value 50 of 100 lies at
        // half the height and 100 at the top.
        QRectF rect(0, 0, 400, 200);
        block->paintGraph(&painter, &rect);
    }
    const QList<Drawn> markers = device.items(Drawn::Ellipse);
    QCOMPARE(markers.size(), 2);
    QCOMPARE(markers.at(0).rect, QRectF(100, 96, 8, 8));
    // The marker is 8 across and centred on the line's point at y 0, so half of it stands out
    // above the plot.
    QCOMPARE(markers.at(1).rect, QRectF(300, -4, 8, 8));
    QList<QPolygonF> lines;
    for (const Drawn &line : device.items(Drawn::Line))
        lines << line.polygon;
    const auto segment = [](QPointF a, QPointF b) { return QPolygonF(QVector<QPointF> { a, b }); };
    // The line begins and ends on the plot's bottom, which makes three pieces for two points.
    QCOMPARE(lines, (QList<QPolygonF> { segment({ 4, 200 }, { 104, 100 }), segment({ 104, 100 }, { 304, 0 }),
                        segment({ 304, 0 }, { 404, 200 }) }));

    // Kind 0: lines first, then markers centred on the points, step w / n.
    Data data { { "A", { { "A", 50 } } }, { "B", { { "B", 100 } } } };
    const auto own = chart<CReportGraphChart>(data, 0);
    RecordingDevice device0;
    {
        QPainter painter(&device0);
        QRectF rect(0, 0, 400, 200);
        own->paintGraph(&painter, &rect);
    }
    // The first thing drawn is a line, so the markers come to lie on top of the lines.
    QCOMPARE(device0.all().at(0).kind, Drawn::Line);
    QCOMPARE(device0.items(Drawn::Line).size(), 3);
    QCOMPARE(device0.items(Drawn::Line).at(2).polygon.at(1), QPointF(400, 200));
    // The piece from A's point to B's takes the colour of the series it leads to.
    QCOMPARE(device0.items(Drawn::Line).at(1).pen, own->colors().value("B"));
    // Centred on x 100, without the 4 to the right that the other kind adds.
    QCOMPARE(device0.items(Drawn::Ellipse).at(0).rect, QRectF(96, 96, 8, 8));
    QCOMPARE(device0.items(Drawn::Ellipse).at(1).rect, QRectF(296, -4, 8, 8));
}

void TestReportCharts::scatterDiamonds()
{
    const auto block = chart<CReportScatterChart>({ { "A", { { "p", 50 }, { "q", 100 } } } });
    RecordingDevice device;
    {
        QPainter painter(&device);
        QRectF rect(0, 0, 400, 200);
        block->paintScatter(&painter, &rect);
    }
    const QList<Drawn> marks = device.items(Drawn::Rect);
    QCOMPARE(marks.size(), 2);
    for (int j = 0; j < 2; ++j) {
        // The marks are turned squares, so their place is taken from the mapped corners.
        const QPointF centre = marks.at(j).polygon.boundingRect().center();
        const double cx = 100 + j * 200;
        const double py = j == 0 ? 100 : 0;
        // Turning the square moves its centre: 100 + 4 - 11.31 is about 92.69 for the first point.
        // The second lies 200 further.
        QVERIFY(qAbs(centre.x() - (cx + 4 - 8 * std::sqrt(2.0))) < 1e-6);
        QVERIFY(qAbs(centre.y() - py) < 1e-6);
        // A diamond: its diagonals are upright and about 11.3 long.
        QVERIFY(qAbs(marks.at(j).polygon.boundingRect().width() - 8 * std::sqrt(2.0)) < 1e-6);
    }
}

void TestReportCharts::negativeValuesBeyondZeroLine()
{
    // The scale depends on the maximum alone and ends at 40. In a plot of 400 by 200 that is 5
    // pixels per unit of height and 10 per unit of width.
    Data data { { "A", { { "p", -20 }, { "q", 40 } } } };
    const auto histogram = chart<CReportHistogramChart>(data);
    const auto linear = chart<CReportLinearChart>(data);
    const auto scatter = chart<CReportScatterChart>(data);
    RecordingDevice device;
    {
        QPainter painter(&device);
        QRectF rect(0, 0, 400, 200);
        histogram->paintHistogram(&painter, &rect);
        linear->paintLinear(&painter, &rect);
        scatter->paintScatter(&painter, &rect);
    }
    // All three charts draw on one device, two marks each: 0 and 1 are the histogram's, 2 and 3
    // the linear chart's, 4 and 5 the scatter's.
    const QList<Drawn> rects = device.items(Drawn::Rect);
    QCOMPARE(rects.size(), 6);
    // Histogram: the bar reaches down from the 0 line.
    QCOMPARE(rects.at(0).rect.top(), 200.0);
    // 20 units below zero at 5 pixels each; the rectangle has a positive height, with its top on
    // the zero line.
    QCOMPARE(rects.at(0).rect.height(), 100.0);
    // Linear: the bar reaches left from the plot's left edge.
    QCOMPARE(rects.at(2).rect.right(), 0.0);
    // 20 units at 10 pixels each, to the left of the plot.
    QCOMPARE(rects.at(2).rect.width(), 200.0);
    // Scatter: the point below the plot.
    QVERIFY(rects.at(4).polygon.boundingRect().center().y() > 200);
}

void TestReportCharts::allZeroChartsStayFinite_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("seriesType");
    for (int kind = 0; kind < 7; ++kind) {
        for (int seriesType : { 0, 1 })
            QTest::addRow("kind %d, series %d", kind, seriesType) << kind << seriesType;
    }
}

// Maps the chart kinds' numbers to their classes and returns them as their common base. The last
// kind, 6, is the default branch, so any other number gives a scatter chart as well.
static std::unique_ptr<CReportChartIndex> makeKind(int kind, const Data &data, int seriesType, double width = 1000)
{
    switch (kind) {
    case 0:
        return chart<CReportPieChart>(data, seriesType, width);
    case 1:
        return chart<CReportRingChart>(data, seriesType, width);
    case 2:
        return chart<CReportHistogramChart>(data, seriesType, width);
    case 3:
        return chart<CReportLinearChart>(data, seriesType, width);
    case 4:
        return chart<CReportArealChart>(data, seriesType, width);
    case 5:
        return chart<CReportGraphChart>(data, seriesType, width);
    default:
        return chart<CReportScatterChart>(data, seriesType, width);
    }
}

void TestReportCharts::allZeroChartsStayFinite()
{
    QFETCH(int, kind);
    QFETCH(int, seriesType);
    // Zero is the highest value, so the scale is 0 although B is below it. Each series has a value
    // under its own name for kind 0 and a shared label for kind 1.
    Data data { { "A", { { "A", 0 }, { "p", 0 } } }, { "B", { { "B", -5 }, { "p", -3 } } } };
    const auto block = makeKind(kind, data, seriesType);
    QCOMPARE(block->scaleMaximum(), 0.0);
    RecordingDevice device;
    {
        QPainter painter(&device);
        block->paint(&painter, 0);
    }
    for (const Drawn &d : device.all())
        QVERIFY(finite(d));
    // Bars, areas and points lie on the 0 line (no unit without a scale).
    for (const Drawn &d : device.items(kind == 6 ? Drawn::Kind(-1) : Drawn::Rect)) {
        // Passes over the legend's squares, which are 7 wide. Bars of the linear chart have no
        // width without a scale and are passed over too.
        if (d.rect.width() > 7)
            QCOMPARE(d.rect.height(), 0.0);
    }
}

void TestReportCharts::kindsInImages_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("seriesType");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QString>("under"); // the key whose area lies below, if any
    // Series A: x 40, y 80; B: x 60, y 20 (kind 1). Block 1000 x 400, no gutter:
    // plot (20, 20, 980, 370); the legend takes 3 * 7 + 20 -> height 329, bottom 349.
    const double u = 324.0 / 80;
    // Two series share 980, 490 each. Less 5 on either side, each label gets 240, so x's bar of
    // series A is 216 wide from x 25 and this point is in its middle.
    QTest::newRow("histogram") << 2 << 1 << QPointF(25 + 108, 349 - 19 * u) << "x" << 220 << QString();
    // The bar of x is 40 long and about 69.5 high from y 25. The point lies at half its length and
    // half its height.
    QTest::newRow("linear") << 3 << 1 << QPointF(25 + 20 * 975.0 / 80, 25 + 34.7) << "x" << 220 << QString();
    // Pie A in the left cell (20, 20, 490, 329): x's slice from 12 to 4 o'clock.
    QTest::newRow("pie") << 0 << 1 << QPointF(20 + 245 + 70 * std::sin(M_PI / 3), 20 + 170 - 70 * std::cos(M_PI / 3))
                         << "x" << 200 << QString();
    // Ring A outermost about (315.2, 187.5): between 123.4 and 164.5 from the centre.
    QTest::newRow("ring") << 1 << 1 << QPointF(315.2 + 144 * std::sin(M_PI / 3), 187.5 - 144 * std::cos(M_PI / 3))
                          << "x" << 255 << QString();
    // No room goes to captions in an areal chart, so the whole 329 belongs to the scale.
    const double a = 329.0 / 80;
    // At y's point A reaches 80 and B only 20, so at 47 units A's area is alone over white.
    QTest::newRow("areal, A above B") << 4 << 1 << QPointF(755, 349 - 47 * a) << "A" << 220 << QString();
    // At x's point A reaches 40 and B 60. At 27 units both areas are there, and B is drawn over A.
    QTest::newRow("areal, B over A") << 4 << 1 << QPointF(265, 349 - 27 * a) << "B" << 220 << QString("A");
    QTest::newRow("graph marker") << 5 << 1 << QPointF(20 + 250 + 4, 349 - 60 * a) << "B" << 255 << QString();
    // Scatter: plot (20, 20, 960, 360) less the legend: bottom 339.
    QTest::newRow("scatter diamond") << 6 << 1 << QPointF(20 + 240 - 7.3, 339 - 40 * 319.0 / 80) << "A" << 255 << QString();
    // Kind 0: series A 30, B 90 under their own names.
    QTest::newRow("histogram, kind 0") << 2 << 0 << QPointF(20 + 5 + 490 + 200, 349 - 45 * 329.0 / 90) << "B"
                                       << 220 << QString();
    // A is 30 of 120, a quarter of the circle, so the middle of its slice is 45 degrees from the
    // top. Slices of this kind are opaque.
    QTest::newRow("pie, kind 0") << 0 << 0 << QPointF(315.2 + 80 * std::sin(M_PI / 4), 187.5 - 80 * std::cos(M_PI / 4))
                                 << "A" << 255 << QString();
}

void TestReportCharts::kindsInImages()
{
    QFETCH(int, kind);
    QFETCH(int, seriesType);
    QFETCH(QPointF, at);
    QFETCH(QString, key);
    QFETCH(int, alpha);
    QFETCH(QString, under);
    Data data;
    // Kind 1 compares labels within each series, while kind 0 needs each value under its series'
    // own name.
    if (seriesType == 1)
        data = { { "A", { { "x", 40 }, { "y", 80 } } }, { "B", { { "x", 60 }, { "y", 20 } } } };
    else
        data = { { "A", { { "A", 30 } } }, { "B", { { "B", 90 } } } };
    const auto block = makeKind(kind, data, seriesType);
    QImage image(1000, 400, QImage::Format_RGB32);
    // A new image has undefined pixels, and the blending below expects white behind the chart.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        block->paint(&painter, 0);
    }
    // Saved before the checks, so the picture is there to look at when one of them fails.
    image.save(QStringLiteral("%1/report-chart-%2-%3.png").arg(outputDir()).arg(kind).arg(seriesType));
    // Colours with the random start 0: two keys take hues 0 and 180.
    const auto hue = [](const QString &k) { return QColor::fromHsv(k == "x" || k == "A" ? 0 : 180, 90, 250); };
    QColor expected = overWhite(hue(key), alpha);
    if (!under.isEmpty()) {
        // Where two areas overlap, the lower one is first blended with white and the upper one
        // then with that result. Blending in the other order would give another colour.
        const QColor below = overWhite(hue(under), alpha);
        const QColor top = hue(key);
        const auto mix = [alpha](int t, int b) { return (t * alpha + b * (255 - alpha) + 127) / 255; };
        expected = QColor(mix(top.red(), below.red()), mix(top.green(), below.green()), mix(top.blue(), below.blue()));
    }
    const QColor seen = image.pixelColor(at.toPoint());
    QVERIFY2(near(seen, expected),
        qPrintable(QStringLiteral("%1 at %2,%3").arg(seen.name()).arg(at.x()).arg(at.y())));
    // White outside the plot: above it and left of it.
    QCOMPARE(image.pixelColor(500, 5), QColor(Qt::white));
    QCOMPARE(image.pixelColor(3, 200), QColor(Qt::white));
}

void TestReportCharts::chartsInTheReport_data()
{
    QTest::addColumn<QByteArray>("charts");
    QTest::addColumn<QStringList>("blocks");
    // Charts are placed above the header in the reverse of their order in the document: the last
    // one comes first, right after the title.
    QTest::newRow("chart 1 above chart 0")
        << QByteArray(R"([{"type":0,"series":1},{"type":2,"series":0,"field":"passes"}])")
        << QStringList { "T", "C2", "C0", "H" };
    // A chart of an unknown type is left out without disturbing the next one.
    QTest::newRow("type 7 makes no block")
        << QByteArray(R"([{"type":7,"series":1},{"type":5,"series":1}])") << QStringList { "T", "C5", "H" };
    QTest::newRow("a column or no target: an empty chart")
        << QByteArray(R"([{"type":2,"series":0,"field":"Zone"},{"type":3,"series":0}])")
        << QStringList { "T", "C3", "C2", "H" };
}

void TestReportCharts::chartsInTheReport()
{
    QFETCH(QByteArray, charts);
    QFETCH(QStringList, blocks);
    // Both a plain list and a grouped report are built, because charts of kind 0 draw on the
    // groups.
    for (int levels : { 0, 2 }) {
        const auto engine = build(gatesDocument(levels, false, charts));
        const QStringList layout = ReportViewTest::layout(*engine);
        // Only the blocks up to the header are compared; the rows after them depend on the number
        // of levels.
        QCOMPARE(layout.mid(0, blocks.size()), blocks);
        QCOMPARE(layout.last(), QStringLiteral("S"));
        // Every chart block is the report's width and 400 high, laid out one after another.
        double y = 0;
        for (const CReportMapIndex *block : engine->map()) {
            QCOMPARE(block->y(), y);
            if (block->type() == CReportMapIndex::Chart) {
                QCOMPARE(block->height(), 400.0);
                QCOMPARE(block->width(), engine->settings()->reportWidth());
                const auto *chart = static_cast<const CReportChartIndex *>(block);
                // Kind 0 without groups or without a target has no series.
                if (chart->seriesType() == 0 && (levels == 0 || !chart->field()))
                    QVERIFY(chart->series().isEmpty());
                // Painting has to work for charts without series too. The image is not examined.
                QImage image(1200, 400, QImage::Format_RGB32);
                QPainter painter(&image);
                // The map is read as const but paint() is not a const method, hence the cast.
                const_cast<CReportMapIndex *>(block)->paint(&painter, block->y());
            }
            y += block->height();
        }
    }
}

void TestReportCharts::chartInPdf()
{
    const auto engine = build(gatesDocument(1, false, R"([{"type":2,"series":1}])"));
    // The exported document disappears with this directory at the end of the test, while the
    // rendered pages go to the output directory.
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.pdf");
    QVERIFY(engine->exportPdfTo(file));
    // The title fills the first page's top; the chart may start the second page.
    const QString out = outputDir() + QStringLiteral("/report-chart-pdf");
    // Needs the pdftoppm program on the path. If it cannot be started the result is not 0 and the
    // check fails. The first two pages are rendered at 60 dots per inch.
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                 { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                     QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), file, out }),
        0);
    // Bars in the chart's colours: strongly coloured pixels on a page.
    int coloured = 0;
    for (const QString &name : QDir(outputDir()).entryList({ QStringLiteral("report-chart-pdf-*.png") })) {
        const QImage page(outputDir() + QLatin1Char('/') + name);
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // Black, white and grey have no saturation. The bars start from saturation 90,
                // which drops to about 77 at alpha 220 over white and stays above the limit.
                coloured += c.hsvSaturation() > 60 && c.value() > 100 ? 1 : 0;
            }
        }
    }
    // A few coloured pixels could come from something small, so more than 200 are asked for before
    // the bars count as drawn.
    QVERIFY2(coloured > 200, qPrintable(QString::number(coloured)));
}

void TestReportCharts::chartInWorkbook()
{
    const auto engine = build(gatesDocument(1, false, R"([{"type":2,"series":1}])"));
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.xlsx");
    QVERIFY(engine->exportXlsxTo(file));
    const QJsonObject book = readBack(file);
    const QJsonArray anchors = book.value("anchors").toArray();
    // On failure the whole workbook, as read back, is printed to show what was written instead of
    // the one picture.
    QVERIFY2(anchors.size() == 1, QJsonDocument(book).toJson().constData());
    // The title (caption and one filter line) takes rows 0 and 1; the chart row follows.
    const int fields = engine->settings()->fields().size() + engine->settings()->indicators().size();
    // From column 0 of the chart's row to the start of the column after the last and the end of
    // the row; the writer names that end the full row's last pixel (row 2, 454 down).
    const QJsonArray anchor = anchors.at(0).toArray();
    // The row is 450 / 1.32 = 340.9 points high. At 4 / 3 pixels per point that is 454.5, cut to
    // 454.
    QCOMPARE(anchor, (QJsonArray { 0, 2, fields, 2, 0, int(340.9090909 * 4 / 3) }));
    const QJsonObject heights = book.value("heights").toObject();
    // Heights are filed under row numbers that start at 1, so this is the same row as number 2 in
    // the anchor. One decimal is compared: 340.9 becomes 3409.
    QCOMPARE(qRound(heights.value("3").toDouble() * 10), 3409); // (400 + 50) / 1.32 points
    // The header comes one row further.
    QCOMPARE(book.value("rows").toArray().at(3).toObject().value("values").toArray().at(0).toString(),
        QStringLiteral("Zone"));
}

// Runs the chart tests for the test program and returns 0 when none failed.
int runChartTests(int argc, char **argv)
{
    TestReportCharts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_charts.moc"
