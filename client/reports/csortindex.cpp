/*
 * Orders sibling nodes by keys copied when each index is made, so aggregates must be complete
 * before that; later changes are not seen. The first pair of unequal keys settles the order, and
 * later keys are not looked at.
 */
#include "csortindex.h"

#include "creportuniqueindex.h"
#include "mergesort.h"
#include "reportvalue.h"

#include <QDate>
#include <QString>


namespace {

// "dd.MM.yyyy": ten characters with a "." at the third and sixth.
bool isDateShaped(const QString &text)
{
    return text.size() == 10 && text.at(2) == QLatin1Char('.') && text.at(5) == QLatin1Char('.');
}

// Needs a text that passed isDateShaped(). A character other than a digit in a number gives an
// invalid date, as does an impossible day such as 31.02.2024.
QDate dateFromText(const QString &text)
{
    auto number = [&text](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            const QChar c = text.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            value = value * 10 + (c.unicode() - '0');
        }
        return value;
    };
    const int day = number(0, 2);
    const int month = number(3, 2);
    const int year = number(6, 4);
    if (day < 0 || month < 0 || year < 0)
        return QDate();
    return QDate(year, month, day);
}

// Whether a < b for one key pair with sort order d.
bool less(int order, int comparison)
{
    if (order == 0)
        return comparison < 0;
    if (order == 1)
        return comparison > 0;
    // With any other sort order neither node comes before the other on this key, so the merge sort
    // leaves the two as they were.
    return false;
}

} // namespace

CSortIndex::CSortIndex(CReportUniqueIndex *node)
    : m_node(node)
{
    if (node) {
        m_keys = node->sortKeys();
        m_orders = node->sortOrders();
    }
}

bool CSortIndex::operator<(const CSortIndex &other) const
{
    for (int position = 0; position < m_keys.size(); ++position) {
        const int order = m_orders.at(position);
        const QVariant &x = m_keys.at(position);
        // If the other node has fewer keys, the missing one counts as no value.
        const QVariant y = position < other.m_keys.size() ? other.m_keys.at(position) : QVariant();
        if (x == y)
            continue;
        const QString xText = x.toString();
        const QString yText = y.toString();
        // As texts, "01.01.2024" would come before "31.12.2023"; comparing them as dates puts 2023
        // first.
        if (isDateShaped(xText) && isDateShaped(yText)) {
            const QDate xDate = dateFromText(xText);
            const QDate yDate = dateFromText(yText);
            return less(order, xDate < yDate ? -1 : (yDate < xDate ? 1 : 0));
        }
        return less(order, compareReportValues(x, y));
    }
    return false;
}

void CSortIndex::sort(QList<CSortIndex> &indexes)
{
    mergeSort(indexes, [](const CSortIndex &a, const CSortIndex &b) { return a < b; });
}
