#pragma once
#include <QObject>
#include <QVariantList>
#include <QVector>

// One item of the timesheet: the root holds the 34 column captions, a row
// the row number, the person and the post followed by 31 empty day values.
// The parent item is also the QObject parent.
class CWorkTimeItem : public QObject
{
    Q_OBJECT
public:
    explicit CWorkTimeItem(const QVariantList &values, CWorkTimeItem *parentItem = nullptr);
    ~CWorkTimeItem() override;

    // Its index among the parent's children: 0 without a parent, -1 when not found.
    int row() const;
    int columnCount() const { return itemValues.size(); }
    CWorkTimeItem *parentItem() const { return parentValue; }
    // Null beyond the last child.
    CWorkTimeItem *child(int row) const { return childItems.value(row); }
    int childCount() const { return childItems.size(); }
    QVariant data(int position) const { return itemValues.value(position); }
    void appendChild(CWorkTimeItem *child) { childItems.append(child); }
    // Deletes every child at once and empties the list.
    void clearChildren();

private:
    QVariantList itemValues;
    CWorkTimeItem *parentValue;
    QVector<CWorkTimeItem *> childItems;
};
