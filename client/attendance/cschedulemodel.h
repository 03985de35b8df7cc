#pragma once
#include <QAbstractItemModel>
#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QVariantMap>

class CObjectList;
class CScheduleItem;

// The month grid of a schedule (kind 0, "ScheduleItems") or a duty (kind 1,
// "DutyItems"): six week rows of seven dates, Monday first, and the period
// records of the schedule for that month, grouped by date and by time zone
// (the n-th record of a date in the list's order is zone n).
class CScheduleModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    CScheduleModel(QObject *parent = nullptr, int month = 1, int year = 1, int schedule = 0, int server = 0,
                   int kind = 0);
    ~CScheduleModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Q_INVOKABLE QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void setPeriod(int month, int year);
    Q_INVOKABLE void updateFilter(int timeout);
    Q_INVOKABLE void setYear(int value) { setPeriod(monthValue, value); }
    Q_INVOKABLE QVariantMap filter() const;
    Q_INVOKABLE int schedule() const { return scheduleValue; }
    Q_INVOKABLE int server() const { return serverValue; }
    Q_INVOKABLE int month() const { return monthValue; }
    Q_INVOKABLE int year() const { return yearValue; }
    Q_INVOKABLE int timezoneCount() const { return timezoneCountValue; }
    Q_INVOKABLE int currentTimezone() const { return currentTimezoneValue; }
    Q_INVOKABLE void setCurrentTimezone(int value);
    Q_INVOKABLE CObjectList *object() const { return list; }
    Q_INVOKABLE QVariant date(int row, int column) const;
    Q_INVOKABLE QVariantMap scheduleItem(const QVariant &period, int timeZone) const;
    Q_INVOKABLE QVariantMap itemParams(int day, int timeZone) const;
    Q_INVOKABLE QDate period(int day) const;
    Q_INVOKABLE QJsonArray periods(int timezone) const;
    Q_INVOKABLE void deleteThis() { deleteLater(); }

    int kind() const { return kindValue; }

signals:
    void updated();
    void serverConnected(int server);
    void serverDisconnected(int server);

private slots:
    void view();
    void needUpdate();
    void calculateTimeZonesCount(const QDate &period);

private:
    bool isDuty() const;
    QVariantMap monthFilter() const;
    // The first of the 42 days of the grid: the Monday on or before the 1st.
    QDate gridStart() const;
    QVariantMap entry(const QDate &period, int timeZone) const;

    CObjectList *list = nullptr;
    CScheduleItem *rootItem;
    int monthValue;
    int yearValue;
    int scheduleValue;
    int currentTimezoneValue = 1;
    int timezoneCountValue = 1;
    int serverValue;
    int kindValue;
    QHash<QDate, QHash<int, QVariantMap>> periodsHash;
    QVector<QMetaObject::Connection> listConnections;
};
