#include "cactivityperioddelegate.h"

CActivityPeriodDelegate::CActivityPeriodDelegate(QQuickItem *parent)
    : CAbstractActivityDelegate(parent)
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
