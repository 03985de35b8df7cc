/*
 * Paints one field of an activity row as a single line of text, using a text layout reserved once
 * in the constructor.
 */
#include "cactivitylabeledelegate.h"

#include "cactivitymodel.h"

CActivityLabeleDelegate::CActivityLabeleDelegate(QQuickItem *parent)
    : CJournalDelegate(parent, CActivityModel::staticMetaObject)
    , layout(addLayout(firstLinePixels))
{
}

void CActivityLabeleDelegate::setField(const QString &field)
{
    // Leaving here avoids a signal and a repaint when nothing was stored.
    if (!storeText(cellField, field))
        return;
    emit fieldChanged();
    update();
}

void CActivityLabeleDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    const QString text = modelAs<CActivityModel>()->view(row(), cellField);
    // An empty value gets a visible marker, so a loaded row never paints as blank.
    viewText(root, layout, text.isEmpty() ? QStringLiteral("<...>") : text, 15, firstLineOrigin, firstLineColour);
}

void CActivityLabeleDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewFirstLineEmpty(root, rect);
}
