#include "cgraphicdoorindicator.h"

#include "cgraphicitemframe.h"
#include "cgraphicpainteditem.h"

CGraphicDoorIndicator::CGraphicDoorIndicator(CGraphicLayout *layout, const QVariantHash &data)
    : CGraphicDoorIndicator(layout, QUuid::createUuid(), data)
{
}

CGraphicDoorIndicator::CGraphicDoorIndicator(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::DOOR_INDICATOR, uid, data)
{
    setSizeLimits(110, 30, 300, 70);
}

void CGraphicDoorIndicator::view()
{
    paintedItem()->setVisible(true);
    paintedItem()->update();
    if (frame())
        frame()->setVisible(true);
    emit viewed();
}

void CGraphicDoorIndicator::hide()
{
    if (paintedItem()->isVisible())
        paintedItem()->setVisible(false);
    if (frame())
        frame()->setVisible(false);
    emit hided();
}
