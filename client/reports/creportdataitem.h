#pragma once
#include <QString>
#include <QVariant>

class CReportField;

// One cell of a report: its field's convert of a raw value and that value's text.
class CReportDataItem
{
public:
    CReportDataItem(const QVariant &raw, CReportField *field);
    // A cell of a value its field has already converted, with that value's text.
    CReportDataItem(CReportField *field, const QVariant &value, const QString &text);
    virtual ~CReportDataItem() = default;

    CReportField *field() const { return m_field; }
    QVariant value() const { return m_value; }
    QString text() const { return m_text; }

protected:
    CReportField *m_field = nullptr;
    QVariant m_value;
    QString m_text;
};
