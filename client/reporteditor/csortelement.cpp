/*
 * Ranks group values by their added keys, matched by position, so elements compared with each
 * other need the same keys added in the same sequence; full equality puts neither first.
 */
#include "csortelement.h"

#include "csortrecord.h"

CSortElement::CSortElement(const QString &value)
    : text(value)
{
}

void CSortElement::addValue(const QVariant &value, int order)
{
    const int position = values.size();
    values.insert(position, value);
    orders.insert(position, order);
}

bool CSortElement::operator<(const CSortElement &other) const
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int comparison = comparePreviewValues(it.value(), other.values.value(it.key()));
        if (comparison != 0)
            return previewOrderedBefore(orders.value(it.key(), 0), comparison);
    }
    return false;
}
