/*
 * Keeps one field, asks the subclass through iconParams for its icon and text at each paint, and
 * draws them with a shared icon and layout.
 */
#include "cjournaliconeddelegate.h"

#include <QQuickWindow>

CJournalIconedDelegate::CJournalIconedDelegate(QQuickItem *parent, const QMetaObject &modelType)
    : CJournalDelegate(parent, modelType)
    , layout(addLayout(firstLinePixels))
{
}

CJournalIconedDelegate::~CJournalIconedDelegate()
{
    icon.release(window());
}

void CJournalIconedDelegate::setField(const QString &field)
{
    if (!storeText(cellField, field))
        return;
    emit fieldChanged();
    update();
}

void CJournalIconedDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    // For a field the cell does not show, root is left as it came.
    const std::optional<QVariantHash> params = iconParams(cellField);
    if (params)
        viewIconed(root, *params, icon, layout);
}

void CJournalIconedDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewIconedEmpty(root, rect);
}
