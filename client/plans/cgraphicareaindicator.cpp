#include "cgraphicareaindicator.h"

#include "cgraphicitemframe.h"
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
    paintedItem()->setVisible(true);
    paintedItem()->update();
    if (frame())
        frame()->setVisible(true);
    viewed_ = true;
    emit viewed();
}

void CGraphicAreaIndicator::hide()
{
    if (paintedItem()->isVisible())
        paintedItem()->setVisible(false);
    if (frame())
        frame()->setVisible(false);
    viewed_ = false;
    emit hided();
}

void CGraphicAreaIndicator::click(int, int)
{
}
