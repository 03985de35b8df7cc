#pragma once
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>

#include "celementdayschedule.h"

class CElementDayScheduleInterval;

// A detector's week: seven day rows, Monday to Sunday, with an optional
// context button at the right end of each, one selected interval across the
// week, and the detector week object ("1" .. "7").
class CElementWeekSchedule : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int cellSpacing READ cellSpacing WRITE setCellSpacing NOTIFY cellSpacingChanged)
    Q_PROPERTY(CElementDaySchedule *monday READ monday NOTIFY mondayChanged)
    Q_PROPERTY(CElementDaySchedule *tuesday READ tuesday NOTIFY tuesdayChanged)
    Q_PROPERTY(CElementDaySchedule *wednesday READ wednesday NOTIFY wednesdayChanged)
    Q_PROPERTY(CElementDaySchedule *thursday READ thursday NOTIFY thursdayChanged)
    Q_PROPERTY(CElementDaySchedule *friday READ friday NOTIFY fridayChanged)
    Q_PROPERTY(CElementDaySchedule *saturday READ saturday NOTIFY saturdayChanged)
    Q_PROPERTY(CElementDaySchedule *sunday READ sunday NOTIFY sundayChanged)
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
    int rowHeight() const { return 24; }

    CElementDaySchedule *monday() const { return rows[0]; }
    CElementDaySchedule *tuesday() const { return rows[1]; }
    CElementDaySchedule *wednesday() const { return rows[2]; }
    CElementDaySchedule *thursday() const { return rows[3]; }
    CElementDaySchedule *friday() const { return rows[4]; }
    CElementDaySchedule *saturday() const { return rows[5]; }
    CElementDaySchedule *sunday() const { return rows[6]; }
    QQuickItem *mondayContextButton() const { return buttons[0]; }
    void setMondayContextButton(QQuickItem *item) { setContextButton(0, item); }
    QQuickItem *tuesdayContextButton() const { return buttons[1]; }
    void setTuesdayContextButton(QQuickItem *item) { setContextButton(1, item); }
    QQuickItem *wednesdayContextButton() const { return buttons[2]; }
    void setWednesdayContextButton(QQuickItem *item) { setContextButton(2, item); }
    QQuickItem *thursdayContextButton() const { return buttons[3]; }
    void setThursdayContextButton(QQuickItem *item) { setContextButton(3, item); }
    QQuickItem *fridayContextButton() const { return buttons[4]; }
    void setFridayContextButton(QQuickItem *item) { setContextButton(4, item); }
    QQuickItem *saturdayContextButton() const { return buttons[5]; }
    void setSaturdayContextButton(QQuickItem *item) { setContextButton(5, item); }
    QQuickItem *sundayContextButton() const { return buttons[6]; }
    void setSundayContextButton(QQuickItem *item) { setContextButton(6, item); }

    CElementDaySchedule *row(int day) const { return rows[day]; }

    Q_INVOKABLE void fromJson(const QJsonObject &json);
    Q_INVOKABLE QJsonObject toJson() const;

signals:
    void cellSpacingChanged();
    void mondayChanged();
    void tuesdayChanged();
    void wednesdayChanged();
    void thursdayChanged();
    void fridayChanged();
    void saturdayChanged();
    void sundayChanged();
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

    CElementDaySchedule *rows[7];
    QPointer<QQuickItem> buttons[7];
    int spacing = 6;
};
