/*
 * Stacks a centred text over a coloured rectangle and stretches both across the parent item.
 * Nothing here listens to the parent's geometry, so after the constructor's first layout the owner
 * has to call updatePosition() on each change.
 */
#include "cvideoplayerbackground.h"

#include <QFont>
#include <QGuiApplication>
#include <QtQuick/private/qquickrectangle_p.h>
#include <QtQuick/private/qquicktext_p.h>

CVideoPlayerBackground::CVideoPlayerBackground(QQuickItem *parent)
    : QQuickItem(parent)
    , rectangle(new QQuickRectangle(this))
    , text(new QQuickText(this))
{
    rectangle->setColor(QColor(QStringLiteral("#CFD2D9")));
    text->setText(tr("NO VIDEO"));
    text->setColor(QColor(100, 100, 100, 255));
    QFont font = QGuiApplication::font();
    font.setPixelSize(14);
    font.setWeight(75);
    text->setFont(font);
    text->setHAlign(QQuickText::AlignHCenter);
    text->setVAlign(QQuickText::AlignVCenter);
    text->setRenderType(QQuickText::NativeRendering);
    updatePosition();
}

void CVideoPlayerBackground::updatePosition()
{
    const QQuickItem *owner = parentItem();
    const QSizeF size = owner ? owner->size() : QSizeF();
    setPosition(QPointF(0, 0));
    setSize(size);
    rectangle->setPosition(QPointF(0, 0));
    rectangle->setSize(size);
    text->setPosition(QPointF(0, 0));
    // The text item gets the full size because its centre alignment works within its own bounds.
    text->setSize(size);
}
