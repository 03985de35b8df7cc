#include "ceventiconeddelegate.h"

#include "ceventsmodel.h"

#include <QQuickWindow>

CEventIconedDelegate::CEventIconedDelegate(QQuickItem *parent)
    : CAbstractEventDelegate(parent)
    , layout(addLayout(firstLinePixels))
{
}

CEventIconedDelegate::~CEventIconedDelegate()
{
    icon.release(window());
}

void CEventIconedDelegate::setField(const QString &field)
{
    if (!storeText(cellField, field))
        return;
    emit fieldChanged();
    update();
}

void CEventIconedDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    QVariantHash params;
    if (cellField == QLatin1String("type"))
        params = model()->typeParams(row());
    else if (cellField == QLatin1String("direction"))
        params = model()->directionParams(row());
    else
        return;
    viewIconed(root, params, icon, layout);
}

void CEventIconedDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewIconedEmpty(root, rect);
}
