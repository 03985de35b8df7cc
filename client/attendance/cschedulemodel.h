#pragma once
#include <QAbstractListModel>
#include <QVariantMap>

class CObjectList;

// The month grid of a schedule or duty. Until the table is built it holds its arguments and shows
// no rows; the server signals make it read again or drop a server. Its day cells ask it for the
// parameters of one day in one time zone and write period records through its record list; until
// the period records are read, a day has no record ("id", "start" and "end" absent) and the
// schedule no time zones or record list.
class CScheduleModel : public QAbstractListModel
{
    Q_OBJECT
public:
    CScheduleModel(QObject *parent, int month, int year, int schedule, int server, int type);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    Q_INVOKABLE int month() const { return monthValue; }
    Q_INVOKABLE int year() const { return yearValue; }
    Q_INVOKABLE int schedule() const { return scheduleValue; }
    Q_INVOKABLE int server() const { return serverValue; }
    Q_INVOKABLE int type() const { return typeValue; }

    // "schedule" and "period" (the day of the shown month as "yyyy-MM-dd").
    Q_INVOKABLE QVariantMap itemParams(int day, int timezone) const;
    Q_INVOKABLE int timezoneCount() const { return 0; }
    Q_INVOKABLE CObjectList *object() const { return nullptr; }

signals:
    void serverConnected(int server);
    void serverDisconnected(int server);

private:
    int monthValue;
    int yearValue;
    int scheduleValue;
    int serverValue;
    int typeValue;
};
