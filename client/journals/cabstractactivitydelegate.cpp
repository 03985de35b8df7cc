/*
 * Narrows the generic journal cell to CActivityModel.
 */
#include "cabstractactivitydelegate.h"

#include "cactivitymodel.h"

CAbstractActivityDelegate::CAbstractActivityDelegate(QQuickItem *parent)
    : CJournalCell(parent)
{
}

CActivityModel *CAbstractActivityDelegate::model() const
{
    // The cast is unchecked, so the bound journal must be a CActivityModel.
    return static_cast<CActivityModel *>(journal());
}

void CAbstractActivityDelegate::setModel(CActivityModel *model)
{
    if (bindModel(model))
        emit modelChanged();
}
