#pragma once
#include "creportchartindex.h"

// Filled areas over the labels, one per series (or one through the series).
class CReportArealChart : public CReportChartIndex
{
public:
    CReportArealChart();

    void paintChart(QPainter *painter, QRectF *rect) override;
    void paintAreals(QPainter *painter, QRectF *rect);
};
