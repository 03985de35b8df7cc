#pragma once
#include <QMap>
#include <QString>
#include <QVariant>

// How the preview compares two sample values: no value first, numbers
// numerically, texts by character code, dates and times chronologically,
// other kinds by their text. Answers below 0, 0 or above 0.
int comparePreviewValues(const QVariant &left, const QVariant &right);

// The verdict of the first differing key pair: with order 0 whether left
// is less, with order 1 whether it is greater, with any other order false.
bool previewOrderedBefore(int order, int comparison);

// The sort key of one sample record of the template preview: the record and
// the sort order of every sorted field, by field name.
class CSortRecord
{
public:
    CSortRecord() = default;
    explicit CSortRecord(const QVariantMap &record);

    void addOrder(const QString &name, int order) { orders.insert(name, order); }
    bool hasOrders() const { return !orders.isEmpty(); }
    const QVariantMap &record() const { return data; }

    // Field by field in name order, the first whose values differ decides.
    bool operator<(const CSortRecord &other) const;

private:
    QVariantMap data;
    QMap<QString, int> orders;
};
