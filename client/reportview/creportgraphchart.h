#pragma once
#include "creportchartindex.h"

// Lines with round markers, one per series (or one through the series).
class CReportGraphChart : public CReportChartIndex
{
public:
    CReportGraphChart();

    void paint(QPainter *painter, double display) override;
    void paintChart(QPainter *painter, QRectF *rect) override;
    void paintGraph(QPainter *painter, QRectF *rect);
};
