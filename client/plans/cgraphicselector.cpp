/*
 * Holds a list of chosen items and a frame spanning their common bounds. select() replaces the
 * list and refits the frame at once, whereas selectItem(), deselectItem() and deselectAll() touch
 * only the list, so the frame keeps its old bounds until updateRect() runs.
 */
#include "cgraphicselector.h"

#include "cgraphicgeometry.h"
#include "cgraphicitem.h"
#include "cgraphicscene.h"

#include <climits>

CGraphicSelector::CGraphicSelector(QQuickItem *scene) : CGraphicFrame(scene, CGraphics::RECTANGLE)
{
    setScene(qobject_cast<CGraphicScene *>(scene));
    setAcceptedMouseButtons(Qt::LeftButton);
    setZ(1000000);
}

void CGraphicSelector::select(const QList<CGraphicItem *> &items)
{
    selected = items;
    updateRect();
}

void CGraphicSelector::selectItem(CGraphicItem *item)
{
    if (!selected.contains(item))
        selected.append(item);
}

void CGraphicSelector::deselectItem(CGraphicItem *item)
{
    selected.removeAll(item);
}

void CGraphicSelector::deselectAll()
{
    selected.clear();
}

void CGraphicSelector::updateRect()
{
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (CGraphicItem *item : qAsConst(selected)) {
        const CGraphicGeometry *geometry = item->geometry();
        if (!geometry)
            continue;
        left = qMin(left, geometry->x0());
        top = qMin(top, geometry->y0());
        right = qMax(right, geometry->x1());
        bottom = qMax(bottom, geometry->y1());
    }
    // INT_MAX still in left means no item had a geometry. Zeroing all four gives an empty frame at
    // the origin and keeps right - left from overflowing. Items spanning x 10 to 30 and 40 to 90
    // give left 10 and width 80.
    if (left == INT_MAX)
        left = top = right = bottom = 0;
    setVisible(true);
    setX(left);
    setY(top);
    setWidth(right - left);
    setHeight(bottom - top);
}

void CGraphicSelector::moving(int dx, int dy)
{
    for (CGraphicItem *item : qAsConst(selected))
        item->move(dx, dy);
}
