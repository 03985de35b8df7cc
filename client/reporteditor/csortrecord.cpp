/*
 * Puts sample records in order by walking the left record's sort orders and comparing both
 * records' values field by field, two texts here and other pairs through compareReportValues().
 */
#include "csortrecord.h"

#include "reportvalue.h"

int comparePreviewValues(const QVariant &left, const QVariant &right)
{
    if (left.userType() == QMetaType::QString && right.userType() == QMetaType::QString) {
        const int comparison = left.toString().compare(right.toString());
        return (comparison > 0) - (comparison < 0);
    }
    return compareReportValues(left, right);
}

// Comparison 0 yields false under either order, so equal values place neither side before the
// other.
bool previewOrderedBefore(int order, int comparison)
{
    if (order == 0)
        return comparison < 0;
    if (order == 1)
        return comparison > 0;
    return false;
}

CSortRecord::CSortRecord(const QVariantMap &record)
    : data(record)
{
}

bool CSortRecord::operator<(const CSortRecord &other) const
{
    for (auto it = orders.cbegin(); it != orders.cend(); ++it) {
        const int comparison = comparePreviewValues(data.value(it.key()), other.data.value(it.key()));
        if (comparison != 0)
            return previewOrderedBefore(it.value(), comparison);
    }
    return false;
}
