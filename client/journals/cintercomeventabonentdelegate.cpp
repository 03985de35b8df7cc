/*
 * Draws the abonent's text split in two, the surname above and the rest below, through two layouts
 * that the constructor makes once and later repaints use again.
 */
#include "cintercomeventabonentdelegate.h"

#include "cintercomeventsmodel.h"

CIntercomEventAbonentDelegate::CIntercomEventAbonentDelegate(QQuickItem *parent)
    : CJournalDelegate(parent, CIntercomEventsModel::staticMetaObject)
    , firstLayout(addLayout(firstLinePixels))
    , secondLayout(addLayout(secondLinePixels))
{
}

void CIntercomEventAbonentDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    const CIntercomEventsModel *intercom = modelAs<CIntercomEventsModel>();
    // The margin of 30 narrows the surname line only; viewNames() keeps 15 for the second.
    viewNames(root, intercom->surname(row()), intercom->name(row()), 30, firstLayout, secondLayout);
}

void CIntercomEventAbonentDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewNamesEmpty(root, rect);
}
