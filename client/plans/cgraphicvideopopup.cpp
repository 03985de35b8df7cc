/*
 * Builds a hidden frame with a close button and picks, through create(), between an installed
 * factory and the plain popup. view() and hide() switch the frame and call the play() and stop()
 * hooks, which a derived popup overrides.
 */
#include "cgraphicvideopopup.h"

#include "cgraphicclosebutton.h"
#include "cgraphicpainteditem.h"

namespace {
CGraphicVideoPopup::Factory &installedFactory()
{
    // A function-local static is built on first use, so a factory can be set even during static
    // initialisation.
    static CGraphicVideoPopup::Factory factory;
    return factory;
}
}

CGraphicVideoPopup::CGraphicVideoPopup(CGraphicLayout *layout, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::VIDEO_PLAYER, data)
{
    build();
}

CGraphicVideoPopup::CGraphicVideoPopup(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::VIDEO_PLAYER, uid, data)
{
    build();
}

void CGraphicVideoPopup::build()
{
    setSizeLimits(160, 120, 640, 480);
    close = new CGraphicCloseButton(paintedItem());
    close->setPosition(QPointF(5, 5));
    close->setZ(1);
    connect(close, &CGraphicCloseButton::clicked, this, &CGraphicVideoPopup::onNeedClose);
    paintedItem()->setVisible(false);
}

void CGraphicVideoPopup::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

CGraphicVideoPopup *CGraphicVideoPopup::create(CGraphicLayout *layout, const QVariantHash &data)
{
    if (installedFactory())
        return installedFactory()(layout, data);
    return new CGraphicVideoPopup(layout, data);
}

void CGraphicVideoPopup::setChannel(int channel)
{
    channelId = channel;
}

QVariantHash CGraphicVideoPopup::params()
{
    return {};
}

void CGraphicVideoPopup::view()
{
    paintedItem()->setVisible(true);
    paintedItem()->update();
    // The frame is already visible when play() runs, and viewed follows it.
    play();
    emit viewed();
}

void CGraphicVideoPopup::hide()
{
    if (paintedItem()->isVisible())
        paintedItem()->setVisible(false);
    // Runs even when the frame was hidden already, so stop() must bear being called without a
    // play() before it.
    stop();
    emit hided();
}

void CGraphicVideoPopup::onNeedClose()
{
    hide();
    emit closed();
}
