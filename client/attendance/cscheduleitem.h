#pragma once
#include <QObject>
#include <QVariantList>
#include <QVector>

// One item of the month grid: the root holds the seven weekday captions, a
// week row the seven dates of its week, Monday first. The parent is a plain
// pointer; the children are deleted deferred with their item.
class CScheduleItem : public QObject
{
    Q_OBJECT
public:
    explicit CScheduleItem(const QVariantList &values, CScheduleItem *parentItem = nullptr);
    ~CScheduleItem() override;

    QVariant value(int position) const { return itemValues.value(position); }
    int columnCount() const { return itemValues.size(); }
    CScheduleItem *parentItem() const { return parentValue; }
    // Null beyond the last child.
    CScheduleItem *child(int row) const { return childItems.value(row); }
    int childCount() const { return childItems.size(); }
    void appendChild(CScheduleItem *child) { childItems.append(child); }
    // Schedules the deletion of every child and forgets them.
    void dropChildren();

private:
    QVariantList itemValues;
    CScheduleItem *parentValue;
    QVector<CScheduleItem *> childItems;
};
