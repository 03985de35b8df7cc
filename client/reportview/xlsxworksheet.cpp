/*
 * Writes a sheet row by row through libxlsxwriter. AddCell just collects cells; EndRow writes
 * them, together with the merges that start in that row, and moves on. Merges go from pending to
 * active once written and are dropped when no later row can touch them. Column widths and row
 * heights are also remembered here, so AddImage can turn cell distances into pixels, and the
 * heights of the rows an image spans need to be set before it is added.
 */
#include "xlsxworksheet.h"

#include "xlsxworkbook.h"

#include <QBuffer>
#include <QImageReader>

#include <xlsxwriter.h>

namespace XlsxKit {

namespace {
// Both corners belong to the range: rows 1 to 2 with columns 0 to 1 meet rows 2 to 3 with columns
// 1 to 2 in one shared cell.
bool overlaps(const CellCoord &aFrom, const CellCoord &aTo, const CellCoord &bFrom, const CellCoord &bTo)
{
    return aFrom.row <= bTo.row && bFrom.row <= aTo.row && aFrom.col <= bTo.col && bFrom.col <= aTo.col;
}
// The PNG without its physical size chunk: the writer would otherwise scale
// the picture by its resolution and miss the end point.
QByteArray withoutResolution(const QByteArray &png)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!png.startsWith(signature))
        return png;
    QByteArray out = signature;
    int at = signature.size();
    // A PNG chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence 12
    // bytes besides the data.
    while (at + 12 <= png.size()) {
        const quint32 length = (quint32(uchar(png.at(at))) << 24) | (quint32(uchar(png.at(at + 1))) << 16)
            | (quint32(uchar(png.at(at + 2))) << 8) | quint32(uchar(png.at(at + 3)));
        // The loop condition keeps the right side from going negative. A length beyond the data
        // returns the input unchanged, as do stray bytes after the last chunk.
        if (length > quint32(png.size() - at - 12))
            return png;
        const int chunk = int(length) + 12;
        if (png.mid(at + 4, 4) != "pHYs")
            out += png.mid(at, chunk);
        at += chunk;
    }
    return at == png.size() ? out : png;
}
} // namespace

CWorksheet::CWorksheet(CWorkbook *workbook, lxw_worksheet *sheet)
    : m_workbook(workbook)
    , m_sheet(sheet)
{ }

void CWorksheet::BeginRow(double height)
{
    // A row left open is written first, so its cells are not lost by the clear below.
    if (m_inRow)
        EndRow();
    m_inRow = true;
    m_cells.clear();
    if (height > 0) {
        worksheet_set_row(m_sheet, lxw_row_t(m_row), height, nullptr);
        m_rowHeights.insert(m_row, height);
    }
}

void CWorksheet::setColumnWidths(const QVector<ColumnWidth> &widths)
{
    for (const ColumnWidth &width : widths) {
        for (int col = width.first; col <= width.last; ++col)
            m_columnWidths.insert(col, width.width);
    }
}

double CWorksheet::columnPixels(int col) const
{
    // Width in characters of the default font's digit (7 pixels) plus 5 of padding; 8.43 gives 64.
    const double width = m_columnWidths.value(col, 8.43);
    if (width <= 0)
        return 0;
    // A width of 10 gives 75 pixels. Below one character the padding shrinks too: 0.5 gives 6.
    return width < 1 ? int(width * 12 + 0.5) : int(width * 7 + 0.5) + 5;
}

double CWorksheet::rowPixels(int row) const
{
    // Points to pixels at 96 dpi; the default row of 15 points is 20 pixels.
    return int(4.0 / 3.0 * m_rowHeights.value(row, 15));
}

void CWorksheet::AddCell(const QString &text, size_t style)
{
    Cell cell;
    cell.text = text;
    cell.style = style;
    m_cells.append(cell);
}

// EndRow passes the value on as a double, which is exact up to 2^53.
void CWorksheet::AddCell(qint64 value, size_t style)
{
    Cell cell;
    cell.number = true;
    cell.value = value;
    cell.style = style;
    m_cells.append(cell);
}

void CWorksheet::MergeCells(CellCoord from, CellCoord to)
{
    if (to.row < from.row || to.col < from.col || from.row < 1 || from.col < 0)
        return;
    if (from.row == to.row && from.col == to.col)
        return;
    // Active merges are already written but reach into coming rows; pending ones are not written
    // yet. Both have to be checked, as the ranges in a sheet may not overlap.
    for (const Merge &merge : qAsConst(m_active)) {
        if (overlaps(from, to, merge.from, merge.to))
            return;
    }
    for (const Merge &merge : qAsConst(m_pending)) {
        if (overlaps(from, to, merge.from, merge.to))
            return;
    }
    // Has to happen before the row from.row ends, because that row's EndRow is what writes the
    // merge.
    m_pending.append({ from, to });
}

void CWorksheet::EndRow()
{
    if (!m_inRow)
        return;
    const lxw_row_t row = lxw_row_t(m_row);
    // Merges whose first cell is in a later row wait for it; the others are laid first.
    QVector<Merge> waiting;
    for (const Merge &merge : qAsConst(m_pending)) {
        // Merge rows count from 1 and m_row from 0: from.row 3 is written when m_row is 2.
        if (merge.from.row - 1 != m_row) {
            waiting.append(merge);
            continue;
        }
        const int col = merge.from.col;
        // The row may have fewer cells than the merge's first column; an empty cell in the default
        // style then stands in.
        const Cell first = col < m_cells.size() ? m_cells.at(col) : Cell();
        const QByteArray text = first.number ? QByteArray::number(first.value) : first.text.toUtf8();
        worksheet_merge_range(m_sheet, row, lxw_col_t(col), lxw_row_t(merge.to.row - 1),
            lxw_col_t(merge.to.col), text.constData(), m_workbook->format(first.style));
        m_active.append(merge);
    }
    m_pending = waiting;
    // The row's own cells after its merges, so that a merge keeps each cell's
    // style and a numeric first cell stays a number.
    for (int col = 0; col < m_cells.size(); ++col) {
        const Cell &cell = m_cells.at(col);
        lxw_format *format = m_workbook->format(cell.style);
        if (cell.number)
            worksheet_write_number(m_sheet, row, lxw_col_t(col), double(cell.value), format);
        else if (cell.text.isEmpty())
            worksheet_write_blank(m_sheet, row, lxw_col_t(col), format);
        else
            worksheet_write_string(m_sheet, row, lxw_col_t(col), cell.text.toUtf8().constData(), format);
    }
    // Counted up before the pruning: after row 2, m_row is 2, so a merge ending in row 3 stays and
    // one ending in row 2 goes.
    ++m_row;
    QVector<Merge> active;
    for (const Merge &merge : qAsConst(m_active)) {
        if (merge.to.row - 1 >= m_row)
            active.append(merge);
    }
    m_active = active;
    m_cells.clear();
    m_inRow = false;
}

void CWorksheet::addEmptyRow(double height)
{
    BeginRow(height);
    EndRow();
}

// Unlike CellCoord, both points count rows and columns from 0.
bool CWorksheet::AddImage(const QByteArray &png, DrawingPoint from, DrawingPoint to)
{
    if (png.isEmpty())
        return false;
    lxw_image_options options {};
    options.x_offset = int32_t(from.colOffset);
    options.y_offset = int32_t(from.rowOffset);
    const QByteArray picture = withoutResolution(png);
    QByteArray data = picture;
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    // The width from the start point to the end point: from column 1 offset 10 to column 3 offset
    // 20 at default widths is 10 + 64 + 64 = 138 pixels, so an image 276 wide is scaled by 0.5.
    double wanted = to.colOffset - from.colOffset;
    for (int col = from.col; col < to.col; ++col)
        wanted += columnPixels(col);
    double wantedHeight = to.rowOffset - from.rowOffset;
    for (int row = from.row; row < to.row; ++row)
        wantedHeight += rowPixels(row);
    // Without a readable size or a positive distance the scales are left unset.
    if (size.width() > 0 && size.height() > 0 && wanted > 0 && wantedHeight > 0) {
        options.x_scale = wanted / size.width();
        options.y_scale = wantedHeight / size.height();
    }
    return worksheet_insert_image_buffer_opt(m_sheet, lxw_row_t(from.row), lxw_col_t(from.col),
               reinterpret_cast<const unsigned char *>(picture.constData()), size_t(picture.size()), &options)
        == LXW_NO_ERROR;
}

} // namespace XlsxKit
