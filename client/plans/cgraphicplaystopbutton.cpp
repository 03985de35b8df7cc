/*
 * Draws a round two-state button and turns presses into play and stop signals. The playing flag
 * picks the inner colour, and it changes on a press or when onClosed resets it.
 */
#include "cgraphicplaystopbutton.h"

#include "cgraphicgeometry.h"

#include <QMouseEvent>
#include <QPainter>

CGraphicPlayStopButton::CGraphicPlayStopButton(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setWidth(14);
    setHeight(14);
}

void CGraphicPlayStopButton::mousePressEvent(QMouseEvent *event)
{
    // The flag flips before the signal goes out, so a directly connected slot already reads the
    // new state from isPlaying.
    event->accept();
    const bool wasPlaying = playing;
    playing = !playing;
    if (wasPlaying)
        emit stop();
    else
        emit play();
    update();
}

void CGraphicPlayStopButton::onClosed()
{
    // Resets without emitting stop.
    playing = false;
    update();
}

void CGraphicPlayStopButton::onGeometryChanged()
{
    const auto *geometry = qobject_cast<const CGraphicGeometry *>(sender());
    if (!geometry)
        return;
    // Half of the 14 pixel size, so x0 = 100 gives x = 93 and the centre lies on the start point.
    setX(geometry->x0() - 7);
    setY(geometry->y0() - 7);
}

void CGraphicPlayStopButton::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawEllipse(QRectF(0, 0, 14, 14));
    painter->setBrush(playing ? QColor(155, 0, 0) : QColor(0, 155, 0));
    painter->drawEllipse(QRectF(7 - 4, 7 - 4, 8, 8));
}
