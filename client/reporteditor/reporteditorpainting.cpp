/*
 * Draws the small shapes shared by the designer's buttons and shortens their labels. Painter
 * changes are wrapped in save() and restore(), so callers get their pen, brush and transform back.
 */
#include "reporteditorpainting.h"

#include <QFontMetrics>
#include <QPainter>

QColor hoveredColor(QColor color)
{
    // Integer division comes first: 255 gives 170, and 100 gives 66.
    color.setAlpha(color.alpha() / 3 * 2);
    return color;
}

void paintChevron(QPainter *painter, double w, double h, const QColor &color)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->translate(w / 2, w / 2 + w / 7);
    const int start = int(-w / 20);
    const int length = int(3 * w / 7);
    const int thickness = int(h / 7);
    // Both bars start at the tip and rise, one to the right and one to the left; the inner save()
    // keeps the second rotation from adding to the first.
    for (const double angle : { -45.0, 225.0 }) {
        painter->save();
        painter->rotate(angle);
        painter->drawRect(QRect(start, start, length, thickness));
        painter->restore();
    }
    painter->restore();
}

void paintCross(QPainter *painter, double w, double h, const QColor &color)
{
    painter->save();
    painter->setPen(QPen(color, int(h / 7)));
    const double sw = w / 7;
    const double sh = h / 7;
    painter->drawLine(QPointF(2 * sw + 0.3, 2 * sh + 0.3), QPointF(5 * sw + 0.3, 5 * sh + 0.3));
    painter->drawLine(QPointF(2 * sw + 0.3, 5 * sh + 0.3), QPointF(5 * sw + 0.3, 2 * sh + 0.3));
    painter->restore();
}

void paintHoverOutline(QPainter *painter, const QRectF &rect, const QColor &color)
{
    painter->save();
    painter->setPen(color);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(rect, 3, 3);
    painter->restore();
}

QString elidedLabel(const QString &text, const QFontMetrics &metrics, double width)
{
    const auto measured = [&metrics](const QString &value) {
        const QRect bounds = metrics.boundingRect(value);
        return bounds.right() - bounds.left() + 1;
    };
    if (text.isEmpty() || measured(text) <= width)
        return text;
    QString cut = text;
    while (!cut.isEmpty()) {
        // When not even the dots fit, the loop ends with nothing left and the result is just "..",
        // wider than asked.
        cut.chop(1);
        if (measured(cut + QStringLiteral("..")) <= width)
            break;
    }
    return cut + QStringLiteral("..");
}
