/*
 * Keeps an area's indicator box in step with the area and records the box's place in the area's
 * own data. A geometry change of the area recentres the box; a geometry change of a shown box sets
 * indicatorMoved, and from then on recentring is skipped. Both paths end in
 * storeIndicatorGeometry(), which relies on its callers having checked the indicator.
 */
#include "cgraphicarea.h"

#include "cgraphicareaindicator.h"
#include "cgraphicgeometry.h"
#include "cgraphiclayout.h"
#include "cgraphicscene.h"

CGraphicArea::CGraphicArea(CGraphicLayout *layout, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::AREA, data)
{
    connect(this, &CGraphicItem::geometryChanged, this, &CGraphicArea::onGeometryChanged);
}

CGraphicArea::CGraphicArea(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::AREA, uid, data)
{
    connect(this, &CGraphicItem::geometryChanged, this, &CGraphicArea::onGeometryChanged);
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
    // An area without a layout or scene counts as not being viewed, so its indicator starts
    // hidden.
    const bool viewing = layout() && layout()->scene() && layout()->scene()->viewMode();
    if (!viewing)
        indicator->hide();
}

void CGraphicArea::onGeometryChanged()
{
    if (indicator)
        updateIndicatorGeometry();
}

// Until placed by hand, the indicator is an 80 x 16 box in the area's middle.
void CGraphicArea::updateIndicatorGeometry()
{
    if (!indicator || !geometry() || data(QStringLiteral("indicatorMoved")).toInt() == 1)
        return;
    const CGraphicGeometry *area = geometry();
    CGraphicGeometry *shape = indicator->geometry();
    // 40 and 8 are half the box's size. An area with x0 100, y0 50, width 200 and height 100 gets
    // a box from (160, 92) to (240, 108).
    const int x = area->x0() + area->width() / 2 - 40;
    const int y = area->y0() + area->height() / 2 - 8;
    shape->setX0(x);
    shape->setY0(y);
    shape->setX1(x + 80);
    shape->setY1(y + 16);
    shape->updateRect();
    shape->fix();
    storeIndicatorGeometry();
}

void CGraphicArea::onIndicatorGeometryChanged()
{
    // Changes to a hidden box do not count as moves by hand, so centring it before it is shown
    // leaves indicatorMoved unset.
    if (!indicator || !indicator->isView())
        return;
    storeData(QStringLiteral("indicatorMoved"), QStringLiteral("1"));
    storeIndicatorGeometry();
}

void CGraphicArea::storeIndicatorGeometry()
{
    const CGraphicGeometry *shape = indicator->geometry();
    storeData(QStringLiteral("indicatorX"), shape->x());
    storeData(QStringLiteral("indicatorY"), shape->y());
    storeData(QStringLiteral("indicatorWidth"), shape->width());
    storeData(QStringLiteral("indicatorHeight"), shape->height());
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

void CGraphicArea::search(const QString &text)
{
    if (indicator)
        indicator->search(text);
}

void CGraphicArea::deleteThis(bool leaveLayer)
{
    if (indicator) {
        indicator->hide();
        indicator->deleteThis(true);
        // Cleared so that the destructor, which also deletes an attached indicator, does not
        // delete it a second time.
        indicator = nullptr;
    }
    CGraphicItem::deleteThis(leaveLayer);
}
