/*
 * Turns mouse and hover events on a small item into signals and shows the pointer's state through
 * the alpha of a white rectangle beneath the icon: 30 for hover, 60 for a press.
 */
#include "cvideoplayerbutton.h"

#include <QMouseEvent>
#include <QtQuick/private/qquickimage_p.h>
#include <QtQuick/private/qquickrectangle_p.h>

CVideoPlayerButton::CVideoPlayerButton(QQuickItem *parent)
    : QQuickItem(parent)
    , light(new QQuickRectangle(this))
    , icon(new QQuickImage(this))
{
    setSize(QSizeF(30, 30));
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    light->setRadius(3);
    light->setSize(size());
    light->setColor(QColor(255, 255, 255, 0));
    light->setVisible(false);
    icon->setPosition(QPointF(2, 2));
    icon->setSize(QSizeF(26, 26));
    connect(this, &QQuickItem::widthChanged, this, &CVideoPlayerButton::onGeometryChanged);
    connect(this, &QQuickItem::heightChanged, this, &CVideoPlayerButton::onGeometryChanged);
}

void CVideoPlayerButton::setIcon(const QString &path)
{
    icon->setSource(QUrl(path));
    // Asks for the picture at the icon's current size, so an SVG is drawn at that size and not
    // scaled afterwards.
    icon->setSourceSize(QSize(int(icon->width()), int(icon->height())));
}

void CVideoPlayerButton::setIconSize(int width, int height)
{
    icon->setSize(QSizeF(width, height));
    // Centres the icon in the button: a 20 px icon in the default 30 px button goes to (30 - 20) /
    // 2 = 5.
    icon->setPosition(QPointF((this->width() - width) / 2, (this->height() - height) / 2));
    icon->setSourceSize(QSize(width, height));
}

void CVideoPlayerButton::setChecked(bool value)
{
    checked = value;
    light->setColor(QColor(255, 255, 255, 30));
}

void CVideoPlayerButton::showHighlight(int alpha, bool show)
{
    light->setColor(QColor(255, 255, 255, alpha));
    light->setVisible(show);
}

void CVideoPlayerButton::mousePressEvent(QMouseEvent *event)
{
    showHighlight(60, true);
    // Accepting the press makes this item the mouse grabber, which is why the release comes here
    // too.
    event->accept();
}

void CVideoPlayerButton::mouseReleaseEvent(QMouseEvent *event)
{
    light->setColor(QColor(255, 255, 255, 30));
    event->accept();
    emit clicked();
}

void CVideoPlayerButton::hoverEnterEvent(QHoverEvent *event)
{
    showHighlight(30, true);
    event->accept();
    emit mouseContains();
}

void CVideoPlayerButton::hoverLeaveEvent(QHoverEvent *event)
{
    // A checked button stays lit at alpha 30 when the pointer leaves; an unchecked one goes dark.
    if (checked)
        light->setColor(QColor(255, 255, 255, 30));
    else
        showHighlight(0, false);
    event->accept();
}

void CVideoPlayerButton::onGeometryChanged()
{
    // The icon keeps its own size and place here, so an owner that resizes the button calls
    // setIconSize() as well.
    light->setSize(size());
}
