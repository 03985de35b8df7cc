#include "cgraphicdoor.h"

#include "cgraphicdoorindicator.h"
#include "cgraphicgeometry.h"
#include "cgraphicpainteditem.h"

CGraphicDoor::CGraphicDoor(CGraphicLayout *layout, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::DOOR, data)
{
}

CGraphicDoor::CGraphicDoor(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::DOOR, uid, data)
{
}

CGraphicDoor::~CGraphicDoor()
{
    if (bubble) {
        bubble->disconnect();
        bubble->deleteThis(true);
    }
}

void CGraphicDoor::setDoorIndicator(CGraphicDoorIndicator *indicator)
{
    bubble = indicator;
    if (!bubble)
        return;
    bubble->hide();
    connect(bubble, &CGraphicItem::geometryChanged, this, &CGraphicDoor::onIndicatorGeometryChanged);
}

void CGraphicDoor::hideIndicator()
{
    if (bubble)
        bubble->hide();
}

void CGraphicDoor::openManager()
{
}

void CGraphicDoor::eventDetected(int, const QVariantHash &)
{
}

void CGraphicDoor::onIndicatorGeometryChanged()
{
    if (!bubble || !bubble->geometry())
        return;
    const CGraphicGeometry *geometry = bubble->geometry();
    storeData(QStringLiteral("indicatorX"), geometry->x());
    storeData(QStringLiteral("indicatorY"), geometry->y());
    storeData(QStringLiteral("indicatorWidth"), geometry->width());
    storeData(QStringLiteral("indicatorHeight"), geometry->height());
}

void CGraphicDoor::deleteThis(bool leaveLayer)
{
    if (bubble) {
        bubble->hide();
        bubble->deleteThis(true);
        bubble = nullptr;
    }
    CGraphicItem::deleteThis(leaveLayer);
}

void CGraphicDoor::setViewOpen(bool open)
{
    if (previewOpen == open)
        return;
    previewOpen = open;
    if (paintedItem())
        paintedItem()->update();
}
