/*
 * Draws a 14 by 14 dark red disc with a delete icon and turns a left press on it into the clicked
 * signal. It follows its parent's visibility through a connection made in the constructor.
 */
#include "cgraphicclosebutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

CGraphicCloseButton::CGraphicCloseButton(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setWidth(14);
    setHeight(14);
    if (parent) {
        setVisible(parent->isVisible());
        connect(parent, &QQuickItem::visibleChanged, this, &CGraphicCloseButton::onParentVisibleChanged);
    }
}

void CGraphicCloseButton::onParentVisibleChanged()
{
    if (parentItem())
        setVisible(parentItem()->isVisible());
}

void CGraphicCloseButton::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from travelling on to the item beneath.
    event->accept();
    emit clicked();
}

void CGraphicCloseButton::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(155, 0, 0));
    painter->drawEllipse(QRectF(0, 0, 14, 14));
    // The 8 pixel icon starts 3 pixels in, so 3 + 8 + 3 fills the 14 pixel disc evenly.
    const QPixmap icon(QStringLiteral(":/Images/Icons/White/delete.svg"));
    if (!icon.isNull())
        painter->drawPixmap(QRectF(3, 3, 8, 8), icon, QRectF(icon.rect()));
}
