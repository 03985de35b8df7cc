/*
 * Declares the block whose position and size follow from its two times. Its selected signal
 * reports a press, and onSelected() takes in the choice made for the whole row. Handle moves and
 * size changes arrive in the protected slots.
 */
#pragma once
#include <QQuickItem>
#include <QTime>

class CElementsReferencePoint;

// One armed stretch of a detector's day: a block between two whole minutes
// with a drag handle at each end. Its parent item is its day row.
class CElementDayScheduleInterval : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QTime from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(QTime to READ to WRITE setTo NOTIFY toChanged)
public:
    explicit CElementDayScheduleInterval(QQuickItem *parent = nullptr);

    QTime from() const { return start; }
    void setFrom(const QTime &time);
    QTime to() const { return end; }
    void setTo(const QTime &time);

    CElementsReferencePoint *startHandle() const { return startPoint; }
    CElementsReferencePoint *endHandle() const { return endPoint; }

signals:
    void fromChanged();
    void toChanged();
    void selected(CElementDayScheduleInterval *ptr);

public slots:
    void onSelected(CElementDayScheduleInterval *ptr);

protected slots:
    void onFocusChanged(bool value);
    void onParentWidthChanged();
    void onStartPointMoved(double dx, double dy);
    void onEndPointMoved(double dx, double dy);
    void onGeometryChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    qreal scale() const;
    int minuteUnder(const CElementsReferencePoint *point) const;

    // Both handles are made in the constructor and kept for the interval's whole life, so the
    // methods use them without a null test.
    CElementsReferencePoint *startPoint;
    CElementsReferencePoint *endPoint;
    // Both times begin at midnight, so a new interval has no width until setTo() gives it a later
    // end.
    QTime start = QTime(0, 0);
    QTime end = QTime(0, 0);
};
