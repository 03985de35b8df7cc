#pragma once
#include "crpcprovider.h"

#include <QAbstractItemModel>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Base of the journals: a flat table over a result map that a server keeps
// for one filter (the map id is chosen here), read one window of rows at a
// time. Holds the map's columns and fields; the journal models keep the rows.
// GUI thread only.
class CPipeModel : public QAbstractItemModel, public CRpcProvider
{
    Q_OBJECT
public:
    // Server 0: every active server.
    CPipeModel(QObject *parent, int server);

    using QObject::parent;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The lowest column of that name, or -1.
    int headerIndex(const QString &name) const;
    // The lowest position of that field in every row, or -1.
    int fieldIndex(const QString &name) const;
    QStringList fieldNames() const { return fields.values(); }
    QString headerType(int column) const { return headerTypes.value(column); }
    QString section() const { return journalSection; }
    QString mapId() const { return journalMapId; }

    // The model's server; the row is not looked at.
    Q_INVOKABLE int server(int row = 0) const;

    Q_INVOKABLE virtual void deleteThis() = 0;

public slots:
    virtual void onServerConnected(int server) = 0;
    virtual void onServerDisconnected(int server) = 0;

signals:
    // Rows, count or cached values changed.
    void updated();

protected:
    // Reads the map header once: columns "name:type" by line, "&", fields by
    // line. Nothing is read when columns or fields are already known.
    void readHeader(const QByteArray &header);
    bool hasHeader() const { return !fields.isEmpty() || !headerNames.isEmpty() || !headerTypes.isEmpty(); }

    const int journalServer;
    QString journalSection;
    const QString journalMapId;
    QMap<int, QString> fields; // position in a row to field name
    QMap<int, QString> headerNames; // column to name
    QMap<int, QString> headerTypes; // column to type: "Std", or the section of a reference
    QVariantMap serverFilter;
    bool pagePending = false;
};
