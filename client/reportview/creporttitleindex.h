#pragma once
#include "creportmapindex.h"

#include <QHash>
#include <QRectF>

// The report's first block: its caption and one line per filter
// characteristic. Rectangles: "caption", and "fc_<i>" / "fv_<i>" for the
// key and the value of line i.
class CReportTitleIndex : public CReportMapIndex
{
public:
    explicit CReportTitleIndex(int y);

    void setY(double y) override;
    void init() override;

    QString caption() const { return m_caption; }
    QList<ReportFilterItem> lines() const { return m_lines; }
    QHash<QString, QRectF> rects() const { return m_rects; }

private:
    QString m_caption;
    QList<ReportFilterItem> m_lines;
    QHash<QString, QRectF> m_rects;
};
