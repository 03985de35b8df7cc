/*
 * Keeps a channel number and a log of calls while switching the visibility of its painted item.
 * The player starts hidden, view() shows it, and the close button's click goes through hide().
 */
#include "cgraphicvideoplayer.h"

#include "cgraphicclosebutton.h"
#include "cgraphicpainteditem.h"

CGraphicVideoPlayer::CGraphicVideoPlayer(CGraphicLayout *layout, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::VIDEO_PLAYER, data)
{
    setSizeLimits(160, 120, 640, 480);
    close = new CGraphicCloseButton(paintedItem());
    connect(close, &CGraphicCloseButton::clicked, this, &CGraphicVideoPlayer::onCloseClicked);
    paintedItem()->setVisible(false);
}

void CGraphicVideoPlayer::setChannel(int channel)
{
    channelId = channel;
    recorded.append(QStringLiteral("setChannel %1").arg(channel));
}

void CGraphicVideoPlayer::view()
{
    recorded.append(QStringLiteral("view"));
    paintedItem()->setVisible(true);
    emit viewed();
}

void CGraphicVideoPlayer::hide()
{
    recorded.append(QStringLiteral("hide"));
    if (paintedItem()->isVisible())
        paintedItem()->setVisible(false);
    emit hided();
}

void CGraphicVideoPlayer::onCloseClicked()
{
    // A click emits hided first and closed second, while a direct hide() emits hided alone.
    hide();
    emit closed();
}
