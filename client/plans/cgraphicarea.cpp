#include "cgraphicarea.h"

#include "cgraphicareaindicator.h"
#include "cgraphicgeometry.h"
#include "cgraphiclayout.h"
#include "cgraphicscene.h"

CGraphicArea::CGraphicArea(CGraphicLayout *layout, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::AREA, data)
{
}

CGraphicArea::CGraphicArea(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::AREA, uid, data)
{
}

CGraphicArea::~CGraphicArea()
{
    if (indicator)
        indicator->deleteThis(true);
}

void CGraphicArea::setAreaIndicator(CGraphicAreaIndicator *areaIndicator)
{
    indicator = areaIndicator;
    if (!indicator)
        return;
    connect(indicator, &CGraphicItem::geometryChanged, this, &CGraphicArea::onIndicatorGeometryChanged);
    const bool viewing = layout() && layout()->scene() && layout()->scene()->viewMode();
    if (!viewing)
        indicator->hide();
}

void CGraphicArea::viewIndicator()
{
    if (!indicator)
        return;
    indicator->geometry()->updateRect();
    indicator->geometry()->fix();
    indicator->view();
}

void CGraphicArea::setIndicatorVisible(bool visible)
{
    if (!indicator)
        return;
    if (visible)
        indicator->view();
    else
        indicator->hide();
}

void CGraphicArea::onIndicatorGeometryChanged()
{
    if (!indicator || !indicator->isView())
        return;
    const CGraphicGeometry *geometry = indicator->geometry();
    storeData(QStringLiteral("indicatorMoved"), QStringLiteral("1"));
    storeData(QStringLiteral("indicatorX"), geometry->x());
    storeData(QStringLiteral("indicatorY"), geometry->y());
    storeData(QStringLiteral("indicatorWidth"), geometry->width());
    storeData(QStringLiteral("indicatorHeight"), geometry->height());
}

void CGraphicArea::deleteThis(bool leaveLayer)
{
    if (indicator) {
        indicator->hide();
        indicator->deleteThis(true);
        indicator = nullptr;
    }
    CGraphicItem::deleteThis(leaveLayer);
}
