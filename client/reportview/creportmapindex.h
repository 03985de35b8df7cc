#pragma once
#include <QList>
#include <QString>

class CReportBackend;
class CReportDataItem;
class QPainter;

namespace XlsxKit {
class CWorkbook;
class CWorksheet;
} // namespace XlsxKit

// One block of a laid-out report: the title, a chart, the column header, a
// group or record row, or the totals. The base of every block and the
// factory through which the engine makes them; the engine owns them.
class CReportMapIndex
{
public:
    enum IndexType { Title = 0, Chart = 1, Header = 2, GroupRow = 3, RecordRow = 4, Result = 5 };

    // One characteristic line of the title: a filter key and its value.
    struct ReportFilterItem
    {
        QString key;
        QString value;
    };

    CReportMapIndex(IndexType type, int y);
    CReportMapIndex(const CReportMapIndex &) = delete;
    CReportMapIndex &operator=(const CReportMapIndex &) = delete;
    virtual ~CReportMapIndex();

    // Moves the block, and whatever it placed relative to its top, to y.
    virtual void setY(double y) = 0;
    // Measures the block with the engine's settings and data; sets width and height.
    virtual void init() = 0;
    // Draws the block for the screen with its top at y - top.
    virtual void paint(QPainter *painter, double top) = 0;
    // Draws the block on a printed page with its top at y - top, without the gutter.
    virtual void print(QPainter *painter, double top) = 0;
    // Writes the block's sheet rows from *row on and advances *row past them.
    virtual void exportXlsx(XlsxKit::CWorkbook *book, XlsxKit::CWorksheet *sheet, int *row) = 0;

    int type() const { return m_type; }
    double y() const { return m_y; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    CReportBackend *engine() const { return m_engine; }

    // A title, column header or totals block, or an empty group or record
    // row of a level; null for any other kind.
    static CReportMapIndex *createInstance(int type, CReportBackend *engine, int y, int level);
    static CReportMapIndex *createTitle(CReportBackend *engine, int y);
    static CReportMapIndex *createHeader(CReportBackend *engine, int y);
    static CReportMapIndex *createResult(CReportBackend *engine, int y);
    static CReportMapIndex *createGroup(
        const QList<CReportDataItem *> &cells, CReportBackend *engine, int y, int level);
    static CReportMapIndex *createRecord(
        const QList<CReportDataItem *> &cells, CReportBackend *engine, int y, int level);
    // Chart block n; null when the chart is hidden or of an unknown type.
    static CReportMapIndex *createChart(CReportBackend *engine, int chart, int y);

protected:
    double m_y = 0;
    double m_width = 0;
    double m_height = 0;
    IndexType m_type = Title;
    CReportBackend *m_engine = nullptr;

private:
    static CReportMapIndex *prepare(CReportMapIndex *block, CReportBackend *engine, int y);
};
