#include "reportcells.h"

#include "creportdataitem.h"
#include "creportfield.h"
#include "creportsettings.h"
#include "creporttextcache.h"

#include <QSizeF>

namespace ReportCells {

QSizeF layout(const QList<CReportDataItem *> &cells, const CReportSettings &settings, double y,
    const QFont &font, int widthMargin, int heightMargin, CReportTextCache *cache, QHash<int, QRectF> *rects)
{
    rects->clear();
    double x = settings.reportOffset();
    double tallest = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const CReportDataItem *cell = cells.at(i);
        const CReportField *field = cell ? cell->field() : nullptr;
        if (!field)
            continue;
        const double width = field->isGrouped() ? settings.groupWidth() : field->width();
        const double height = cache->textHeight(cell->text(), int(width - widthMargin), font) + heightMargin;
        rects->insert(i, QRectF(x, y, width, height));
        tallest = qMax(tallest, height);
        x += width;
    }
    for (QRectF &rect : *rects)
        rect.setHeight(tallest);
    return QSizeF(x, tallest);
}

void moveTo(QHash<int, QRectF> *rects, double y)
{
    for (QRectF &rect : *rects)
        rect.moveTop(y);
}

} // namespace ReportCells
