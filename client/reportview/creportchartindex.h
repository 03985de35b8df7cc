#pragma once
#include "creportmapindex.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QPen>
#include <QRectF>
#include <QStringList>

#include <functional>

class CReportChartSeries;
class CReportField;

// A chart block: the series of one chart of the report, its value scale,
// the colours of its categories or series, its legends and rulers, and its
// printed and XLSX forms. The drawing of the chart itself belongs to one of
// the seven kinds derived from it.
class CReportChartIndex : public CReportMapIndex
{
public:
    // 0: the chart's target indicator by top-level group; 1: every indicator.
    enum SeriesType { TargetSeries = 0, IndicatorSeries = 1 };
    enum ChartType { Pie = 0, Ring = 1, Histogram = 2, Linear = 3, Areal = 4, Graph = 5, Scatter = 6 };
    // A uniform double in [0, 1); empty means the process-wide 64-bit generator.
    using RandomSource = std::function<double()>;

    explicit CReportChartIndex(int chartType);
    ~CReportChartIndex() override;

    // Chart n of the engine's report, filled and prepared; null when the
    // chart is not visible or its type is unknown.
    static CReportChartIndex *createChartInstanse(CReportBackend *engine, int chart);
    static void setRandomSource(RandomSource source);

    void setY(double y) override;
    void init() override;
    // The plot of the screen, for the pie, ring, histogram, linear and areal kinds.
    void paint(QPainter *painter, double display) override;
    void print(QPainter *painter, double top) override;
    void exportXlsx(XlsxKit::CWorkbook *book, XlsxKit::CWorksheet *sheet, int *row) override;
    virtual void prepareScale();
    virtual void paintChart(QPainter *painter, QRectF *rect) = 0;

    void setField(CReportField *field) { m_field = field; }
    void setSeriesType(SeriesType type) { m_seriesType = type; }
    void fill(const QMap<QString, QMap<QString, double>> &data, const QMap<QString, int> &types);
    // Series kind 0: each top-level group's own value by its label.
    void setGroupValues(const QMap<QString, double> &values) { m_groupValues = values; }
    void addSeries(CReportChartSeries *series);
    void addLabel(const QString &label);
    void prepare();
    void prepareColors();
    void prepareValuesColors();
    void prepareSeriesColors();
    // The value raised to the next multiple of the step at the multiplier's resolution.
    static double scaleTo(double value, double step, double multiplier);
    int legentType() const;

    void paintLegend(QPainter *painter, QRectF *rect);
    void paintValuesLegend(QPainter *painter, QRectF *rect);
    void paintSeriesLegend(QPainter *painter, QRectF *rect);
    void paintVertilalScale(QPainter *painter, QRectF *rect);
    void paintHorizontalScale(QPainter *painter, QRectF *rect);

    QRectF boundingRect() const { return QRectF(m_x, m_y, m_width, m_height); }
    int seriesType() const { return m_seriesType; }
    int chartType() const { return m_chartType; }
    double maximum() const { return m_maximum; }
    double scaleMaximum() const { return m_scaleMaximum; }
    double step() const { return m_step; }
    double onePercent() const { return m_onePercent; }
    const QMap<QString, CReportChartSeries *> &series() const { return m_series; }
    const QStringList &labels() const { return m_labels; }
    const QMap<QString, QColor> &colors() const { return m_colors; }
    CReportField *field() const { return m_field; }

    static QPen primaryLinePen();
    static QPen secondaryLinePen();
    static QFont legentLabelFont();
    static QFont seriesLabelFont();
    static QFont scaleLabelFont();
    // The outline of a slice: the fill's colour 25 lighter, opaque.
    static QColor sliceOutline(const QColor &fill);

protected:
    // The plot rectangle of the screen for the pie, ring and bar kinds.
    QRectF paintRect(double display) const;
    QColor color(const QString &key) const { return m_colors.value(key); }
    // Pixels per value unit along a side of the given length; 0 without a scale.
    double unit(double length) const;
    // A series' value under its own name (series kind 0).
    static double ownValue(const CReportChartSeries *series);
    // A top-level group's share (series kind 0 of the pie and the ring): the
    // group's own value, also when its subgroups are the series' values.
    double groupValue(const CReportChartSeries *series) const;

    double m_x = 0;
    int m_seriesType = TargetSeries;
    int m_chartType = 0;
    double m_maximum = 0;
    double m_leftMargin = 20;
    double m_rightMargin = 20;
    double m_topMargin = 20;
    double m_bottomMargin = 20;
    double m_scaleMaximum = 0;
    double m_step = 0;
    double m_onePercent = 0;
    QMap<QString, CReportChartSeries *> m_series;
    QMap<QString, double> m_groupValues;
    QStringList m_labels;
    QMap<QString, QColor> m_colors;
    CReportField *m_field = nullptr;

private:
    void paintKeysLegend(QPainter *painter, QRectF *rect, const QStringList &keys);
    void colorKeys(const QStringList &keys);
    // Ticks along a ruler; vertical rulers grow upward from the bottom.
    void paintScale(QPainter *painter, const QRectF &rect, bool vertical);
    QString scaleText(double value) const;
};
