/*
 * Paints an activity row's period on two lines, leaving the drawing to the base class. Both text
 * layouts are created once in the constructor and reused by each paint of a loaded row.
 */
#include "cactivityperioddelegate.h"

#include "cactivitymodel.h"

CActivityPeriodDelegate::CActivityPeriodDelegate(QQuickItem *parent)
    : CJournalDelegate(parent, CActivityModel::staticMetaObject)
    , firstLayout(addLayout(firstLinePixels))
    , secondLayout(addLayout(secondLinePixels))
{
}

void CActivityPeriodDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    viewPeriod(root, firstLayout, secondLayout);
}

void CActivityPeriodDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewTwoLinesEmpty(root, rect);
}
