#include "cintercomeventiconeddelegate.h"

#include "cintercomeventsmodel.h"

#include <QQuickWindow>

CIntercomEventIconedDelegate::CIntercomEventIconedDelegate(QQuickItem *parent)
    : CAbstractIntercomEventDelegate(parent)
    , layout(addLayout(firstLinePixels))
{
}

CIntercomEventIconedDelegate::~CIntercomEventIconedDelegate()
{
    icon.release(window());
}

void CIntercomEventIconedDelegate::setField(const QString &field)
{
    if (!storeText(cellField, field))
        return;
    emit fieldChanged();
    update();
}

void CIntercomEventIconedDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    if (cellField != QLatin1String("type"))
        return;
    const QVariantHash params = model()->typeParams(row());
    viewIconed(root, params, icon, layout);
}

void CIntercomEventIconedDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewIconedEmpty(root, rect);
}
