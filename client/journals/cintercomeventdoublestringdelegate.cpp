/*
 * Binds the shared two-line cell to CIntercomEventsModel and inherits its drawing.
 */
#include "cintercomeventdoublestringdelegate.h"

#include "cintercomeventsmodel.h"

CIntercomEventDoubleStringDelegate::CIntercomEventDoubleStringDelegate(QQuickItem *parent)
    : CJournalDoubleStringDelegate(parent, CIntercomEventsModel::staticMetaObject)
{
}
