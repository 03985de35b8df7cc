#include "creportresultindex.h"

#include "creportbackend.h"
#include "creportdataitem.h"
#include "creportfield.h"
#include "creportgroup.h"
#include "creportresult.h"
#include "creportstyle.h"
#include "reportcells.h"
#include "creportsettings.h"
#include "xlsxworkbook.h"

#include <QPainter>

#include <QSet>

CReportResultIndex::CReportResultIndex(int y)
    : CReportMapIndex(Result, y)
{ }

void CReportResultIndex::init()
{
    m_cellRects.clear();
    m_cells.clear();
    QSet<int> groupFields;
    const QMap<int, CReportGroup *> groups = m_engine->groups();
    for (const CReportGroup *group : groups)
        groupFields.insert(group->field()->index());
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

void CReportResultIndex::paint(QPainter *painter, double top)
{
    paintTotals(painter, top, 0);
}

void CReportResultIndex::print(QPainter *painter, double top)
{
    paintTotals(painter, top, m_engine->settings()->reportOffset());
}

void CReportResultIndex::paintTotals(QPainter *painter, double top, double left)
{
    painter->setFont(gStyle->headerFont());
    ReportCells::paintBand(
        painter, QColor(227, 230, 237), m_y - top, m_width, m_height, m_engine->settings()->reportOffset(), left);
    ReportCells::paintCells(painter, m_cells, m_cellRects, top, left, gStyle->cellMargin());
}

void CReportResultIndex::exportXlsx(XlsxKit::CWorkbook *book, XlsxKit::CWorksheet *sheet, int *row)
{
    const size_t style = book->styleList().Add(ReportCells::sheetStyle(true, QColor(227, 230, 237)));
    sheet->BeginRow(0);
    sheet->MergeCells({ *row + 1, 0 }, { *row + 1, m_engine->settings()->fields().size() - 1 });
    for (const CReportDataItem *cell : qAsConst(m_cells))
        sheet->AddCell(cell->text(), style);
    sheet->EndRow();
    ++*row;
}
