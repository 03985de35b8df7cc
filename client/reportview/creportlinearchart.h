#pragma once
#include "creportchartindex.h"

// Horizontal bars: a band per series, a bar per label (or a bar per series).
class CReportLinearChart : public CReportChartIndex
{
public:
    CReportLinearChart();

    void paintChart(QPainter *painter, QRectF *rect) override;
    void paintSeriesCaptions(QPainter *painter, QRectF *rect);
    void paintLinear(QPainter *painter, QRectF *rect);
};
