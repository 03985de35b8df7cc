/*
 * Draws the player's state as three centred lines of text: channel and server, the archive
 * interval or LIVE, and a play or stop sign. Each state change emits one shared signal, which
 * schedules the repaint.
 */
#include "cvideoplayer.h"

#include <QFont>
#include <QPainter>

CVideoPlayer::CVideoPlayer(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , panel(new CVideoPlayerControlPanel(this))
{
    // Property writes from QML emit changed too, so they also repaint; update() only requests a
    // paint.
    connect(this, &CVideoPlayer::changed, this, [this] { update(); });
}

void CVideoPlayer::paint(QPainter *painter)
{
    painter->fillRect(boundingRect(), QColor(0x20, 0x20, 0x20));
    painter->setPen(QColor(0xDD, 0xDD, 0xDD));
    QFont font = painter->font();
    font.setPixelSize(12);
    painter->setFont(font);
    const QString format = QStringLiteral("dd.MM.yyyy hh:mm:ss");
    const QString text = QString::number(channel) + QStringLiteral(" / ") + QString::number(server) + QLatin1Char('\n')
        + (playMode == Archive ? from.toString(format) + QStringLiteral(" - ") + to.toString(format)
                               : QStringLiteral("LIVE"))
        + QLatin1Char('\n') + (isPlaying ? QStringLiteral("\u25B6") : QStringLiteral("\u25A0"));
    painter->drawText(boundingRect(), Qt::AlignCenter, text);
}

void CVideoPlayer::setMode(int value)
{
    // An unchanged value emits nothing, which spares bindings and a repaint.
    if (playMode == value)
        return;
    playMode = value;
    emit changed();
}

void CVideoPlayer::setPlaying(bool value)
{
    if (isPlaying == value)
        return;
    isPlaying = value;
    emit changed();
}
