/*
 * Lays out a week as seven day rows held in one array, with index 0 for Monday and 6 for Sunday.
 * Each named button property is a thin wrapper: its getter and setter pass the fixed index of its
 * day to dayButton() and setContextButton(), so the work for a button sits in one place. A changed
 * width and a selected interval come in through the two protected slots, while the week's data
 * goes in and out as one JSON object.
 */
#pragma once
#include <QJsonObject>

#include "celementdayschedule.h"
#include "cweekschedulebase.h"

// A forward declaration is enough, since this header only passes pointers to the type.
class CElementDayScheduleInterval;

// A detector's week: seven day rows, Monday to Sunday, with an optional
// context button at the right end of each, one selected interval across the
// week, and the detector week object ("1" .. "7").
class CElementWeekSchedule : public CWeekScheduleBase
{
    Q_OBJECT
    Q_PROPERTY(int cellSpacing READ cellSpacing WRITE setCellSpacing NOTIFY cellSpacingChanged)
    Q_PROPERTY(QQuickItem *mondayContextButton READ mondayContextButton WRITE setMondayContextButton NOTIFY mondayContextButtonChanged)
    Q_PROPERTY(QQuickItem *tuesdayContextButton READ tuesdayContextButton WRITE setTuesdayContextButton NOTIFY tuesdayContextButtonChanged)
    Q_PROPERTY(QQuickItem *wednesdayContextButton READ wednesdayContextButton WRITE setWednesdayContextButton NOTIFY wednesdayContextButtonChanged)
    Q_PROPERTY(QQuickItem *thursdayContextButton READ thursdayContextButton WRITE setThursdayContextButton NOTIFY thursdayContextButtonChanged)
    Q_PROPERTY(QQuickItem *fridayContextButton READ fridayContextButton WRITE setFridayContextButton NOTIFY fridayContextButtonChanged)
    Q_PROPERTY(QQuickItem *saturdayContextButton READ saturdayContextButton WRITE setSaturdayContextButton NOTIFY saturdayContextButtonChanged)
    Q_PROPERTY(QQuickItem *sundayContextButton READ sundayContextButton WRITE setSundayContextButton NOTIFY sundayContextButtonChanged)
public:
    explicit CElementWeekSchedule(QQuickItem *parent = nullptr);
    ~CElementWeekSchedule() override;

    int cellSpacing() const { return spacing; }
    void setCellSpacing(int value);
    // Fixed, with neither setter nor signal, unlike the spacing between rows.
    int rowHeight() const { return 24; }

    QQuickItem *mondayContextButton() const { return dayButton(0); }
    void setMondayContextButton(QQuickItem *item) { setContextButton(0, item); }
    QQuickItem *tuesdayContextButton() const { return dayButton(1); }
    void setTuesdayContextButton(QQuickItem *item) { setContextButton(1, item); }
    QQuickItem *wednesdayContextButton() const { return dayButton(2); }
    void setWednesdayContextButton(QQuickItem *item) { setContextButton(2, item); }
    QQuickItem *thursdayContextButton() const { return dayButton(3); }
    void setThursdayContextButton(QQuickItem *item) { setContextButton(3, item); }
    QQuickItem *fridayContextButton() const { return dayButton(4); }
    void setFridayContextButton(QQuickItem *item) { setContextButton(4, item); }
    QQuickItem *saturdayContextButton() const { return dayButton(5); }
    void setSaturdayContextButton(QQuickItem *item) { setContextButton(5, item); }
    QQuickItem *sundayContextButton() const { return dayButton(6); }
    void setSundayContextButton(QQuickItem *item) { setContextButton(6, item); }

    // The index is not checked, so callers must pass 0 to 6; row(2) is Wednesday.
    CElementDaySchedule *row(int day) const { return rows[day]; }

    Q_INVOKABLE void fromJson(const QJsonObject &json);
    Q_INVOKABLE QJsonObject toJson() const;

signals:
    void cellSpacingChanged();
    // Each button property names its own NOTIFY signal, so code that changes a button by day index
    // has to emit the signal of that same day, or bindings to the property stay stale.
    void mondayContextButtonChanged();
    void tuesdayContextButtonChanged();
    void wednesdayContextButtonChanged();
    void thursdayContextButtonChanged();
    void fridayContextButtonChanged();
    void saturdayContextButtonChanged();
    void sundayContextButtonChanged();

protected slots:
    void onWidthChanged();
    void onIntervalSelected(CElementDayScheduleInterval *ptr);

private:
    void setContextButton(int day, QQuickItem *item);

    // Has no initializer, so the entries must be set before row() is first called.
    CElementDaySchedule *rows[7];
    int spacing = 6;
};
