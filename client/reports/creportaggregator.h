#pragma once
#include <QJsonObject>
#include <QMap>

class CReportField;

// What a group row or the totals show for one field: 0 count, 1 sum,
// 2 average, 3 minimum, 4 maximum.
class CReportAggregator
{
public:
    enum Method { Count = 0, Sum = 1, Average = 2, Minimum = 3, Maximum = 4 };

    CReportAggregator(CReportField *field, int method);

    // Null when the object names no field of the document.
    static CReportAggregator *fromJson(const QJsonObject &object, QMap<int, CReportField *> *fields);

    CReportField *field() const { return m_field; }
    int method() const { return m_method; }

private:
    CReportField *m_field = nullptr;
    int m_method = Count;
};
