#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>

struct lxw_worksheet;

namespace XlsxKit {

class CWorkbook;

// A cell position: rows count from 1, columns from 0.
struct CellCoord
{
    int row = 1;
    int col = 0;
};

// A point of the drawing layer: a cell and an offset into it in pixels.
struct DrawingPoint
{
    int col = 0;
    int row = 0;
    int colOffset = 0;
    int rowOffset = 0;
};

// First and last column (from 0) and their width in character units.
struct ColumnWidth
{
    int first = 0;
    int last = 0;
    double width = 0;
};

// One sheet, written a row at a time: BeginRow, cells left to right,
// EndRow. Merges are kept until the row of their first cell ends; a merge of
// one cell, an inverted one or one overlapping an earlier merge is dropped.
class CWorksheet
{
public:
    CWorksheet(CWorkbook *workbook, lxw_worksheet *sheet);

    // Columns a sheet holds, A to XFD.
    static const int columnLimit = 16384;

    void BeginRow(double height = 0);
    void AddCell(const QString &text, size_t style = 0);
    void AddCell(qint64 value, size_t style = 0);
    void MergeCells(CellCoord from, CellCoord to);
    void EndRow();
    // An empty row of the given height above or below the data.
    void AddRowHeader(double height) { addEmptyRow(height); }
    void AddRowFooter(double height) { addEmptyRow(height); }
    // A PNG image from memory anchored at `from`, scaled to reach `to` when
    // the image size is known; the data is copied at once.
    bool AddImage(const QByteArray &png, DrawingPoint from, DrawingPoint to);

    // The widths CreateSheet gave; images are sized to reach their end cell.
    void setColumnWidths(const QVector<ColumnWidth> &widths);

    // The column the next cell goes to, from 0, and the current row, from 1.
    int currentColumn() const { return m_cells.size(); }
    int currentRow() const { return m_row + 1; }

private:
    struct Cell
    {
        bool number = false;
        QString text;
        qint64 value = 0;
        size_t style = 0;
    };
    struct Merge
    {
        CellCoord from;
        CellCoord to;
    };

    void addEmptyRow(double height);
    // Pixels of a column and of a row (from 0) as the spreadsheet lays them out.
    double columnPixels(int col) const;
    double rowPixels(int row) const;

    CWorkbook *m_workbook;
    lxw_worksheet *m_sheet;
    int m_row = 0; // the row being written, from 0
    bool m_inRow = false;
    QVector<Cell> m_cells;
    QVector<Merge> m_pending;
    QVector<Merge> m_active; // merges that still reach the rows to come
    QMap<int, double> m_columnWidths; // character units
    QMap<int, double> m_rowHeights;   // points
};

} // namespace XlsxKit
