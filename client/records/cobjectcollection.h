/*
 * Declares a read-only table whose typed getters go through the two value() overloads, so an
 * unknown id, column or header name ends in the default of the asked type. The content is replaced
 * as a whole by update() and its reply, and changed record by record through receivedEvent().
 */
#pragma once
#include "cobjectcollectionitem.h"
#include "crpcprovider.h"
#include "sheader.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The records of one section on one server as a table keyed by record id,
// for pages that look values up by id: one select, the same metadata rules as
// the record sets, lookups by id and column. No merging, no cursor, no writes.
class CObjectCollection : public QObject, public CRpcProvider
{
    Q_OBJECT
public:
    // Sends no request: the server stays 0 and the section empty.
    explicit CObjectCollection(QObject *parent = nullptr);
    CObjectCollection(QObject *parent, const QString &section, int server);
    ~CObjectCollection() override;

    Q_INVOKABLE QString section() const { return sectionName; }
    Q_INVOKABLE int server() const { return serverId; }
    Q_INVOKABLE QVariantMap filter() const { return filterMap; }
    Q_INVOKABLE void setFilter(const QVariantMap &filter);
    Q_INVOKABLE bool recordExist(int id) const { return items.contains(id); }
    Q_INVOKABLE QVariant value(int id, int column) const;
    Q_INVOKABLE QVariant value(int id, const QString &headerName) const;
    // Gives 0 for a missing record as well as for a stored zero; recordExist() tells the two
    // apart.
    Q_INVOKABLE int number(int id, int column) const { return value(id, column).toInt(); }
    Q_INVOKABLE int number(int id, const QString &headerName) const { return value(id, headerName).toInt(); }
    Q_INVOKABLE QString string(int id, int column) const { return value(id, column).toString(); }
    Q_INVOKABLE QString string(int id, const QString &headerName) const { return value(id, headerName).toString(); }
    Q_INVOKABLE bool boolean(int id, int column) const { return value(id, column).toBool(); }
    Q_INVOKABLE bool boolean(int id, const QString &headerName) const { return value(id, headerName).toBool(); }

    QMap<int, SHeader> headers() const { return headerMap; }
    QStringList fields() const { return fieldList; }
    int count() const { return items.size(); }

    void receivedEvent(int server, const QString &section, const QVariantMap &map) override;

    // Static because it is handed over as a plain callback; the collection comes back as the
    // provider argument and is found by a cast.
    static void selectReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);

signals:
    void cleared();
    void updated();
    void deletedRecord();
    void deletedRecords();
    void insertedRecord();
    void insertedRecords();

private:
    void update();
    void clear();
    void updateHeaders(const QByteArray &metadata);
    void updateData(const QByteArray &data);
    int keyColumn() const;

    int serverId = 0;
    QString sectionName;
    QVariantMap filterMap;
    // Keyed by column number, the same number value() takes.
    QMap<int, SHeader> headerMap;
    QStringList fieldList;
    // Owns the items: whoever removes or replaces an entry must delete the old pointer.
    QHash<int, CObjectCollectionItem *> items;
};
