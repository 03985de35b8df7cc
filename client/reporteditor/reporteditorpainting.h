#pragma once
#include <QColor>
#include <QString>

class QFontMetrics;
class QPainter;
class QRectF;

// The icons and rules the designer's painted buttons share.

// The colour a hovered control paints in: alpha ÷ 3 × 2.
QColor hoveredColor(QColor color);

// A downward chevron for an icon of width w and height h, in `color`.
void paintChevron(QPainter *painter, double w, double h, const QColor &color);

// A cross for an icon of width w and height h, in `color`.
void paintCross(QPainter *painter, double w, double h, const QColor &color);

// The rounded outline of a hovered button.
void paintHoverOutline(QPainter *painter, const QRectF &rect, const QColor &color);

// The text cut one character at a time, followed by "..", until it fits
// `width`; the text itself when it fits or is empty.
QString elidedLabel(const QString &text, const QFontMetrics &metrics, double width);
