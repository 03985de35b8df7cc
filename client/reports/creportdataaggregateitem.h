#pragma once
#include "creportdataitem.h"

class CReportAggregator;

// A cell that counts, adds, averages or compares the values appended to it.
// It starts as a cell of the aggregated field made from the field's empty value.
class CReportDataAggregateItem : public CReportDataItem
{
public:
    explicit CReportDataAggregateItem(CReportAggregator *aggregator);

    CReportAggregator *aggregator() const { return m_aggregator; }
    void appendValue(const QVariant &value);
    // As appendValue, but the text follows only at updateText(): a parse
    // that feeds many values formats each cell once at its end.
    void appendValueLater(const QVariant &value);
    void updateText();

private:
    using MethodOperation = void (CReportDataAggregateItem::*)(const QVariant &);

    void count(const QVariant &value);
    void sum(const QVariant &value);
    void average(const QVariant &value);
    void min(const QVariant &value);
    void max(const QVariant &value);
    void takeExtreme(const QVariant &value, int wanted);

    CReportAggregator *m_aggregator = nullptr;
    double m_sum = 0;
    int m_count = 0;
    MethodOperation m_method = nullptr;
    bool m_changed = false; // the value has changed since the text was made
};
