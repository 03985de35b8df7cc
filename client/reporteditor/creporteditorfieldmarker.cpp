/*
 * Draws the drop marker and tells QML when one of its properties changes. The setters drop a value
 * that equals the current one; otherwise they store it, emit the signal and schedule a repaint.
 * paint() derives the direction from the item's shape alone.
 */
#include "creporteditorfieldmarker.h"

#include <QPainter>

namespace {

bool takeColor(QColor &member, const QString &value)
{
    // name() gives lower-case #rrggbb text, so "#000000" on black is no change, while "black" is
    // stored and reported.
    if (member.name() == value)
        return false;
    member = QColor(value);
    return true;
}

} // namespace

CReportEditorFieldMarker::CReportEditorFieldMarker(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CReportEditorFieldMarker::setRadius(double value)
{
    if (qFuzzyCompare(markerRadius + 1, value + 1))
        return;
    markerRadius = value;
    emit radiusChanged();
    update();
}

void CReportEditorFieldMarker::setColor(const QString &value)
{
    if (takeColor(fillColor, value)) {
        emit colorChanged();
        update();
    }
}

void CReportEditorFieldMarker::setBorderColor(const QString &value)
{
    if (takeColor(lineColor, value)) {
        emit borderColorChanged();
        update();
    }
}

void CReportEditorFieldMarker::paint(QPainter *painter)
{
    const QRectF bounds = boundingRect();
    painter->save();
    painter->setBrush(Qt::NoBrush);
    const int alphas[] = { 50, 50, 100, 150 };
    for (int inset = 0; inset < 4; ++inset) {
        painter->setPen(QColor(255, 255, 255, alphas[inset]));
        painter->drawRect(bounds.adjusted(inset, inset, -inset, -inset));
    }
    painter->setPen(lineColor);
    painter->setBrush(lineColor);
    const double x = bounds.x();
    const double y = bounds.y();
    QPointF from;
    QPointF to;
    // An item 10 wide and 100 tall at the origin gets a line from (5, 4) to (5, 96); a square one
    // takes the horizontal branch. The dots reach 2 past the line's ends and so stay inside the
    // item.
    if (bounds.height() > bounds.width()) {
        from = QPointF(x + 5, y + 4);
        to = QPointF(x + 5, y + bounds.height() - 4);
    } else {
        from = QPointF(x + 4, y + 5);
        to = QPointF(x + bounds.width() - 4, y + 5);
    }
    painter->drawLine(from, to);
    painter->drawEllipse(from, 2, 2);
    painter->drawEllipse(to, 2, 2);
    painter->restore();
}
