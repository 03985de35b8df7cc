#pragma once
#include "creportmapindex.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QRectF>

// A group row (one node of the group tree: its value cell and aggregates)
// or a record row (one record without its group columns). The cells belong
// to the record set or the group tree; the row only lays them out.
class CReportRowIndex : public CReportMapIndex
{
public:
    static CReportRowIndex *createGroupIndex(int level);
    static CReportRowIndex *createRecordIndex(int level);

    void setY(double y) override;
    void init() override;
    void paint(QPainter *painter, double top) override;
    void print(QPainter *painter, double top) override;
    void exportXlsx(XlsxKit::CWorkbook *book, XlsxKit::CWorksheet *sheet, int *row) override;

    // Replaces the cells; the same list again changes nothing.
    void setData(const QList<CReportDataItem *> &cells);
    QList<CReportDataItem *> cells() const { return m_cells; }
    // Cell index -> its rectangle in report units; a cell without a field has none.
    // Every row of a report has its cells at the same places: made when asked
    // rather than kept by each of the many rows.
    QHash<int, QRectF> cellRects() const;

    int level() const { return m_level; }
    bool isGroup() const { return m_type == GroupRow; }
    QFont font() const { return m_font; }
    QColor color() const { return m_color; }

    bool collapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed) { m_collapsed = collapsed; }

    // A group row whose node button, where it was last painted on screen,
    // holds the point turns its collapsed flag over and answers true.
    bool clicked(double x, double y);

    // Where the node button was last painted, in the painter's coordinates.
    QRectF nodeButton() const { return m_nodeButton; }

private:
    CReportRowIndex(IndexType type, int level);
    void paintRow(QPainter *painter, double top, bool screen);

    int m_level = 0;
    QFont m_font;
    QColor m_color = QColor(227, 230, 237, 0);
    QRectF m_nodeButton;
    QList<CReportDataItem *> m_cells;
    bool m_collapsed = false;
};
