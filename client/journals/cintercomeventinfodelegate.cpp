/*
 * Draws a row's information as one line at its full length, without the shortening that viewText()
 * does.
 */
#include "cintercomeventinfodelegate.h"

#include "cintercomeventsmodel.h"

CIntercomEventInfoDelegate::CIntercomEventInfoDelegate(QQuickItem *parent)
    : CJournalDelegate(parent, CIntercomEventsModel::staticMetaObject)
    , layout(addLayout())
{
}

void CIntercomEventInfoDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    const QString info = modelAs<CIntercomEventsModel>()->info(row());
    // An empty text adds no primitive, so the cell shows only its grid lines.
    if (!info.isEmpty())
        viewWholeText(root, layout, info, QPointF(3, 3), firstLineColour);
}

void CIntercomEventInfoDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewFirstLineEmpty(root, rect);
}
