/*
 * Draws a small icon and label button and reports presses on it. Each setter ignores an equal
 * value; otherwise it stores the value, emits its signal and calls update(), which schedules
 * paint. The hover state read in paint comes from the base class.
 */
#include "creporteditorbutton.h"

#include "reporteditorpainting.h"

#include <QPainter>

CReportEditorButton::CReportEditorButton(QQuickItem *parent) : CReportEditorHoverItem(parent) {}

void CReportEditorButton::setOperation(Operations value)
{
    if (buttonOperation == value)
        return;
    buttonOperation = value;
    emit operationChanged();
    update();
}

void CReportEditorButton::setItems(ItemsVisible value)
{
    if (visibleItems == value)
        return;
    visibleItems = value;
    emit itemsChanged();
    update();
}

void CReportEditorButton::setColor(const QString &value)
{
    // Compared in the #rrggbb form that color() returns, so "red" counts as different from a
    // stored "#ff0000".
    if (iconColor.name() == value)
        return;
    iconColor = QColor(value);
    emit colorChanged();
    update();
}

void CReportEditorButton::setLabel(const QString &value)
{
    if (labelText == value)
        return;
    labelText = value;
    emit labelChanged();
    update();
}

void CReportEditorButton::paint(QPainter *painter)
{
    // A value outside the enum paints nothing.
    if (visibleItems != LabelAndIcon && visibleItems != LableOnly && visibleItems != IconOnly)
        return;
    const QRectF bounds = boundingRect();
    const double w = bounds.width();
    const double h = bounds.height();
    if (visibleItems != LableOnly) {
        // Beside a label the icon gets a square as wide as the button is high.
        const QRectF icon = visibleItems == IconOnly ? bounds : QRectF(0, 0, h, h);
        QColor color = iconColor;
        if (hovered) {
            color = hoveredColor(color);
            if (visibleItems == IconOnly)
                paintHoverOutline(painter, bounds, color);
        }
        if (buttonOperation == Popup)
            paintChevron(painter, icon.width(), icon.height(), color);
        else if (buttonOperation == Delete)
            paintCross(painter, icon.width(), icon.height(), color);
        if (visibleItems == IconOnly)
            return;
    }
    // At 100 by 20 the icon takes the first 20 pixels and the label starts at 23 with 77 left.
    const QRectF labelRect = visibleItems == LabelAndIcon ? QRectF(h + 3, 0, w - (h + 3), h) : bounds;
    QColor labelColor(100, 100, 100);
    // Integer arithmetic: 255 / 4 * 3 gives 189.
    if (hovered)
        labelColor.setAlpha(labelColor.alpha() / 4 * 3);
    QFont font = painter->font();
    font.setPointSizeF(font.pointSizeF() - 1);
    // Saved so that the label's font and pen do not stay on the painter. The font is set before
    // fontMetrics() is read, so the text is elided by the size it is drawn in.
    painter->save();
    painter->setFont(font);
    painter->setPen(labelColor);
    painter->drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                      elidedLabel(labelText, painter->fontMetrics(), labelRect.width()));
    painter->restore();
}

void CReportEditorButton::mousePressEvent(QMouseEvent *event)
{
    // Accepting keeps the press from going on to items below; clicked is emitted on the press,
    // without waiting for the release.
    event->accept();
    emit clicked();
}
