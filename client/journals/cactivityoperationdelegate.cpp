#include "cactivityoperationdelegate.h"

#include "cactivitymodel.h"

#include <QQuickWindow>

CActivityOperationDelegate::CActivityOperationDelegate(QQuickItem *parent)
    : CAbstractActivityDelegate(parent)
    , layout(addLayout(firstLinePixels))
{
}

CActivityOperationDelegate::~CActivityOperationDelegate()
{
    icon.release(window());
}

void CActivityOperationDelegate::setField(const QString &field)
{
    if (!storeText(cellField, field))
        return;
    emit fieldChanged();
    update();
}

void CActivityOperationDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    if (cellField != QLatin1String("operation"))
        return;
    const QVariantHash params = model()->operationParams(row());
    viewIconed(root, params, icon, layout);
}

void CActivityOperationDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewIconedEmpty(root, rect);
}
