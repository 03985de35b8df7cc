#pragma once
#include "creportchartindex.h"

// Diamond markers, one per series and label.
class CReportScatterChart : public CReportChartIndex
{
public:
    CReportScatterChart();

    void paint(QPainter *painter, double display) override;
    void paintChart(QPainter *painter, QRectF *rect) override;
    void paintScatter(QPainter *painter, QRectF *rect);
};
