#pragma once
#include <QAbstractListModel>

// The time zone table of a duty with continuation flags and shifts. Until the table is built it holds its arguments and shows
// no rows; the server signals make it read again or drop a server.
class CDutyTimeZonesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    CDutyTimeZonesModel(QObject *parent, int schedule, int server, int type, bool shifts);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    Q_INVOKABLE int schedule() const { return scheduleValue; }
    Q_INVOKABLE int server() const { return serverValue; }
    Q_INVOKABLE int type() const { return typeValue; }
    Q_INVOKABLE bool shifts() const { return shiftsValue; }

signals:
    void serverConnected(int server);
    void serverDisconnected(int server);

private:
    int scheduleValue;
    int serverValue;
    int typeValue;
    bool shiftsValue;
};
