/*
 * Builds the totals row from the engine's totals record, leaving out cells whose field is a group
 * field. init selects the cells and lays them out, keeping their rectangles; setY then only moves
 * these. Groups and cells must have a field, as it is read unchecked.
 */
#include "creportresultindex.h"

#include "creportbackend.h"
#include "creportdataitem.h"
#include "creportfield.h"
#include "creportgroup.h"
#include "creportresult.h"
#include "creportstyle.h"
#include "reportcells.h"

#include <QSet>

CReportResultIndex::CReportResultIndex(int y)
    : CReportMapIndex(Result, y)
{ }

void CReportResultIndex::init()
{
    // init may run again, so the results of the last run are dropped first.
    m_cellRects.clear();
    m_cells.clear();
    QSet<int> groupFields;
    const QMap<int, CReportGroup *> groups = m_engine->groups();
    for (const CReportGroup *group : groups)
        groupFields.insert(group->field()->index());
    // Without a totals record the cell list stays empty and the layout runs on that.
    if (const CReportResult *result = m_engine->result()) {
        const QList<CReportDataItem *> items = result->items();
        for (CReportDataItem *cell : items) {
            if (!groupFields.contains(cell->field()->index()))
                m_cells.append(cell);
        }
    }
    const QSizeF size = ReportCells::layout(m_cells, *m_engine->settings(), m_y, gStyle->headerFont(), 0,
        3 * gStyle->cellMargin(), m_engine->textCache(), &m_cellRects);
    m_width = size.width();
    m_height = size.height();
}

void CReportResultIndex::setY(double y)
{
    if (y == m_y)
        return;
    m_y = y;
    ReportCells::moveTo(&m_cellRects, y);
}
