#pragma once
#include <QColor>
#include <QPointF>
#include <QRectF>

class QQuickItem;
class QSGNode;
class QTextLayout;

// The one place the journal cells use Qt Quick's private classes: the text
// node that Qt Quick's own Text item draws with, and the two child items of
// the person cell's temperature badge.

// A text node of `owner` showing the laid out `layout` at `origin` in `colour`
// (normal style, no selection). The caller owns the node.
QSGNode *createLayoutTextNode(QQuickItem *owner, QTextLayout *layout, const QPointF &origin, const QColor &colour);

// A hidden rounded rectangle (radius 7, white with alpha 0) and a hidden text
// item (white, empty, 8-pixel bold font, centred, native text rendering), both
// children of `parent` at `geometry`.
QQuickItem *createBadgeRectangle(QQuickItem *parent, const QRectF &geometry);
QQuickItem *createBadgeText(QQuickItem *parent, const QRectF &geometry);
