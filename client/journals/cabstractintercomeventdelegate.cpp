/*
 * Narrows the generic journal cell to CIntercomEventsModel.
 */
#include "cabstractintercomeventdelegate.h"

#include "cintercomeventsmodel.h"

CAbstractIntercomEventDelegate::CAbstractIntercomEventDelegate(QQuickItem *parent)
    : CJournalCell(parent)
{
}

CIntercomEventsModel *CAbstractIntercomEventDelegate::model() const
{
    // A static cast tests nothing, so binding any other kind of journal would make this pointer
    // invalid.
    return static_cast<CIntercomEventsModel *>(journal());
}

void CAbstractIntercomEventDelegate::setModel(CIntercomEventsModel *model)
{
    if (bindModel(model))
        emit modelChanged();
}
