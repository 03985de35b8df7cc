#pragma once
#include <QQuickItem>
#include <QTime>

class CElementsReferencePoint;
class CVideoDayReferenceDescriptor;

// One interval of a recording day row: a block in its mode's colour between
// its start and end minute, a drag handle and a time label at each end. Its
// parent item is its row; without one it stays inert.
class CVideoDayScheduleInterval : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QTime from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(QTime to READ to WRITE setTo NOTIFY toChanged)
public:
    explicit CVideoDayScheduleInterval(QQuickItem *parent = nullptr);

    int mode() const { return scheduleMode; }
    void setMode(int mode);
    QTime from() const { return start; }
    void setFrom(const QTime &time);
    QTime to() const { return end; }
    void setTo(const QTime &time);

    Q_INVOKABLE int modeNumber() const { return scheduleMode; }
    Q_INVOKABLE void setModeNumber(int mode) { setMode(mode); }
    Q_INVOKABLE int fromInt() const;
    Q_INVOKABLE void setFromInt(int value);
    Q_INVOKABLE int toInt() const;
    Q_INVOKABLE void setToInt(int value);
    Q_INVOKABLE void deleteThis();

    // Shows or hides the two time labels while the interval is being drawn.
    void setSelected(bool on);

    CElementsReferencePoint *startHandle() const { return startPoint; }
    CElementsReferencePoint *endHandle() const { return endPoint; }
    CVideoDayReferenceDescriptor *startLabel() const { return startDescriptor; }
    CVideoDayReferenceDescriptor *endLabel() const { return endDescriptor; }

signals:
    void modeChanged();
    void fromChanged();
    void toChanged();
    void selected(CVideoDayScheduleInterval *ptr);
    void needEdit(double dx, double dy, CVideoDayScheduleInterval *ptr);
    void edited(CVideoDayScheduleInterval *ptr);
    void needDelete(CVideoDayScheduleInterval *ptr);

public slots:
    void onSelected(CVideoDayScheduleInterval *ptr);

protected slots:
    void onFocusChanged(bool value);
    void onParentWidthChanged();
    void onStartPointMoved(double dx, double dy);
    void onStartPointPressedChanged();
    void onEndPointMoved(double dx, double dy);
    void onEndPointPressedChanged();
    void onGeometryChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    qreal rowWidth() const;
    qreal rowHeight() const;

    CVideoDayReferenceDescriptor *startDescriptor;
    CVideoDayReferenceDescriptor *endDescriptor;
    CElementsReferencePoint *startPoint;
    CElementsReferencePoint *endPoint;
    int scheduleMode = 0;
    QTime start = QTime(0, 0);
    QTime end = QTime(0, 0);
};
