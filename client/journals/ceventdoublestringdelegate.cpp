/*
 * Ties the shared two-line cell to CEventsModel through its meta-object.
 */
#include "ceventdoublestringdelegate.h"

#include "ceventsmodel.h"

CEventDoubleStringDelegate::CEventDoubleStringDelegate(QQuickItem *parent)
    : CJournalDoubleStringDelegate(parent, CEventsModel::staticMetaObject)
{
}
