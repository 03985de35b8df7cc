#include "cintercomeventabonentdelegate.h"

#include "cintercomeventsmodel.h"

CIntercomEventAbonentDelegate::CIntercomEventAbonentDelegate(QQuickItem *parent)
    : CAbstractIntercomEventDelegate(parent)
    , firstLayout(addLayout(firstLinePixels))
    , secondLayout(addLayout(secondLinePixels))
{
}

void CIntercomEventAbonentDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    viewNames(root, model()->surname(row()), model()->name(row()), 30, firstLayout, secondLayout);
}

void CIntercomEventAbonentDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewNamesEmpty(root, rect);
}
