/*
 * Keeps a running result in a cell. Each appended value goes through a member function picked once
 * from the aggregator's method, which updates the held value and marks it changed. The text is
 * made from that value either at once or at a later updateText call, so after late appends it is
 * stale until then. Both the arithmetic and the text depend on the field's value type.
 */
#include "creportdataaggregateitem.h"

#include "creportaggregator.h"
#include "creportfield.h"
#include "reportvalue.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace {
// Value types 0 to 3 and any the client does not know aggregate as integers.
bool isIntegral(int valueType)
{
    return valueType != CReportField::Double && valueType != CReportField::Time
        && valueType != CReportField::DateTime && valueType != CReportField::Date;
}
} // namespace

// The base converts and formats the empty value, so a cell that is never fed still has a text,
// such as 0 for an Int field.
CReportDataAggregateItem::CReportDataAggregateItem(CReportAggregator *aggregator)
    : CReportDataItem(aggregator->field()->emptyValue(), aggregator->field())
    , m_aggregator(aggregator)
{
    switch (aggregator->method()) {
    case CReportAggregator::Sum:
        m_method = &CReportDataAggregateItem::sum;
        break;
    case CReportAggregator::Average:
        m_method = &CReportDataAggregateItem::average;
        break;
    case CReportAggregator::Minimum:
        m_method = &CReportDataAggregateItem::min;
        break;
    case CReportAggregator::Maximum:
        m_method = &CReportDataAggregateItem::max;
        break;
    default:
        m_method = &CReportDataAggregateItem::count;
        break;
    }
}

void CReportDataAggregateItem::appendValue(const QVariant &value)
{
    (this->*m_method)(value);
    updateText();
}

void CReportDataAggregateItem::appendValueLater(const QVariant &value)
{
    (this->*m_method)(value);
}

void CReportDataAggregateItem::updateText()
{
    // Without a change the present text stays, be it the one from the constructor or from an
    // earlier call.
    if (!m_changed)
        return;
    m_changed = false;
    const int valueType = m_field->valueType();
    switch (m_aggregator->method()) {
    case CReportAggregator::Sum:
        if (valueType == CReportField::Double)
            m_text = QString::number(m_value.toDouble(), 'f', 1);
        else if (valueType == CReportField::Time)
            m_text = CReportField::durationText(m_value.toLongLong());
        else
            m_text = QString::number(m_value.toLongLong());
        break;
    case CReportAggregator::Average:
        if (valueType == CReportField::Double)
            m_text = QString::number(m_value.toDouble(), 'f', 1);
        else if (valueType == CReportField::Time)
            m_text = CReportField::durationText(saturatingRound(m_value.toDouble()));
        else
            m_text = QString::number(m_value.toLongLong());
        break;
    case CReportAggregator::Minimum:
    case CReportAggregator::Maximum:
        switch (valueType) {
        case CReportField::Date:
            m_text = m_value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
            break;
        case CReportField::Time:
            m_text = CReportField::durationText(m_value.toLongLong());
            break;
        case CReportField::DateTime:
            m_text = m_value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
            break;
        default:
            m_text = m_value.toString();
            break;
        }
        break;
    default:
        m_text = QString::number(m_value.toLongLong());
        break;
    }
}

void CReportDataAggregateItem::count(const QVariant &)
{
    // The first call starts from the field's empty value, which reads as 0 here even for text and
    // dates; from then on the cell holds an integer whatever the field's type.
    m_value = saturatingAdd(m_value.toLongLong(), 1);
    m_changed = true;
}

void CReportDataAggregateItem::sum(const QVariant &value)
{
    // Date and DateTime match neither branch: they have no sum, and the cell keeps its empty value
    // and text.
    const int valueType = m_field->valueType();
    if (valueType == CReportField::Double) {
        m_value = m_value.toDouble() + value.toDouble();
        m_changed = true;
    } else if (valueType == CReportField::Time || isIntegral(valueType)) {
        m_value = saturatingAdd(m_value.toLongLong(), value.toLongLong());
        m_changed = true;
    }
}

void CReportDataAggregateItem::average(const QVariant &value)
{
    const int valueType = m_field->valueType();
    if (valueType == CReportField::Double) {
        m_sum += value.toDouble();
        ++m_count;
        m_value = m_sum / m_count;
        m_changed = true;
    } else if (valueType == CReportField::Time) {
        m_sum += double(value.toLongLong());
        ++m_count;
        // The mean stays a real and is rounded only for the text: 119, 120 and 120 s give 119.67,
        // which rounds to 120 and shows as 0:02, where cutting the fraction would show 0:01.
        m_value = m_sum / m_count;
        m_changed = true;
    } else if (isIntegral(valueType)) {
        m_sum += double(value.toLongLong());
        ++m_count;
        // Integer division of the running sum; a sum beyond the 64-bit range is
        // divided as a real and the mean taken toward zero.
        const double limit = 9223372036854775808.0;
        // The cast is made only below 2^63, as converting a real outside the qint64 range is
        // undefined in C++. The division truncates: 7 and 2 give 9 / 2 = 4, and -7 and 2 give -5 /
        // 2 = -2.
        const qint64 mean = std::fabs(m_sum) < limit ? qint64(m_sum) / m_count
                                                     : saturatingRound(std::trunc(m_sum / m_count));
        m_value = mean;
        m_changed = true;
    }
}

void CReportDataAggregateItem::min(const QVariant &value)
{
    takeExtreme(value, -1);
}

void CReportDataAggregateItem::max(const QVariant &value)
{
    takeExtreme(value, 1);
}

// The first value appended is taken; after that a value that compares lower
// (wanted -1) or higher (wanted 1) than the one held replaces it.
void CReportDataAggregateItem::takeExtreme(const QVariant &value, int wanted)
{
    // The count tells the first value apart, not the held value: the cell starts from an empty
    // value such as 0, which would otherwise beat every positive number in a minimum.
    const bool first = m_count == 0;
    ++m_count;
    if (!first) {
        const int order = compareReportValues(value, m_value);
        // An equal value leaves the held one in place. For a minimum, a lower value makes both
        // sides true and is taken, while a higher one makes them differ and is passed over.
        if (order == 0 || (order < 0) != (wanted < 0))
            return;
    }
    m_value = value;
    m_changed = true;
}
