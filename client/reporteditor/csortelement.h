#pragma once
#include <QMap>
#include <QVariant>

// The sort key of one group value of the template preview: the value as
// text and, by position from 0, the compared values with their orders.
class CSortElement
{
public:
    CSortElement() = default;
    explicit CSortElement(const QString &value);

    QString value() const { return text; }
    // Stores at the next free position.
    void addValue(const QVariant &value, int order);
    int count() const { return values.size(); }

    // Position by position of this element's values, the first that differs
    // from the other's value there decides, with this element's order.
    bool operator<(const CSortElement &other) const;

private:
    QString text;
    QMap<int, QVariant> values;
    QMap<int, int> orders;
};
