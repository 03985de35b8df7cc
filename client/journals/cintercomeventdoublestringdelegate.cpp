#include "cintercomeventdoublestringdelegate.h"

CIntercomEventDoubleStringDelegate::CIntercomEventDoubleStringDelegate(QQuickItem *parent)
    : CAbstractIntercomEventDelegate(parent)
    , firstLayout(addLayout(firstLinePixels))
    , secondLayout(addLayout(secondLinePixels))
{
}

void CIntercomEventDoubleStringDelegate::setFirst(const QString &field)
{
    if (!storeText(firstField, field))
        return;
    emit firstChanged();
    update();
}

void CIntercomEventDoubleStringDelegate::setSecond(const QString &field)
{
    if (!storeText(secondField, field))
        return;
    emit secondChanged();
    update();
}

void CIntercomEventDoubleStringDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    viewTwoLines(root, firstField, secondField, firstLayout, secondLayout);
}

void CIntercomEventDoubleStringDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewTwoLinesEmpty(root, rect);
}
