/*
 * Puts a live player into the popup of a plan camera. Both constructors go through build(), which
 * makes the frame and the player children of the popup's painted item; from then on the two size
 * slots keep them in step with that item. Channel changes, play and stop are handed on to the
 * player.
 */
#include "cgraphicvideoplayer.h"

#include "cgraphicclosebutton.h"
#include "cgraphiclayout.h"
#include "cgraphicpainteditem.h"
#include "cgraphicplayerdecorator.h"
#include "cgraphicscene.h"
#include "cvideoplayer.h"
#include "cvideoplayercontrolpanel.h"

namespace {
// Taken off on both sides: a painted item 320 wide gives a player 316 wide at x = 2.
constexpr int kInset = 2;
}

CGraphicVideoPlayer::CGraphicVideoPlayer(CGraphicLayout *layout, const QVariantHash &data)
    : CGraphicVideoPopup(layout, data)
{
    build();
}

CGraphicVideoPlayer::CGraphicVideoPlayer(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data)
    : CGraphicVideoPopup(layout, uid, data)
{
    build();
}

CGraphicVideoPlayer::~CGraphicVideoPlayer()
{
    if (!player)
        return;
    player->stop();
    // The player leaves its stream when it is destroyed; let that happen
    // after the plan item is gone.
    player->setParentItem(nullptr);
    // Without a QObject parent the player is not deleted along with the popup's children;
    // deleteLater() destroys it from the event loop.
    player->setParent(nullptr);
    player->deleteLater();
}

void CGraphicVideoPlayer::install()
{
    setFactory([](CGraphicLayout *layout, const QVariantHash &data) -> CGraphicVideoPopup * {
        return new CGraphicVideoPlayer(layout, data);
    });
}

void CGraphicVideoPlayer::build()
{
    QQuickItem *visual = paintedItem();
    frame = new CGraphicPlayerDecorator(visual);
    frame->setPosition(QPointF(0, 0));
    frame->setSize(visual->size());

    player = new CVideoPlayer(visual);
    player->setMode(0);
    const CGraphicScene *scene = layout() ? layout()->scene() : nullptr;
    player->setServer(scene ? scene->server() : 0);
    if (CVideoPlayerControlPanel *panel = player->controlPanel()) {
        panel->setPositionEnable(false);
        panel->setCalendarEnable(false);
        panel->setSettingsEnable(false);
    }
    // Named through QQuickItem because CVideoPlayer uses position for its own view state, such as
    // full screen; this is the place inside the frame.
    player->QQuickItem::setPosition(QPointF(kInset, kInset));
    player->setSize(QSizeF(visual->width() - 2 * kInset, visual->height() - 2 * kInset));

    // Under the close button, which the popup made first.
    frame->stackBefore(closeButton());
    // Stacked second, the player lands directly below the button and so above the frame; with the
    // two calls swapped the frame would cover the picture.
    player->stackBefore(closeButton());

    connect(visual, &QQuickItem::widthChanged, this, &CGraphicVideoPlayer::onPaintItemWidthChanged);
    connect(visual, &QQuickItem::heightChanged, this, &CGraphicVideoPlayer::onPaintItemHeightChanged);
    paintedItem()->setVisible(false);
}

void CGraphicVideoPlayer::setChannel(int channel)
{
    CGraphicVideoPopup::setChannel(channel);
    if (player)
        player->setChannel(channel);
}

void CGraphicVideoPlayer::play()
{
    if (player)
        player->play();
}

void CGraphicVideoPlayer::stop()
{
    if (player)
        player->stop();
}

void CGraphicVideoPlayer::onPaintItemWidthChanged()
{
    frame->setWidth(paintedItem()->width());
    if (player)
        player->setWidth(paintedItem()->width() - 2 * kInset);
}

void CGraphicVideoPlayer::onPaintItemHeightChanged()
{
    frame->setHeight(paintedItem()->height());
    if (player)
        player->setHeight(paintedItem()->height() - 2 * kInset);
}
