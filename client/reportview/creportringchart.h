#pragma once
#include "creportchartindex.h"

// Rings: one ring per series about a common centre (every indicator a
// series), or one ring whose slices are the series.
class CReportRingChart : public CReportChartIndex
{
public:
    CReportRingChart();

    void paintChart(QPainter *painter, QRectF *rect) override;
    void paintPies(QPainter *painter, QRectF *rect);
};
