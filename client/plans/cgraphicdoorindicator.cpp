#include "cgraphicdoorindicator.h"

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
    setPiecesVisible(true);
    emit viewed();
}

void CGraphicDoorIndicator::hide()
{
    setPiecesVisible(false);
    emit hided();
}

void CGraphicDoorIndicator::setParams(const QVariantHash &params)
{
    event = params;
    if (paintedItem())
        paintedItem()->update();
}
