/*
 * Supplies the constants with which reports are drawn and measures wrapped text. The three
 * measuring methods share one helper, so width, height and rectangle agree for the same text,
 * rectangle and font. Callers reach the single constant instance through gStyle.
 */
#include "creportstyle.h"

#include <QFontMetrics>

namespace {
const CReportStyle reportStyle;

// Sizes are set in pixels, not points, so that they fit the cell metrics below, which are plain
// numbers too.
QFont pixelFont(int pixelSize, bool bold)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QRect boundingRect(const QString &text, const QRect &rect, const QFont &font)
{
    return QFontMetrics(font).boundingRect(rect, Qt::TextWordWrap, text);
}
} // namespace

const CReportStyle *const gStyle = &reportStyle;

QColor CReportStyle::cellTextColor() const { return QColor(0, 0, 0); }
// The alpha of 0 makes the cell background fully transparent, so whatever lies beneath shows
// through.
QColor CReportStyle::cellBackgroundColor() const { return QColor(255, 255, 255, 0); }
QColor CReportStyle::headerBackgroundColor() const { return QColor(245, 245, 245); }
QColor CReportStyle::textColor() const { return QColor(20, 20, 20); }
QColor CReportStyle::borderColor() const { return QColor(220, 220, 220); }
Qt::PenStyle CReportStyle::borderStyle() const { return Qt::SolidLine; }
int CReportStyle::cellMargin() const { return 3; }
int CReportStyle::cellHeight() const { return 23; }
int CReportStyle::groupIndent() const { return 23; }
QFont CReportStyle::captionFont() const { return pixelFont(18, true); }
QFont CReportStyle::headerFont() const { return pixelFont(13, true); }
QFont CReportStyle::textFont() const { return pixelFont(11, false); }

int CReportStyle::textWidth(const QString &text, const QRect &rect, const QFont &font) const
{
    const QRect bounds = boundingRect(text, rect, font);
    // QRect's right edge is left + width - 1, hence the + 1: edges 0 and 39 give a width of 40.
    return bounds.right() - bounds.left() + 1;
}

int CReportStyle::textHeight(const QString &text, const QRect &rect, const QFont &font) const
{
    const QRect bounds = boundingRect(text, rect, font);
    return bounds.bottom() - bounds.top() + 1;
}

QRectF CReportStyle::textRect(const QString &text, const QRect &rect, const QFont &font) const
{
    return QRectF(boundingRect(text, rect, font));
}
