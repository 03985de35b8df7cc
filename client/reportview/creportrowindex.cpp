/*
 * Lays out, draws and exports one group or record row. The row holds pointers to its cells and its
 * own font, tint and size; setData must come before init, which measures them, and painting relies
 * on that size. Screen and print share paintRow, which differs in the gutter with the node button
 * and level lines. The screen pass also records where the button is, and clicked tests against
 * that.
 */
#include "creportrowindex.h"

#include "creportbackend.h"
#include "creportdataitem.h"
#include "creportsettings.h"
#include "creportstyle.h"
#include "reportcells.h"
#include "xlsxworkbook.h"

#include <QPainter>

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
    // Compares the pointers, not the cells' contents. A new list is not measured until init runs
    // again.
    if (cells == m_cells)
        return;
    m_cells = cells;
}

void CReportRowIndex::init()
{
    const CReportSettings &settings = *m_engine->settings();
    const int groupCount = settings.groupCount();
    m_font = gStyle->textFont();
    // Decided by the level, not by isGroup(). With 3 groups, levels 0, 1 and 2 get 13, 12 and 11
    // pixels and an alpha of 170, 85 and 56; a deeper row keeps the initial alpha of 0 and so has
    // no tint.
    if (m_level < groupCount) {
        m_font.setWeight(75);
        m_font.setPixelSize(groupCount - m_level + 10);
        m_color.setAlpha(170 / (m_level + 1));
    } else {
        m_font.setPixelSize(11);
    }
    const int margins = 2 * gStyle->cellMargin();
    const QSizeF size
        = ReportCells::layout(m_cells, settings, m_y, m_font, margins, margins, m_engine->textCache(), nullptr);
    m_width = size.width();
    m_height = size.height();
}

void CReportRowIndex::setY(double y)
{
    // Nothing else to move, since cellRects works from m_y on each call.
    m_y = y;
}

QHash<int, QRectF> CReportRowIndex::cellRects() const
{
    return ReportCells::rects(m_cells, *m_engine->settings(), m_y, m_height);
}

bool CReportRowIndex::clicked(double x, double y)
{
    // The point must be in the coordinates of the last screen paint. Before the first one the
    // button is empty and holds no point.
    if (!isGroup() || !m_nodeButton.contains(QPointF(x, y)))
        return false;
    m_collapsed = !m_collapsed;
    return true;
}

void CReportRowIndex::paint(QPainter *painter, double top)
{
    paintRow(painter, top, true);
}

void CReportRowIndex::print(QPainter *painter, double top)
{
    paintRow(painter, top, false);
}

void CReportRowIndex::paintRow(QPainter *painter, double top, bool screen)
{
    const double offset = m_engine->settings()->reportOffset();
    // Printing shifts everything left by the offset, which cuts off the gutter.
    const double left = screen ? 0 : offset;
    const double y = m_y - top;
    const QColor border = gStyle->borderColor();
    if (screen && isGroup()) {
        m_nodeButton = QRectF(m_level * 16 + 1, y + 3, 12, 12);
        painter->setPen(border);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_nodeButton);
        const double bx = m_nodeButton.x();
        const double by = m_nodeButton.y();
        painter->drawLine(int(bx + 3), int(by + 6.5), int(bx + 9), int(by + 6.5));
        // The second stroke turns the minus into a plus while the row is collapsed.
        if (m_collapsed)
            painter->drawLine(int(bx + 6), int(by + 3.5), int(bx + 6), int(by + 9.5));
    }
    painter->setFont(m_font);
    ReportCells::paintBand(painter, m_color, y, m_width, m_height, offset, left);
    if (screen) {
        // One line per level above, under the middle of that level's button: a row at level 2 has
        // lines at 7.5 and 23.5.
        for (int k = 0; k < m_level; ++k)
            painter->drawLine(QPointF(7.5 + 16 * k, y), QPointF(7.5 + 16 * k, y + m_height));
    }
    ReportCells::paintCells(painter, m_cells, cellRects(), top, left, m_level * 18 + gStyle->cellMargin());
}

void CReportRowIndex::exportXlsx(XlsxKit::CWorkbook *book, XlsxKit::CWorksheet *sheet, int *row)
{
    QColor fill(255, 255, 255);
    if (isGroup()) {
        // The screen's fill colour at the next level's opacity, laid over white.
        const double t = 1 - (170 / (m_level + 2)) / 255.0;
        // Level 0 takes alpha 85, so t is about 0.67, red 245 and green 246.
        fill = QColor(qMin(255, int(227 + 28 * t)), qMin(255, int(230 + 25 * t)), qMin(255, int(237 + 18 * t)));
    }
    const size_t style = book->styleList().Add(ReportCells::sheetStyle(isGroup(), fill));
    sheet->BeginRow(0);
    for (int i = 0; i < m_cells.size(); ++i) {
        const CReportDataItem *cell = m_cells.at(i);
        // A null cell still writes an empty one, so that later cells keep their columns.
        sheet->AddCell(cell ? cell->text() : QString(), style);
        if (i == 0 && isGroup()) {
            const int columns = m_engine->settings()->fields().size();
            // The group value spans all plain columns: with 4 of them, 3 empty cells follow,
            // columns 0 to 3 are merged and the next cell lands in column 4.
            for (int k = 1; k < columns; ++k)
                sheet->AddCell(QString(), style);
            sheet->MergeCells({ *row + 1, 0 }, { *row + 1, columns - 1 });
        }
    }
    sheet->EndRow();
    ++*row;
}
