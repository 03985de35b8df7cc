/*
 * Keeps two texts and passes them, each with its own layout, to the two-line drawing helpers; a
 * setter that stores a new text signals it and asks for a repaint.
 */
#include "cjournaldoublestringdelegate.h"

CJournalDoubleStringDelegate::CJournalDoubleStringDelegate(QQuickItem *parent, const QMetaObject &modelType)
    : CJournalDelegate(parent, modelType)
    , firstLayout(addLayout(firstLinePixels))
    , secondLayout(addLayout(secondLinePixels))
{
}

void CJournalDoubleStringDelegate::setFirst(const QString &field)
{
    // A refused text returns here, so writing the same value again costs neither a signal nor a
    // repaint.
    if (!storeText(firstField, field))
        return;
    emit firstChanged();
    update();
}

void CJournalDoubleStringDelegate::setSecond(const QString &field)
{
    if (!storeText(secondField, field))
        return;
    emit secondChanged();
    update();
}

void CJournalDoubleStringDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    viewTwoLines(root, firstField, secondField, firstLayout, secondLayout);
}

void CJournalDoubleStringDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewTwoLinesEmpty(root, rect);
}
