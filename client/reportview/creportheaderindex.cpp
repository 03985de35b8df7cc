#include "creportheaderindex.h"

#include "creportbackend.h"
#include "creportfield.h"
#include "creportsettings.h"
#include "creportstyle.h"
#include "reportcells.h"
#include "reportviewlog.h"
#include "xlsxworkbook.h"

#include <QPainter>

CReportHeaderIndex::CReportHeaderIndex(int y)
    : CReportMapIndex(Header, y)
{ }

void CReportHeaderIndex::init()
{
    const CReportSettings &settings = *m_engine->settings();
    const int margins = 2 * gStyle->cellMargin();
    const QFont font = gStyle->headerFont();
    const double offset = settings.reportOffset();
    const double groupWidth = settings.groupWidth();

    double bandTop = m_y;
    double bandsHeight = 0;
    const QMap<int, CReportField *> groupments = settings.groupments();
    for (CReportField *field : groupments) {
        const double height
            = gStyle->textHeight(field->name(), QRect(0, 0, int(groupWidth), 10), font) + margins;
        field->setHeaderRect(QRectF(offset, bandTop, groupWidth, height));
        bandTop += height;
        bandsHeight += height;
    }

    const QMap<int, CReportField *> columns = settings.fields();
    double rowHeight = 0;
    for (const CReportField *field : columns)
        rowHeight = qMax(rowHeight,
            double(gStyle->textHeight(field->name(), QRect(0, 0, field->width(), 10), font) + margins));

    double x = offset;
    for (CReportField *field : columns) {
        field->setHeaderRect(QRectF(x, m_y + bandsHeight, field->width(), rowHeight));
        x += field->width();
    }
    m_height = bandsHeight + rowHeight;

    const QMap<int, CReportField *> indicators = settings.indicators();
    for (CReportField *field : indicators) {
        field->setHeaderRect(QRectF(x, m_y, field->width(), m_height));
        x += field->width();
    }
    m_width = x;
}

void CReportHeaderIndex::setY(double y)
{
    if (y == m_y)
        return;
    m_y = y;
    const CReportSettings &settings = *m_engine->settings();
    double bandTop = y;
    const QMap<int, CReportField *> groupments = settings.groupments();
    for (CReportField *field : groupments) {
        field->setHeaderY(bandTop);
        bandTop += field->headerHeight();
    }
    const QMap<int, CReportField *> columns = settings.fields();
    for (CReportField *field : columns)
        field->setHeaderY(bandTop);
    const QMap<int, CReportField *> indicators = settings.indicators();
    for (CReportField *field : indicators)
        field->setHeaderY(y);
}

void CReportHeaderIndex::paint(QPainter *painter, double top)
{
    paintHeader(painter, top, 0);
}

void CReportHeaderIndex::print(QPainter *painter, double top)
{
    paintHeader(painter, top, m_engine->settings()->reportOffset());
}

void CReportHeaderIndex::paintHeader(QPainter *painter, double top, double left)
{
    const CReportSettings &settings = *m_engine->settings();
    const double offset = settings.reportOffset();
    const double y = m_y - top;
    qCDebug(lcReportView).noquote() << "CReportHeaderIndex::paint" << top << y;
    const int width = int(m_width - (offset - left));
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(250, 250, 250));
    painter->drawRect(QRect(0, int(y), width, int(m_height)));
    ReportCells::paintBand(painter, QColor(227, 230, 237), y, m_width, m_height, offset, left);

    painter->setFont(gStyle->headerFont());
    const QColor border = gStyle->borderColor();
    const int margin = gStyle->cellMargin();
    for (const QMap<int, CReportField *> &fields : { settings.groupments(), settings.fields(), settings.indicators() }) {
        for (const CReportField *field : fields) {
            const QRectF rect = field->headerRect();
            const double x = rect.x() - left;
            const double cellTop = rect.y() - top;
            painter->setPen(border);
            painter->drawLine(QPointF(x, cellTop), QPointF(x, cellTop + rect.height()));
            painter->drawLine(QPointF(x, cellTop), QPointF(x + rect.width(), cellTop));
            painter->setPen(QColor(0, 0, 0));
            painter->drawText(QRectF(x + margin, cellTop + margin, rect.width() - margin, rect.height() - margin),
                Qt::TextWordWrap, field->name());
        }
    }
}

void CReportHeaderIndex::exportXlsx(XlsxKit::CWorkbook *book, XlsxKit::CWorksheet *sheet, int *row)
{
    const CReportSettings &settings = *m_engine->settings();
    const size_t style = book->styleList().Add(ReportCells::sheetStyle(true, QColor(227, 230, 237)));
    const QMap<int, CReportField *> groupments = settings.groupments();
    const QMap<int, CReportField *> columns = settings.fields();
    const QMap<int, CReportField *> indicators = settings.indicators();
    const int plain = columns.size();
    const int bands = groupments.size();
    const auto indicatorNames = [&](int r) {
        for (const CReportField *field : indicators) {
            const int column = sheet->currentColumn();
            sheet->AddCell(field->name(), style);
            sheet->MergeCells({ r, column }, { r + bands, column });
        }
    };
    const auto emptyCells = [&](int count) {
        for (int k = 0; k < count; ++k)
            sheet->AddCell(QString(), style);
    };
    bool first = true;
    for (const CReportField *field : groupments) {
        const int r = *row + 1;
        sheet->BeginRow(0);
        sheet->AddCell(field->name(), style);
        emptyCells(plain - 1);
        sheet->MergeCells({ r, 0 }, { r, plain - 1 });
        if (first)
            indicatorNames(r);
        else
            emptyCells(indicators.size());
        first = false;
        sheet->EndRow();
        ++*row;
    }
    sheet->BeginRow(0);
    for (const CReportField *field : columns)
        sheet->AddCell(field->name(), style);
    if (bands > 0)
        emptyCells(indicators.size());
    else
        indicatorNames(*row + 1);
    sheet->EndRow();
    ++*row;
}
