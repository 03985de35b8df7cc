#pragma once
#include <QPointer>
#include <QQuickItem>

// What the recording schedule's week and the detector's week share: seven day
// rows, Monday to Sunday, shown to QML as the read-only properties `monday` ..
// `sunday` (their change signals exist and are never emitted), and a button
// per day that the page hands in, kept as a child item of the week. Each week
// makes its own rows and places the buttons where its layout has them.
class CWeekScheduleBase : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *monday READ monday NOTIFY mondayChanged)
    Q_PROPERTY(QQuickItem *tuesday READ tuesday NOTIFY tuesdayChanged)
    Q_PROPERTY(QQuickItem *wednesday READ wednesday NOTIFY wednesdayChanged)
    Q_PROPERTY(QQuickItem *thursday READ thursday NOTIFY thursdayChanged)
    Q_PROPERTY(QQuickItem *friday READ friday NOTIFY fridayChanged)
    Q_PROPERTY(QQuickItem *saturday READ saturday NOTIFY saturdayChanged)
    Q_PROPERTY(QQuickItem *sunday READ sunday NOTIFY sundayChanged)
public:
    QQuickItem *monday() const { return dayRows[0]; }
    QQuickItem *tuesday() const { return dayRows[1]; }
    QQuickItem *wednesday() const { return dayRows[2]; }
    QQuickItem *thursday() const { return dayRows[3]; }
    QQuickItem *friday() const { return dayRows[4]; }
    QQuickItem *saturday() const { return dayRows[5]; }
    QQuickItem *sunday() const { return dayRows[6]; }

signals:
    void mondayChanged();
    void tuesdayChanged();
    void wednesdayChanged();
    void thursdayChanged();
    void fridayChanged();
    void saturdayChanged();
    void sundayChanged();

protected:
    explicit CWeekScheduleBase(QQuickItem *parent = nullptr);

    // The row of that day (0 = Monday), set once by the week's constructor.
    void setDayRow(int day, QQuickItem *row) { dayRows[day] = row; }
    QQuickItem *dayButton(int day) const { return buttons[day]; }
    // Keeps the day's button (none for null) and makes it a child item of the
    // week; the week places it.
    void keepDayButton(int day, QQuickItem *item);

private:
    QQuickItem *dayRows[7] = {};
    QPointer<QQuickItem> buttons[7];
};
