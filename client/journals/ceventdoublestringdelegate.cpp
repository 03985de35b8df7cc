#include "ceventdoublestringdelegate.h"

CEventDoubleStringDelegate::CEventDoubleStringDelegate(QQuickItem *parent)
    : CAbstractEventDelegate(parent)
    , firstLayout(addLayout(firstLinePixels))
    , secondLayout(addLayout(secondLinePixels))
{
}

void CEventDoubleStringDelegate::setFirst(const QString &field)
{
    if (!storeText(firstField, field))
        return;
    emit firstChanged();
    update();
}

void CEventDoubleStringDelegate::setSecond(const QString &field)
{
    if (!storeText(secondField, field))
        return;
    emit secondChanged();
    update();
}

void CEventDoubleStringDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    viewTwoLines(root, firstField, secondField, firstLayout, secondLayout);
}

void CEventDoubleStringDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewTwoLinesEmpty(root, rect);
}
