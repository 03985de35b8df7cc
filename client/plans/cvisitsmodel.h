#pragma once
#include <QAbstractItemModel>
#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "sheader.h"

class CObject;

// The people inside one zone: the current records of the visits list (the
// section "Visits" of one server) whose "area_id" is the zone's id. The list
// is also the model's parent, so the model lives as long as the list; the
// whole model is rebuilt at every change of the list.
class CVisitsModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // QML makes it with no list and zone 0: an empty model. The server is
    // the one the list reads from (the record list tells only its rows' servers).
    explicit CVisitsModel(CObject *list = nullptr, int server = 0, int zone = 0);
    ~CVisitsModel() override;

    Q_INVOKABLE QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex parent(const QModelIndex &child) const override;
    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Q_INVOKABLE QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE int server(int row = 0) const;
    Q_INVOKABLE QVariant value(int row, const QString &name) const;
    Q_INVOKABLE QVariant value(int row, int column) const;
    Q_INVOKABLE QString view(int row, const QString &name) const;
    Q_INVOKABLE QString view(int row, int column) const;
    Q_INVOKABLE int recordsCount() const { return rows.size(); }
    // Whether a visitor's name, post or district holds the text, in any case.
    Q_INVOKABLE bool contains(const QString &text) const;
    Q_INVOKABLE void deleteThis() { deleteLater(); }

    int zone() const { return zoneId; }
    QString name(int row) const;
    // The post and the district, joined by ", " when both are there.
    QString descriptor(int row) const;
    // How long the visitor has been inside: "h:mm:ss, from <start>".
    QString period(int row) const;
    // The photo as hexadecimal text, not yet decoded.
    QByteArray photo(int row) const;
    int headerIndex(const QString &name) const;
    int fieldIndex(const QString &name) const;

    // The clock the model reads "now" from; null restores the system clock.
    static void setClock(QDateTime (*clock)());

public slots:
    void onVisitsUpdated();

signals:
    void updated();

private:
    QVector<QVariant> recordOf(int row) const;

    QPointer<CObject> list;
    int serverId = 0;
    int zoneId = 0;
    QStringList fieldNames;
    QMap<int, SHeader> columns;
    QMap<int, QVector<QVariant>> records;
    QMap<int, int> rows;
};
