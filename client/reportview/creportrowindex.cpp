#include "creportrowindex.h"

#include "creportbackend.h"
#include "creportsettings.h"
#include "creportstyle.h"
#include "reportcells.h"

CReportRowIndex::CReportRowIndex(IndexType type, int level)
    : CReportMapIndex(type, 0)
    , m_level(level)
{ }

CReportRowIndex *CReportRowIndex::createGroupIndex(int level)
{
    return new CReportRowIndex(GroupRow, level);
}

CReportRowIndex *CReportRowIndex::createRecordIndex(int level)
{
    return new CReportRowIndex(RecordRow, level);
}

void CReportRowIndex::setData(const QList<CReportDataItem *> &cells)
{
    if (cells == m_cells)
        return;
    m_cells = cells;
}

void CReportRowIndex::init()
{
    const CReportSettings &settings = *m_engine->settings();
    const int groupCount = settings.groupCount();
    m_font = gStyle->textFont();
    if (m_level < groupCount) {
        m_font.setWeight(75);
        m_font.setPixelSize(groupCount - m_level + 10);
        m_color.setAlpha(170 / (m_level + 1));
    } else {
        m_font.setPixelSize(11);
    }
    const int margins = 2 * gStyle->cellMargin();
    const QSizeF size = ReportCells::layout(
        m_cells, settings, m_y, m_font, margins, margins, m_engine->textCache(), &m_cellRects);
    m_width = size.width();
    m_height = size.height();
}

void CReportRowIndex::setY(double y)
{
    if (y == m_y)
        return;
    m_y = y;
    ReportCells::moveTo(&m_cellRects, y);
}

bool CReportRowIndex::clicked(double x, double y)
{
    if (!isGroup() || !m_nodeButton.contains(QPointF(x, y)))
        return false;
    m_collapsed = !m_collapsed;
    return true;
}
