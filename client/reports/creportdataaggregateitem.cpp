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
}

void CReportDataAggregateItem::count(const QVariant &)
{
    const qint64 counted = m_value.toLongLong() + 1;
    m_value = counted;
    m_text = QString::number(counted);
}

void CReportDataAggregateItem::sum(const QVariant &value)
{
    const int valueType = m_field->valueType();
    if (valueType == CReportField::Double) {
        const double total = m_value.toDouble() + value.toDouble();
        m_value = total;
        m_text = QString::number(total, 'f', 1);
    } else if (valueType == CReportField::Time) {
        const qint64 total = saturatingAdd(m_value.toLongLong(), value.toLongLong());
        m_value = total;
        m_text = CReportField::durationText(total);
    } else if (isIntegral(valueType)) {
        const qint64 total = saturatingAdd(m_value.toLongLong(), value.toLongLong());
        m_value = total;
        m_text = QString::number(total);
    }
}

void CReportDataAggregateItem::average(const QVariant &value)
{
    const int valueType = m_field->valueType();
    if (valueType == CReportField::Double) {
        m_sum += value.toDouble();
        ++m_count;
        const double mean = m_sum / m_count;
        m_value = mean;
        m_text = QString::number(mean, 'f', 1);
    } else if (valueType == CReportField::Time) {
        m_sum += double(value.toLongLong());
        ++m_count;
        const double mean = m_sum / m_count;
        m_value = mean;
        m_text = CReportField::durationText(saturatingRound(mean));
    } else if (isIntegral(valueType)) {
        m_sum += double(value.toLongLong());
        ++m_count;
        // Integer division of the running sum; a sum beyond the 64-bit range is
        // divided as a real and the mean taken toward zero.
        const double limit = 9223372036854775808.0;
        const qint64 mean = std::fabs(m_sum) < limit ? qint64(m_sum) / m_count
                                                     : saturatingRound(std::trunc(m_sum / m_count));
        m_value = mean;
        m_text = QString::number(mean);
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
    const bool first = m_count == 0;
    ++m_count;
    if (!first) {
        const int order = compareReportValues(value, m_value);
        if (order == 0 || (order < 0) != (wanted < 0))
            return;
    }
    m_value = value;
    switch (m_field->valueType()) {
    case CReportField::Date:
        m_text = value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        break;
    case CReportField::Time:
        m_text = CReportField::durationText(value.toLongLong());
        break;
    case CReportField::DateTime:
        m_text = value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        break;
    default:
        m_text = value.toString();
        break;
    }
}
