#pragma once
#include <QAbstractListModel>

// The time zone table of a schedule (type 0) or duty (type 1). Until the table is built it holds its arguments and shows
// no rows; the server signals make it read again or drop a server.
class CTimeZonesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    CTimeZonesModel(QObject *parent, int schedule, int server, int type);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    Q_INVOKABLE int schedule() const { return scheduleValue; }
    Q_INVOKABLE int server() const { return serverValue; }
    Q_INVOKABLE int type() const { return typeValue; }

signals:
    void serverConnected(int server);
    void serverDisconnected(int server);

private:
    int scheduleValue;
    int serverValue;
    int typeValue;
};
