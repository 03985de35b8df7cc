/*
 * Fills a cell from a raw value or a ready pair; m_text is formatted from m_value, which must be
 * declared before it.
 */
#include "creportdataitem.h"

#include "creportfield.h"

CReportDataItem::CReportDataItem(const QVariant &raw, CReportField *field)
    : m_field(field)
    , m_value(field->convert(raw))
    , m_text(field->format(m_value))
{
}

CReportDataItem::CReportDataItem(CReportField *field, const QVariant &value, const QString &text)
    : m_field(field)
    , m_value(value)
    , m_text(text)
{
}
