/*
 * Lays out the report's column header and stores each cell's rectangle in its field rather than in
 * the block. init measures the names and places group bands, column names and indicators; setY
 * later moves the same cells without measuring again. Both walk the settings' maps, which iterate
 * in key order, so the two agree on the stacking.
 */
#include "creportheaderindex.h"

#include "creportbackend.h"
#include "creportfield.h"
#include "creportsettings.h"
#include "creportstyle.h"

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
    // All column names share the height of the tallest, so that the row has one lower edge.
    double rowHeight = 0;
    for (const CReportField *field : columns)
        rowHeight = qMax(rowHeight,
            double(gStyle->textHeight(field->name(), QRect(0, 0, field->width(), 10), font) + margins));

    double x = offset;
    for (CReportField *field : columns) {
        field->setHeaderRect(QRectF(x, m_y + bandsHeight, field->width(), rowHeight));
        x += field->width();
    }
    // Two bands of 20 and a name row of 30 put the columns at m_y + 40 and make the header 70
    // high, which each indicator then spans.
    m_height = bandsHeight + rowHeight;

    const QMap<int, CReportField *> indicators = settings.indicators();
    for (CReportField *field : indicators) {
        field->setHeaderRect(QRectF(x, m_y, field->width(), m_height));
        x += field->width();
    }
    // x started at the report offset, so the width includes it.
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
    // Relies on the band heights that init stored in the fields, so init must have run first.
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
