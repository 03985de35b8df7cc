#pragma once
#include <QAbstractListModel>

// The numbering plan of one intercom device on one server. Until the plan is
// built it holds the server and the device and shows no rows.
class CIntercomNumbersPlansModel : public QAbstractListModel
{
    Q_OBJECT
public:
    CIntercomNumbersPlansModel(int server, int device, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    Q_INVOKABLE int server() const { return planServer; }
    Q_INVOKABLE int device() const { return planDevice; }

private:
    int planServer;
    int planDevice;
};
