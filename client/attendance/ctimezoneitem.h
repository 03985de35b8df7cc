#pragma once
#include <QList>
#include <QObject>
#include <QVariantList>

// One item of a time-zone table: the root holds the column titles, a row item
// its day number and the times of its day row. Owns its children.
class CTimeZoneItem : public QObject
{
    Q_OBJECT
public:
    explicit CTimeZoneItem(const QVariantList &values, CTimeZoneItem *parentItem = nullptr);
    ~CTimeZoneItem() override;

    QVariantList values() const { return itemValues; }
    void setValues(const QVariantList &values) { itemValues = values; }
    QVariant value(int position) const { return itemValues.value(position); }
    int columnCount() const { return itemValues.size(); }
    // The row within the parent item; 0 for the root.
    int row() const;
    CTimeZoneItem *parentItem() const { return parentValue; }
    // Null beyond the last child.
    CTimeZoneItem *child(int row) const { return childItems.value(row); }
    int childCount() const { return childItems.size(); }
    void appendChild(CTimeZoneItem *child) { childItems.append(child); }
    void deleteChildren();

public slots:
    // Drops values from the end, or appends invalid ones, until count remain.
    void changedColumnCount(int count);

private:
    QVariantList itemValues;
    CTimeZoneItem *parentValue;
    QList<CTimeZoneItem *> childItems;
};
