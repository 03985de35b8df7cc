#include "cgraphicareaindicator.h"

#include "cgraphicpainteditem.h"

CGraphicAreaIndicator::CGraphicAreaIndicator(CGraphicLayout *layout, const QVariantHash &data)
    : CGraphicAreaIndicator(layout, QUuid::createUuid(), data)
{
}

CGraphicAreaIndicator::CGraphicAreaIndicator(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::AREA_INDICATOR, uid, data)
{
    setSizeLimits(75, 15, maxWidth(), maxHeight());
}

void CGraphicAreaIndicator::view()
{
    setPiecesVisible(true);
    viewedFlag = true;
    emit viewed();
}

void CGraphicAreaIndicator::hide()
{
    setPiecesVisible(false);
    viewedFlag = false;
    emit hided();
}

void CGraphicAreaIndicator::click(int, int)
{
}

void CGraphicAreaIndicator::setStep(int value)
{
    flashStep = value;
    if (paintedItem())
        paintedItem()->update();
}

void CGraphicAreaIndicator::setVisitors(const QStringList &visitorNames, const QStringList &visitorPhotos)
{
    names = visitorNames;
    photos = visitorPhotos;
    if (paintedItem())
        paintedItem()->update();
}
