/*
 * Draws a speech bubble and keeps its two replaceable parts, the border description and the
 * content item, in step with it. A size change runs through onRectChanged() to the content, so the
 * content covers the whole popup, arrow strip included. paint() reads the border afresh on each
 * call and falls back to built-in values when there is none. Mouse events that reach the popup
 * itself are accepted and end there.
 */
#include "cgraphicpopup.h"

#include "cgraphicborder.h"

#include <QMouseEvent>
#include <QPainter>

CGraphicPopup::CGraphicPopup(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    look = new CGraphicBorder(this);
    content = new QQuickItem(this);
    content->setWidth(width());
    content->setHeight(height());
    connect(this, &QQuickItem::widthChanged, this, &CGraphicPopup::onRectChanged);
    connect(this, &QQuickItem::heightChanged, this, &CGraphicPopup::onRectChanged);
    setAntialiasing(true);
    // A QQuickItem takes no mouse buttons by default; without this line the three mouse handlers
    // below would not be called.
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
}

void CGraphicPopup::setColor(const QString &color)
{
    if (storeColorText(&fill, color))
        emit colorChanged();
}

void CGraphicPopup::setBorder(CGraphicBorder *border)
{
    if (border == look)
        return;
    // The popup disposes of the border it held. deleteLater() waits for the event loop, so code
    // still running on the old border can finish.
    if (look)
        look->deleteLater();
    look = border;
    if (look) {
        connect(look, &CGraphicBorder::colorChanged, this, &CGraphicPopup::borderChanged);
        connect(look, &CGraphicBorder::widthChanged, this, &CGraphicPopup::borderChanged);
        connect(look, &CGraphicBorder::radiusChanged, this, &CGraphicPopup::borderChanged);
    }
    update();
    emit borderChanged();
}

void CGraphicPopup::setContainer(QQuickItem *item)
{
    if (item == content)
        return;
    if (content)
        content->deleteLater();
    content = item;
    if (content) {
        content->setWidth(width());
        content->setHeight(height());
    }
    update();
    emit containerChanged();
}

void CGraphicPopup::setSide(Side side)
{
    if (side == arrowSide)
        return;
    arrowSide = side;
    emit sideChanged();
}

void CGraphicPopup::setOffset(int offset)
{
    if (offset == arrowOffset)
        return;
    arrowOffset = offset;
    emit offsetChanged();
}

// The zero size reaches the content too, through onRectChanged(). view() does not bring the old
// size back, so the caller sets one again.
void CGraphicPopup::hide()
{
    setWidth(0);
    setHeight(0);
    setVisible(false);
}

void CGraphicPopup::view()
{
    setVisible(true);
}

void CGraphicPopup::onRectChanged()
{
    if (content) {
        content->setWidth(width());
        content->setHeight(height());
    }
}

void CGraphicPopup::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void CGraphicPopup::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void CGraphicPopup::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void CGraphicPopup::paint(QPainter *painter)
{
    const int w = int(width());
    const int h = int(height());
    const int b = look ? look->width() : 0;
    const int r = look ? look->radius() : 15;
    const QColor borderColor = look ? look->qcolor() : QColor(200, 200, 200);
    // Half the pen lies outside the outline, so the body is inset by that half and one more.
    // Without a border, 250 by 300 with radius 15 and the arrow on top gives a body at (1, 15) of
    // 248 by 284.
    const int m = b / 2 + 1;
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (b <= 0)
        painter->setPen(Qt::NoPen);
    else
        painter->setPen(QPen(borderColor, b, Qt::SolidLine));
    painter->setBrush(fill);
    if (arrowSide == Top)
        painter->drawRoundedRect(QRectF(m, r, w - 2 * m, h - r - m), r, r);
    else if (arrowSide == Left)
        painter->drawRoundedRect(QRectF(r, m, w - r - 1, h - 2 * m), r, r);

    painter->setPen(Qt::NoPen);
    painter->save();
    if (arrowSide == Top)
        painter->translate(arrowOffset, r / 3);
    else if (arrowSide == Left)
        painter->translate(r, arrowOffset);
    painter->rotate(45);
    if (b > 0)
        painter->fillRect(QRectF(0, 0, r, r), borderColor);
    // On a top arrow the fill is moved by the border width along both turned axes, which is
    // straight down. The border colour stays visible along the two upper edges, and the fill hides
    // the body's outline under the arrow.
    QRectF inner(0, 0, r, r);
    if (arrowSide == Top)
        inner.translate(b, b);
    else if (arrowSide == Left)
        inner.translate(b, 0);
    painter->fillRect(inner, fill);
    painter->restore();
}
