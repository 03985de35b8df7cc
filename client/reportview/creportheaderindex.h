#pragma once
#include "creportmapindex.h"

// The column header: a band per group field stacked over the plain columns,
// the row of column names, and the indicators over the full height. The
// rectangle of every header cell is kept in its field.
class CReportHeaderIndex : public CReportMapIndex
{
public:
    explicit CReportHeaderIndex(int y);

    void setY(double y) override;
    void init() override;
};
