#pragma once
#include "creportchartindex.h"

// Vertical bars: a group per series, a bar per label (or a bar per series).
class CReportHistogramChart : public CReportChartIndex
{
public:
    CReportHistogramChart();

    void paintChart(QPainter *painter, QRectF *rect) override;
    void paintSeriesCaptions(QPainter *painter, QRectF *rect);
    void paintHistogram(QPainter *painter, QRectF *rect);
};
