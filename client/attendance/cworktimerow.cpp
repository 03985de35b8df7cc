/*
 * Paints the day cells of one timesheet row as a single item. Changes to the model, row or cells
 * call polish(), and updatePolish() then copies what the days show into shown and asks for a
 * repaint. paint() draws from that copy and does not touch the model. Several changes before a
 * frame thus cost one pass over the month.
 */
#include "cworktimerow.h"
#include "cworktimemodel.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

namespace {

// The page's day cell: the code in 12 pixels at (3, 2), the count in 8
// pixels 2 pixels off the bottom right corner.
constexpr int codePixels = 12;
constexpr int countPixels = 8;
const QPointF codeOrigin(3, 2);
constexpr qreal countMargin = 2;

// Unhinted, as Qt Quick's own text draws the page's other texts, so the
// glyphs stand where theirs would.
QFont pixelFont(int pixels)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

CWorkTimeRow::CWorkTimeRow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , codeFont(pixelFont(codePixels))
    , countFont(pixelFont(countPixels))
{
    // On the row's own background the texture is opaque and drawn without blending.
    connect(this, &QQuickPaintedItem::fillColorChanged, this, [this] { setOpaquePainting(fillColor().alpha() == 255); });
}

void CWorkTimeRow::setModel(CWorkTimeModel *model)
{
    if (sheet == model)
        return;
    // Dropping the kept connection stops the former model from polishing this row. Without a model
    // the next polish empties the row.
    disconnect(rebuilt);
    sheet = model;
    if (model)
        rebuilt = connect(model, &CWorkTimeModel::updated, this, &QQuickItem::polish);
    polish();
    emit modelChanged();
}

void CWorkTimeRow::setRow(int row)
{
    if (sheetRow == row)
        return;
    sheetRow = row;
    polish();
    emit rowChanged();
}

// The rectangle at index 0 belongs to day 1. The implicit size runs from the item's origin to the
// far edge: cells from x 200 to 1130 give a width of 1130, not 930.
void CWorkTimeRow::setCells(const QVariantList &cells)
{
    if (cellRects == cells)
        return;
    cellRects = cells;
    QRectF covered;
    for (const QVariant &cell : cells)
        covered |= cell.toRectF();
    setImplicitSize(covered.right(), covered.bottom());
    polish();
    emit cellsChanged();
}

void CWorkTimeRow::setCountColor(const QColor &color)
{
    if (countInk == color)
        return;
    countInk = color;
    // The count colour is not part of shown, so a repaint is enough.
    update();
    emit countColorChanged();
}

void CWorkTimeRow::updatePolish()
{
    shown.clear();
    const int monthDays = sheet ? sheet->daysInMonth() : 0;
    if (sheet && sheetRow >= 0) {
        // Cells past the end of the month are left out, so with 31 cells a month of 30 days leaves
        // the last one blank.
        for (int index = 0; index < cellRects.size() && index < monthDays; ++index) {
            Day day;
            day.rect = cellRects.at(index).toRectF();
            // An empty rectangle hides its day without shifting the numbers of the days after it.
            if (day.rect.isEmpty())
                continue;
            const int number = index + 1;
            day.background = QColor(sheet->background(sheetRow, number));
            day.code = sheet->code(sheetRow, number);
            day.codeColour = QColor(sheet->color(sheetRow, number));
            day.count = sheet->result(sheetRow, number);
            shown.append(day);
        }
    }
    update();
}

void CWorkTimeRow::paint(QPainter *painter)
{
    const QFontMetricsF codeMetrics(codeFont);
    const QFontMetricsF countMetrics(countFont);
    const qreal countHeight = countMetrics.ascent() + countMetrics.descent();
    for (const Day &day : qAsConst(shown)) {
        // Working days without a rule colour have a fully transparent background and need no fill.
        if (day.background.alpha() > 0)
            painter->fillRect(day.rect, day.background);
        if (!day.code.isEmpty()) {
            painter->setFont(codeFont);
            painter->setPen(day.codeColour);
            // drawText() places the baseline, so the ascent is added to get from the top of the
            // text to it.
            painter->drawText(day.rect.topLeft() + codeOrigin + QPointF(0, codeMetrics.ascent()), day.code);
        }
        // A count of 0 is drawn; -1 is the model's sign for no count.
        if (day.count != -1) {
            const QString count = QString::number(day.count);
            const qreal width = countMetrics.horizontalAdvance(count);
            painter->setFont(countFont);
            painter->setPen(countInk);
            // Right-aligned by the measured width: in a cell ending at 100 and 40, a count 10 wide
            // with ascent 8 and descent 2 starts at x 88 with its baseline at 36.
            painter->drawText(QPointF(day.rect.right() - countMargin - width,
                                  day.rect.bottom() - countMargin - countHeight + countMetrics.ascent()),
                count);
        }
    }
}
