#pragma once
#include "creportmapindex.h"

#include <QHash>
#include <QRectF>

// The totals row: the cells of the totals record without the group columns.
class CReportResultIndex : public CReportMapIndex
{
public:
    explicit CReportResultIndex(int y);

    void setY(double y) override;
    void init() override;

    QList<CReportDataItem *> cells() const { return m_cells; }
    QHash<int, QRectF> cellRects() const { return m_cellRects; }

private:
    QList<CReportDataItem *> m_cells;
    QHash<int, QRectF> m_cellRects;
};
