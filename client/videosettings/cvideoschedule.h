/*
 * Declares the week item that QML fills with buttons and exchanges with as JSON text. The seven
 * button properties are thin wrappers that pass a day number to one shared setter, which stores
 * the button, places it and emits that day's signal. The rows report to the protected slots, which
 * spread a selection or forward an edit request.
 */
#pragma once
#include <QMap>

#include "cvideodayschedule.h"
#include "cweekschedulebase.h"

class CVideoDayScheduleInterval;

// The week of a recording schedule: seven day rows, Monday to Sunday, one
// copy button per day beside its row, one selected interval across the week,
// and the week object kept in a schedule record's settings.
class CVideoSchedule : public CWeekScheduleBase
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *mondayButton READ mondayButton WRITE setMondayButton NOTIFY mondayButtonChanged)
    Q_PROPERTY(QQuickItem *tuesdayButton READ tuesdayButton WRITE setTuesdayButton NOTIFY tuesdayButtonChanged)
    Q_PROPERTY(QQuickItem *wednesdayButton READ wednesdayButton WRITE setWednesdayButton NOTIFY wednesdayButtonChanged)
    Q_PROPERTY(QQuickItem *thursdayButton READ thursdayButton WRITE setThursdayButton NOTIFY thursdayButtonChanged)
    Q_PROPERTY(QQuickItem *fridayButton READ fridayButton WRITE setFridayButton NOTIFY fridayButtonChanged)
    Q_PROPERTY(QQuickItem *saturdayButton READ saturdayButton WRITE setSaturdayButton NOTIFY saturdayButtonChanged)
    Q_PROPERTY(QQuickItem *sundayButton READ sundayButton WRITE setSundayButton NOTIFY sundayButtonChanged)
public:
    explicit CVideoSchedule(QQuickItem *parent = nullptr);

    // Getter and setter of a day must use the same number, 0 for Monday to 6 for Sunday, since it
    // also picks the row position and the change signal. The getter gives null once the button has
    // been destroyed, because the base holds it in a QPointer.
    QQuickItem *mondayButton() const { return dayButton(0); }
    void setMondayButton(QQuickItem *item) { setButton(0, item); }
    QQuickItem *tuesdayButton() const { return dayButton(1); }
    void setTuesdayButton(QQuickItem *item) { setButton(1, item); }
    QQuickItem *wednesdayButton() const { return dayButton(2); }
    void setWednesdayButton(QQuickItem *item) { setButton(2, item); }
    QQuickItem *thursdayButton() const { return dayButton(3); }
    void setThursdayButton(QQuickItem *item) { setButton(3, item); }
    QQuickItem *fridayButton() const { return dayButton(4); }
    void setFridayButton(QQuickItem *item) { setButton(4, item); }
    QQuickItem *saturdayButton() const { return dayButton(5); }
    void setSaturdayButton(QQuickItem *item) { setButton(5, item); }
    QQuickItem *sundayButton() const { return dayButton(6); }
    void setSundayButton(QQuickItem *item) { setButton(6, item); }

    // Null for a day outside 0 to 6.
    CVideoDaySchedule *row(int day) const { return rows.value(day); }

    Q_INVOKABLE void setMode(int value);
    // Replaces just the days present in the object; invalid JSON changes nothing.
    Q_INVOKABLE void fromJson(const QString &json);
    // Writes all seven days, so the result can be given back to fromJson as a full week.
    Q_INVOKABLE QString toJson() const;

signals:
    void mondayButtonChanged();
    void tuesdayButtonChanged();
    void wednesdayButtonChanged();
    void thursdayButtonChanged();
    void fridayButtonChanged();
    void saturdayButtonChanged();
    void sundayButtonChanged();
    // The coordinates are relative to the week item; `interval` can be null.
    void needEdit(double dx, double dy, CVideoDayScheduleInterval *interval);

protected slots:
    void onIntervalSelected(CVideoDayScheduleInterval *ptr);
    void onNeedEdit(double dx, double dy, CVideoDayScheduleInterval *ptr);
    void onWidthChanged();

private:
    void setButton(int day, QQuickItem *item);
    // Does nothing for a day without a button, so a resize can call it for the whole week.
    void placeButton(int day);

    // Filled once in the constructor with keys 0 to 6. It keeps the rows' own type, which the
    // base's QQuickItem pointers lose.
    QMap<int, CVideoDaySchedule *> rows;
};
