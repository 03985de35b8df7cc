#pragma once
#include <QMap>
#include <QPointer>
#include <QQuickItem>

#include "cvideodayschedule.h"

class CVideoDayScheduleInterval;

// The week of a recording schedule: seven day rows, Monday to Sunday, one
// copy button per day beside its row, one selected interval across the week,
// and the week object kept in a schedule record's settings.
class CVideoSchedule : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *monday READ monday NOTIFY mondayChanged)
    Q_PROPERTY(QQuickItem *tuesday READ tuesday NOTIFY tuesdayChanged)
    Q_PROPERTY(QQuickItem *wednesday READ wednesday NOTIFY wednesdayChanged)
    Q_PROPERTY(QQuickItem *thursday READ thursday NOTIFY thursdayChanged)
    Q_PROPERTY(QQuickItem *friday READ friday NOTIFY fridayChanged)
    Q_PROPERTY(QQuickItem *saturday READ saturday NOTIFY saturdayChanged)
    Q_PROPERTY(QQuickItem *sunday READ sunday NOTIFY sundayChanged)
    Q_PROPERTY(QQuickItem *mondayButton READ mondayButton WRITE setMondayButton NOTIFY mondayButtonChanged)
    Q_PROPERTY(QQuickItem *tuesdayButton READ tuesdayButton WRITE setTuesdayButton NOTIFY tuesdayButtonChanged)
    Q_PROPERTY(QQuickItem *wednesdayButton READ wednesdayButton WRITE setWednesdayButton NOTIFY wednesdayButtonChanged)
    Q_PROPERTY(QQuickItem *thursdayButton READ thursdayButton WRITE setThursdayButton NOTIFY thursdayButtonChanged)
    Q_PROPERTY(QQuickItem *fridayButton READ fridayButton WRITE setFridayButton NOTIFY fridayButtonChanged)
    Q_PROPERTY(QQuickItem *saturdayButton READ saturdayButton WRITE setSaturdayButton NOTIFY saturdayButtonChanged)
    Q_PROPERTY(QQuickItem *sundayButton READ sundayButton WRITE setSundayButton NOTIFY sundayButtonChanged)
public:
    explicit CVideoSchedule(QQuickItem *parent = nullptr);

    QQuickItem *monday() const { return row(0); }
    QQuickItem *tuesday() const { return row(1); }
    QQuickItem *wednesday() const { return row(2); }
    QQuickItem *thursday() const { return row(3); }
    QQuickItem *friday() const { return row(4); }
    QQuickItem *saturday() const { return row(5); }
    QQuickItem *sunday() const { return row(6); }
    QQuickItem *mondayButton() const { return buttons[0]; }
    void setMondayButton(QQuickItem *item) { setButton(0, item); }
    QQuickItem *tuesdayButton() const { return buttons[1]; }
    void setTuesdayButton(QQuickItem *item) { setButton(1, item); }
    QQuickItem *wednesdayButton() const { return buttons[2]; }
    void setWednesdayButton(QQuickItem *item) { setButton(2, item); }
    QQuickItem *thursdayButton() const { return buttons[3]; }
    void setThursdayButton(QQuickItem *item) { setButton(3, item); }
    QQuickItem *fridayButton() const { return buttons[4]; }
    void setFridayButton(QQuickItem *item) { setButton(4, item); }
    QQuickItem *saturdayButton() const { return buttons[5]; }
    void setSaturdayButton(QQuickItem *item) { setButton(5, item); }
    QQuickItem *sundayButton() const { return buttons[6]; }
    void setSundayButton(QQuickItem *item) { setButton(6, item); }

    CVideoDaySchedule *row(int day) const { return rows.value(day); }

    Q_INVOKABLE void setMode(int value);
    Q_INVOKABLE void fromJson(const QString &json);
    Q_INVOKABLE QString toJson() const;

signals:
    void mondayChanged();
    void tuesdayChanged();
    void wednesdayChanged();
    void thursdayChanged();
    void fridayChanged();
    void saturdayChanged();
    void sundayChanged();
    void mondayButtonChanged();
    void tuesdayButtonChanged();
    void wednesdayButtonChanged();
    void thursdayButtonChanged();
    void fridayButtonChanged();
    void saturdayButtonChanged();
    void sundayButtonChanged();
    void needEdit(double dx, double dy, CVideoDayScheduleInterval *interval);

protected slots:
    void onIntervalSelected(CVideoDayScheduleInterval *ptr);
    void onNeedEdit(double dx, double dy, CVideoDayScheduleInterval *ptr);
    void onWidthChanged();

private:
    void setButton(int day, QQuickItem *item);
    void placeButton(int day);

    QMap<int, CVideoDaySchedule *> rows;
    QPointer<QQuickItem> buttons[7];
};
