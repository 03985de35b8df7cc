/*
 * Narrows the generic journal cell to CEventsModel.
 */
#include "cabstracteventdelegate.h"

#include "ceventsmodel.h"

CAbstractEventDelegate::CAbstractEventDelegate(QQuickItem *parent)
    : CJournalCell(parent)
{
}

CEventsModel *CAbstractEventDelegate::model() const
{
    // Nothing is checked at run time: the bound journal must be a CEventsModel.
    return static_cast<CEventsModel *>(journal());
}

void CAbstractEventDelegate::setModel(CEventsModel *model)
{
    if (bindModel(model))
        emit modelChanged();
}
