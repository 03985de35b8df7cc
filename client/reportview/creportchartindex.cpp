/*
 * Turns one chart of a report into a block that can be drawn on the screen, on a printed page or
 * as a picture in a worksheet. The factory picks the derived kind, fills its series and labels
 * from the engine's data, then prepares the colours and the value scale from them. Each output
 * form works out a plot rectangle and passes it to the derived paintChart(), for which the legend
 * and ruler helpers are meant. The legend shortens that rectangle, so it has to be painted before
 * whatever must fit above it.
 */
#include "creportchartindex.h"

#include "creportarealchart.h"
#include "creportbackend.h"
#include "creportchartseries.h"
#include "creportfield.h"
#include "creportgraphchart.h"
#include "creporthistogramchart.h"
#include "creportlinearchart.h"
#include "creportpiechart.h"
#include "creportringchart.h"
#include "creportscatterchart.h"
#include "creportsettings.h"
#include "xlsxworksheet.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator64>

#include <cmath>
#include <limits>

namespace {

CReportChartIndex::RandomSource &randomSource()
{
    static CReportChartIndex::RandomSource source;
    return source;
}

double randomDouble()
{
    const CReportChartIndex::RandomSource &source = randomSource();
    return source ? source() : QRandomGenerator64::global()->generateDouble();
}

} // namespace

CReportChartIndex::CReportChartIndex(int chartType)
    : CReportMapIndex(Chart, 0)
    , m_chartType(chartType)
{ }

CReportChartIndex::~CReportChartIndex()
{
    qDeleteAll(m_series);
}

void CReportChartIndex::setRandomSource(RandomSource source)
{
    randomSource() = std::move(source);
}

// The caller owns the returned block. An engine without settings or an index outside the chart
// count also gives null.
CReportChartIndex *CReportChartIndex::createChartInstanse(CReportBackend *engine, int chart)
{
    const CReportSettings *settings = engine ? engine->settings() : nullptr;
    if (!settings || chart < 0 || chart >= settings->chartsCount() || !settings->chartVisible(chart))
        return nullptr;
    CReportChartIndex *block = nullptr;
    switch (settings->chartType(chart)) {
    case Pie:
        block = new CReportPieChart();
        break;
    case Ring:
        block = new CReportRingChart();
        break;
    case Histogram:
        block = new CReportHistogramChart();
        break;
    case Linear:
        block = new CReportLinearChart();
        break;
    case Areal:
        block = new CReportArealChart();
        break;
    case Graph:
        block = new CReportGraphChart();
        break;
    case Scatter:
        block = new CReportScatterChart();
        break;
    default:
        return nullptr;
    }
    // fill() reads the field and the series type to choose number formats, so both are set first;
    // prepare() comes last because it needs the labels, series and maximum that fill() collects.
    block->setField(settings->chartField(chart));
    block->setSeriesType(settings->chartSeries(chart) != 0 ? IndicatorSeries : TargetSeries);
    block->fill(engine->chartData(chart), engine->chartTypes());
    block->setGroupValues(engine->chartGroupValues(chart));
    block->prepare();
    return block;
}

void CReportChartIndex::setY(double y)
{
    m_y = y;
}

void CReportChartIndex::init()
{
    m_width = m_engine && m_engine->settings() ? m_engine->settings()->reportWidth() : 0;
    m_height = 400;
}

// Each outer key becomes a series and each inner key a category label. Indicator series take their
// format from types, 0 if absent; otherwise the field's value type applies, and without a field
// the series keeps its default.
void CReportChartIndex::fill(const QMap<QString, QMap<QString, double>> &data, const QMap<QString, int> &types)
{
    for (auto entry = data.constBegin(); entry != data.constEnd(); ++entry) {
        auto *series = new CReportChartSeries(this, entry.key());
        if (m_seriesType == IndicatorSeries)
            series->setType(types.value(entry.key(), 0));
        else if (m_field)
            series->setType(m_field->valueType());
        for (auto value = entry.value().constBegin(); value != entry.value().constEnd(); ++value)
            series->addValue(value.key(), value.value());
        // Added after its values, because addSeries() reads the series' maximum at that moment.
        addSeries(series);
    }
}

// Takes ownership of the series. m_maximum starts at 0, so a series with only negative values
// leaves it unchanged.
void CReportChartIndex::addSeries(CReportChartSeries *series)
{
    // One series per name: a second series of the same name replaces the first.
    CReportChartSeries *&slot = m_series[series->label()];
    if (slot != series)
        delete slot;
    slot = series;
    if (series->maximum() > m_maximum)
        m_maximum = series->maximum();
}

// Labels keep the order in which they first appear; the values legend and its colours follow it.
void CReportChartIndex::addLabel(const QString &label)
{
    if (!m_labels.contains(label))
        m_labels.append(label);
}

void CReportChartIndex::prepare()
{
    prepareColors();
    prepareScale();
}

// 0 gives legend entries and colours to the series, 1 to the category labels.
int CReportChartIndex::legentType() const
{
    return (m_chartType == Areal || m_chartType == Graph || m_chartType == Scatter) ? 0 : 1;
}

void CReportChartIndex::prepareColors()
{
    if (legentType() == 0)
        prepareSeriesColors();
    else
        prepareValuesColors();
}

void CReportChartIndex::prepareValuesColors()
{
    colorKeys(m_labels);
}

void CReportChartIndex::prepareSeriesColors()
{
    m_colors.clear();
    colorKeys(m_series.keys());
}

// Gives each key a hue and, once the hues run out, starts another pass with more saturation and
// less value. With 5 keys the step is 72, and a start of 10 gives the hues 10, 154, 298, 82 and
// 226. With 20 keys there are 18 fixed hues, so the key at index 18 gets hue 0 again, with
// saturation 92 and value 245 instead of 90 and 250.
void CReportChartIndex::colorKeys(const QStringList &keys)
{
    const int count = keys.size();
    if (count == 0)
        return;
    const int perPass = 100 / count;
    const int halfPass = perPass / 2;
    int step = 20;
    int start = 0;
    if (count <= 17) {
        step = 360 / count;
        // The start stays below one step, so up to 17 keys find at least as many hues as keys and
        // need no second pass.
        start = int(step * randomDouble());
    }
    QList<int> hues;
    // Every second hue comes first and those between follow, so neighbours within a run are two
    // steps apart.
    for (int hue = start; hue < 360; hue += 2 * step)
        hues.append(hue);
    for (int hue = start + step; hue < 360; hue += 2 * step)
        hues.append(hue);
    const int hueCount = hues.size();
    for (int k = 0; k < count; ++k) {
        const int pass = k / hueCount;
        // Past the usable range of saturation and value the colours stay at its edge.
        const int saturation = qBound(0, 90 + pass * halfPass, 255);
        const int value = qBound(0, 250 - pass * perPass, 255);
        m_colors.insert(keys.at(k), QColor::fromHsv(hues.at(k % hueCount), saturation, value, 255));
    }
}

// The size of the maximum picks the step, and the scale ends at a multiple of it: 0.37 gives 0.5,
// 7.25 gives 8, 345 gives 350 and 1234 gives 1300. The multiplier of 10 keeps one decimal digit in
// whole-number arithmetic; without it a step of 0.5 would truncate to 0.
void CReportChartIndex::prepareScale()
{
    const double m = m_maximum;
    double step = 100;
    double multiplier = 1;
    if (m < 1) {
        step = 0.5;
        multiplier = 10;
    } else if (m < 10) {
        step = 1;
        multiplier = 10;
    } else if (m < 100) {
        step = 5;
    } else if (m < 1000) {
        step = 50;
    }
    m_step = step;
    m_scaleMaximum = scaleTo(m, step, multiplier);
    m_onePercent = m_scaleMaximum / 100;
}

// For 7.25 with step 1 and multiplier 10, d is 72, e is 10 and r is 2, so the result is (72 - 2 +
// 10) / 10 = 8. An exact multiple stays as it is. A negative remainder adds nothing, since
// dropping it already moves the value up: -7 with step 5 gives -5.
double CReportChartIndex::scaleTo(double value, double step, double multiplier)
{
    const double scaled = value * multiplier;
    const double whole = step * multiplier;
    // Whole numbers in 64 bits; beyond that range the value is kept as it is.
    constexpr double limit = 9.0e18;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= limit || std::fabs(whole) >= limit)
        return value;
    const qint64 d = qint64(scaled);
    const qint64 e = qint64(whole);
    // A step that truncates to 0 cannot be a divisor; the value is then only cut to the
    // multiplier's resolution.
    if (e == 0)
        return double(d) / multiplier;
    const qint64 r = d % e;
    qint64 added = 0;
    if (r != 0 && double(r) / double(e) >= 0)
        added = e;
    return double(d - r + added) / multiplier;
}

QPen CReportChartIndex::primaryLinePen()
{
    return QPen(QColor(200, 200, 200), 1);
}

QPen CReportChartIndex::secondaryLinePen()
{
    return QPen(QBrush(QColor(235, 235, 235)), 1, Qt::DotLine);
}

QFont CReportChartIndex::legentLabelFont()
{
    QFont font;
    font.setPixelSize(9);
    return font;
}

QFont CReportChartIndex::seriesLabelFont()
{
    QFont font;
    font.setWeight(QFont::Bold);
    font.setPixelSize(9);
    return font;
}

QFont CReportChartIndex::scaleLabelFont()
{
    QFont font;
    font.setPixelSize(7);
    return font;
}

void CReportChartIndex::paintLegend(QPainter *painter, QRectF *rect)
{
    if (legentType() == 0)
        paintSeriesLegend(painter, rect);
    else
        paintValuesLegend(painter, rect);
}

void CReportChartIndex::paintValuesLegend(QPainter *painter, QRectF *rect)
{
    paintKeysLegend(painter, rect, m_labels);
}

void CReportChartIndex::paintSeriesLegend(QPainter *painter, QRectF *rect)
{
    paintKeysLegend(painter, rect, m_series.keys());
}

// Draws up to two centred rows of swatches and names; keys that do not fit in them are left out.
// Without keys the rectangle keeps its height.
void CReportChartIndex::paintKeysLegend(QPainter *painter, QRectF *rect, const QStringList &keys)
{
    if (keys.isEmpty())
        return;
    const double w = rect->width();
    QFont font = legentLabelFont();
    if (w < 200)
        font.setPixelSize(7);
    else if (w < 300)
        font.setPixelSize(8);
    const int sq = font.pixelSize() - 2;
    painter->setFont(font);
    // At a 9 pixel font sq is 7, so with a bottom margin of 20 the plot gives up 41 pixels. The
    // rows then start 7 and 21 pixels below its new bottom edge.
    rect->setHeight(rect->height() - 3 * sq - m_bottomMargin);

    const QFontMetricsF metrics(font, painter->device());
    QList<QStringList> rows;
    QList<double> rowWidths;
    int next = 0;
    // Rows are measured before painting, because centring one needs its full width.
    for (int row = 0; row < 2 && next < keys.size(); ++row) {
        QStringList items;
        double rowWidth = 0;
        while (next < keys.size()) {
            const double itemWidth = metrics.horizontalAdvance(keys.at(next)) + 2 * sq;
            if (!(rowWidth + itemWidth < w))
                break;
            rowWidth += itemWidth;
            items.append(keys.at(next));
            ++next;
        }
        rows.append(items);
        rowWidths.append(rowWidth);
    }
    painter->save();
    for (int row = 0; row < rows.size(); ++row) {
        const int top = int(rect->bottom() + sq + row * 2 * sq);
        double x = rect->x() + (w - rowWidths.at(row)) / 2;
        for (const QString &key : rows.at(row)) {
            const double itemWidth = metrics.horizontalAdvance(key) + 2 * sq;
            painter->setPen(Qt::NoPen);
            painter->setBrush(color(key));
            painter->drawRect(QRect(int(x), top, sq, sq));
            painter->setPen(QColor(80, 80, 80));
            painter->drawText(QPoint(int(x) + sq + sq / 3, top + sq), key);
            x += itemWidth;
        }
    }
    painter->restore();
    painter->setFont(font);
}

void CReportChartIndex::paintVertilalScale(QPainter *painter, QRectF *rect)
{
    paintScale(painter, *rect, true);
}

void CReportChartIndex::paintHorizontalScale(QPainter *painter, QRectF *rect)
{
    paintScale(painter, *rect, false);
}

// Ruler labels use the number format of the last series in name order.
QString CReportChartIndex::scaleText(double value) const
{
    if (m_series.isEmpty())
        return QString::number(value, 'g', 6);
    return m_series.last()->format(value);
}

// Walks the scale in half steps. Drawn ticks alternate between a labelled solid line and a bare
// dotted one, and a tick less than 15 pixels from the last drawn one is skipped. With a maximum of
// 350, a step of 50 and 70 pixels, a half step takes 5 pixels, so lines fall at 0, 75, 150, 225
// and 300, with labels at 0, 150 and 300.
void CReportChartIndex::paintScale(QPainter *painter, const QRectF &rect, bool vertical)
{
    // The negated comparisons reject NaN too; with a step of 0 the loop could not advance along
    // the scale.
    if (!(m_step > 0) || !(m_scaleMaximum >= 0))
        return;
    const double pixels = unit(vertical ? rect.height() : rect.width());
    const QFont font = scaleLabelFont();
    const QFontMetricsF metrics(font, painter->device());
    painter->save();
    painter->setFont(font);
    bool labelled = true;
    bool anyDrawn = false;
    double lastPosition = 0;
    const double halfStep = m_step / 2;
    const double pixelsPerHalf = halfStep * pixels;
    for (qint64 i = 0;;) {
        const double v = double(i) * halfStep;
        if (v > m_scaleMaximum)
            break;
        const double offset = v * pixels;
        if (anyDrawn && offset - lastPosition < 15) {
            ++i;
            continue;
        }
        anyDrawn = true;
        lastPosition = offset;
        const QString text = labelled ? scaleText(v) : QString();
        const double textWidth = labelled ? metrics.horizontalAdvance(text) : 0;
        if (vertical) {
            const int y = int(rect.bottom() - offset);
            painter->setPen(labelled ? primaryLinePen() : secondaryLinePen());
            painter->drawLine(int(rect.x() + 1), y, int(rect.x() + rect.width()), y);
            if (labelled) {
                painter->save();
                painter->setPen(QColor(100, 100, 100));
                // With the origin moved to the tick, the label turns around it; the restore undoes
                // both.
                painter->translate(int(rect.x()), y);
                painter->rotate(-90);
                painter->drawText(QPointF(int(-textWidth / 2), -5), text);
                painter->restore();
            }
        } else {
            const int x = int(rect.x() + offset);
            painter->setPen(labelled ? primaryLinePen() : secondaryLinePen());
            painter->drawLine(x, int(rect.y() + 1), x, int(rect.y() + rect.height()));
            if (labelled) {
                painter->setPen(QColor(100, 100, 100));
                // Centred on its tick, but the last ones end at the plot's right edge rather than beyond it.
                const double left = qMin(x - textWidth / 2, rect.right() - textWidth);
                painter->drawText(QPointF(int(left), int(rect.y() - 5)), text);
            }
        }
        labelled = !labelled;
        // Every further tick of a flat ruler would be skipped.
        if (!(pixelsPerHalf > 0))
            break;
        // Go straight to the last tick that is still too close; it is tested once more.
        i = qMax(i + 1, qint64(std::floor((offset + 15) / pixelsPerHalf)) - 1);
    }
    painter->restore();
}

// Subtracting display turns the block's position in the report into one on the screen. The report
// offset moves the left edge and shortens the width equally, so the right edge stays put.
QRectF CReportChartIndex::paintRect(double display) const
{
    const double offset = m_engine && m_engine->settings() ? m_engine->settings()->reportOffset() : 0;
    return QRectF(m_x + m_leftMargin + offset, m_y + m_topMargin - display, m_width - m_rightMargin - offset,
        m_height - m_bottomMargin - 10);
}

double CReportChartIndex::unit(double length) const
{
    return m_scaleMaximum > 0 ? length / m_scaleMaximum : 0;
}

double CReportChartIndex::ownValue(const CReportChartSeries *series)
{
    return series->value(series->label());
}

double CReportChartIndex::groupValue(const CReportChartSeries *series) const
{
    // A group with subgroups holds their values under their labels, not its own.
    const auto own = m_groupValues.constFind(series->label());
    return own != m_groupValues.constEnd() ? own.value() : ownValue(series);
}

QColor CReportChartIndex::sliceOutline(const QColor &fill)
{
    const QColor hsl = fill.toHsl();
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), qMin(255, hsl.lightness() + 25), 255);
}

void CReportChartIndex::paint(QPainter *painter, double display)
{
    QRectF rect = paintRect(display);
    paintChart(painter, &rect);
}

void CReportChartIndex::print(QPainter *painter, double top)
{
    QRectF rect(m_x + m_leftMargin, m_y + m_topMargin - top, m_width - m_rightMargin + m_leftMargin,
        m_height - m_bottomMargin - 10);
    paintChart(painter, &rect);
}

// Renders the chart to a PNG anchored to one sheet row. The row is added and *row advanced only
// after encoding succeeds, so a failed image leaves both the sheet and the counter unchanged.
void CReportChartIndex::exportXlsx(XlsxKit::CWorkbook *, XlsxKit::CWorksheet *sheet, int *row)
{
    QImage picture(int(m_width + 50), int(m_height - 30), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return;
    picture.fill(Qt::white);
    {
        // The painter has to end before the picture is saved, which this inner scope ensures.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QRectF rect(m_x + m_leftMargin, 15, m_width - m_rightMargin + m_leftMargin - 30, m_height - 25);
        paintChart(&painter, &rect);
    }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return;
    buffer.close();
    // The picture spans one column per field and indicator: 3 fields and 4 indicators give 7.
    int columns = 0;
    if (m_engine && m_engine->settings())
        columns = m_engine->settings()->fields().size() + m_engine->settings()->indicators().size();
    sheet->AddRowHeader((m_height + 50) / 1.32);
    XlsxKit::DrawingPoint from;
    from.col = 0;
    from.row = *row;
    XlsxKit::DrawingPoint to;
    to.col = columns;
    to.row = *row + 1;
    sheet->AddImage(png, from, to);
    ++*row;
}
