/*
 * Ties a camera on the plan to its play/stop button and its video player. The button's signals
 * show and hide the player, the player's closed signal goes back to the button, and the player's
 * geometry is stored in the camera's data. The button is made in the constructors, but the player
 * is attached later through setVideoPlayer(), so the methods that use it check for it first.
 */
#include "cgraphiccamera.h"

#include "cgraphicgeometry.h"
#include "cgraphicitemframe.h"
#include "cgraphiclayout.h"
#include "cgraphicplaystopbutton.h"
#include "cgraphicvideopopup.h"

CGraphicCamera::CGraphicCamera(CGraphicLayout *layout, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::CAMERA, data)
{
    createButton();
}

CGraphicCamera::CGraphicCamera(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::CAMERA, uid, data)
{
    createButton();
}

void CGraphicCamera::createButton()
{
    button = new CGraphicPlayStopButton(layout());
    // The button sits 7 units left of and above the camera's first point: a camera at (100, 50)
    // gets its button at (93, 43).
    button->setX(geometry()->x0() - 7);
    button->setY(geometry()->y0() - 7);
    // The z value grows with the number of items in the layout: with 12 child items the button
    // lies 13 above the base value of the camera type.
    const int siblings = layout() ? layout()->childItems().size() : 0;
    button->setZ(1000 * int(CGraphics::CAMERA) + siblings + 1);
    connect(button, &CGraphicPlayStopButton::play, this, &CGraphicCamera::viewPlayer);
    connect(button, &CGraphicPlayStopButton::stop, this, &CGraphicCamera::hidePlayer);
    connect(geometry(), &CGraphicGeometry::changed, button, &CGraphicPlayStopButton::onGeometryChanged);
}

CGraphicCamera::~CGraphicCamera()
{
    if (player) {
        // Its signals are cut first, so that deleting the player cannot call back into a camera
        // that is being destroyed.
        player->disconnect();
        player->deleteThis(true);
    }
    if (button)
        button->deleteLater();
}

void CGraphicCamera::setVideoPlayer(CGraphicVideoPopup *videoPlayer)
{
    player = videoPlayer;
    if (!player)
        return;
    // Done before the connections below, so hiding the player here neither stores a geometry nor
    // reaches the button.
    hidePlayer();
    connect(player, &CGraphicItem::geometryChanged, this, &CGraphicCamera::onPlayerGeometryChanged);
    connect(player, &CGraphicVideoPopup::closed, button, &CGraphicPlayStopButton::onClosed);
    const int channel = data(QStringLiteral("channelId")).toInt();
    if (channel > 0)
        player->setChannel(channel);
}

void CGraphicCamera::viewPlayer()
{
    if (!player)
        return;
    player->view();
    if (player->frame())
        player->frame()->setOnPlan(true);
}

void CGraphicCamera::hidePlayer()
{
    if (!player)
        return;
    player->hide();
    if (player->frame())
        player->frame()->setOnPlan(false);
}

void CGraphicCamera::setIndicatorVisible(bool visible)
{
    if (!player)
        return;
    if (visible)
        viewPlayer();
    else
        hidePlayer();
}

void CGraphicCamera::onPlayerGeometryChanged()
{
    if (!player)
        return;
    const CGraphicGeometry *geometry = player->geometry();
    storeData(QStringLiteral("playerX"), geometry->x());
    storeData(QStringLiteral("playerY"), geometry->y());
    storeData(QStringLiteral("playerWidth"), geometry->width());
    storeData(QStringLiteral("playerHeight"), geometry->height());
}

void CGraphicCamera::deleteThis(bool leaveLayer)
{
    if (player) {
        player->hide();
        player->deleteThis(true);
        // Cleared so that the destructor does not delete the player again; the button is left for
        // the destructor.
        player = nullptr;
    }
    CGraphicItem::deleteThis(leaveLayer);
}
