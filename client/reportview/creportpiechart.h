#pragma once
#include "creportchartindex.h"

// Pies: one captioned pie per series in a grid (every indicator a series),
// or one pie whose slices are the series.
class CReportPieChart : public CReportChartIndex
{
public:
    CReportPieChart();

    void paintChart(QPainter *painter, QRectF *rect) override;
    void paintPies(QPainter *painter, QRectF *rect);
    void paintPie(QPainter *painter, const QRectF &cell, CReportChartSeries *series);
    void paintVerticalPie(QPainter *painter, QRectF *rect);
};
