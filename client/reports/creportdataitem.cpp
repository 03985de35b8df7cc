#include "creportdataitem.h"

#include "creportfield.h"

CReportDataItem::CReportDataItem(const QVariant &raw, CReportField *field)
    : m_field(field)
    , m_value(field->convert(raw))
    , m_text(field->format(m_value))
{
}
