#pragma once
#include "crowindex.h"
#include "sheader.h"
#include "srecord.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTimer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

// Text keys to byte arrays, as QML and signals carry them.
typedef QMap<QString, QByteArray> CArrayMap;
Q_DECLARE_METATYPE(CArrayMap)

// The records of one server section as the select replies of one or more
// servers delivered them: column headers and field names read from the
// replies' metadata, rows merged per server by their id, a per-server row
// index, pushed inserts, updates and deletes applied locally, and column
// accessors that resolve link columns through their companion fields. Sends
// nothing itself: the record list and the single record do. GUI thread only.
class CObject : public QObject
{
    Q_OBJECT
public:
    CObject(QObject *parent, const QString &section);
    ~CObject() override;

    // QObject's parent stays reachable beside the "parent" column accessor.
    using QObject::parent;

    Q_INVOKABLE QString section() const { return sectionName; }
    Q_INVOKABLE QVariantMap filter() const { return filterMap; }
    Q_INVOKABLE int recordsCount() const { return recordList.size(); }
    Q_INVOKABLE bool isChanging() const { return changing; }

    QVector<SRecord> records() const { return recordList; }
    SRecord record(int row) const;
    QStringList fields() const { return fieldList; }
    QList<int> servers() const { return serverList; }
    QMap<int, SHeader> headers() const { return headerMap; }
    SHeader header(int column) const;
    SHeader header(const QString &name) const;
    int headerIndex(const QString &name) const;
    int fieldIndex(const QString &name) const;
    bool isExist() const { return !sectionName.isEmpty(); }
    // The position of "id" in the fields, or 0 without one.
    int keyColumn() const;
    QMap<int, CRowIndex> rowIndexes() const { return indexes; }

    // Column accessors of a row. Column -1 (any negative one) reads the
    // accessor's own field; a plain column its header's field or the fixed
    // one; a link column the header's name with the accessor's suffix.
    int id(int row, int column) const;
    int id(int row, const QString &name) const;
    QString name(int row, int column) const;
    QString name(int row, const QString &columnName) const;
    QString flags(int row, int column) const;
    QString flags(int row, const QString &name) const;
    QString descriptor(int row, int column) const;
    QString descriptor(int row, const QString &name) const;
    int parent(int row, int column) const;
    int parent(int row, const QString &name) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &name) const;
    int link(int row, int column) const;
    int link(int row, const QString &name) const;
    QString view(int row, int column) const;
    QString view(int row, const QString &name) const;
    QJsonArray array(int row, int column) const;
    QJsonArray array(int row, const QString &name) const;

    // Implemented on the cursor row (the list) or row 0 (the single record).
    virtual int server() = 0;
    virtual int id() = 0;
    virtual QVariant value(int column) = 0;
    virtual QVariant value(const QString &name) = 0;
    virtual int link(int column) = 0;
    virtual int link(const QString &name) = 0;
    virtual QString view(int column) = 0;
    virtual QString view(const QString &name) = 0;
    virtual QJsonArray array(int column) = 0;
    virtual QJsonArray array(const QString &name) = 0;
    virtual void update() = 0;

    Q_INVOKABLE void setFilter(const QVariantMap &filter);
    Q_INVOKABLE void refrash() { update(); }
    Q_INVOKABLE void hideAccessesErrors(bool value) { accessesErrorsHidden = value; }

    void clear()
    {
        recordList.clear();
        ++changes;
    }
    // Counts the changes of the records: equal counts, the same records.
    quint64 revision() const { return changes; }
    // A re-read of the section on behalf of pushed events: the first of a
    // burst goes out on the next turn of the event loop, later ones share a
    // single re-read at most once a second.
    void requestUpdate();
    // Rebuilds one server's entries from the row on over the given records.
    static void updateIndexes(QMap<int, CRowIndex> &indexes, const QVector<SRecord> &records, int server, int from);
    void execInsert(int server, const QVariantMap &map);
    void execUpdate(int row, const QVariantMap &map);
    void execDelete(int row);
    void setCustomData(int row, const QString &field, const QVariant &value);

public slots:
    virtual void serverConnected(int server) = 0;
    virtual void serverDisconnected(int server) = 0;
    void needUpdate() { update(); }

signals:
    void updated();
    // One pushed record, told before the signals above that follow it: a new
    // one appended at the row, one changed at the row, one removed from the
    // row (the later rows moved up). A record that enters and pushes the first
    // one out of a limited list is told by `insertedRecord` alone.
    void rowInserted(int row);
    void rowChanged(int row);
    void rowRemoved(int row);
    void getEvent();
    void deletedRecord();
    void deletedRecords();
    void insertedRecord();
    void insertedRecords();
    void updatedRecords(const QVariantMap &data);
    void unsubscribed(const QString &subscrib);

protected slots:
    void updateHeaders(const QByteArray &headers);
    void updateData(const QByteArray &data, int server, bool clearIndexes = false);

protected:
    // The row of the record (server, id): the index's rows are checked
    // against the records, and when none holds it the records are scanned
    // (and the server re-indexed when the scan finds it). -1 when absent.
    int findRow(int server, int id);
    // Every server's entries rebuilt from the row on, after rows moved.
    void reindexAll(int from);

    QString sectionName;
    QVariantMap filterMap;
    QVector<SRecord> recordList;
    QStringList fieldList;
    QList<int> serverList;
    QMap<int, SHeader> headerMap;
    int recordLimit = -1;
    bool changing = false;
    QList<QVariantMap> eventQueue;
    QMap<int, CRowIndex> indexes;
    QMap<int, QVector<QByteArray>> pendingData;
    bool updating = false;
    bool alive = true;
    quint64 changes = 0;
    bool accessesErrorsHidden = false;

private:
    enum class Accessor { Id, Name, Flags, Descriptor, Parent, Value, Link, View, Array };

    QString fieldOf(Accessor accessor, int column) const;
    int columnOf(const QString &name) const;
    QVariant read(int row, const QString &field) const;
    QVariant read(Accessor accessor, int row, int column) const;
    void mergeBody(const QByteArray &body, int server, bool clearing);

    QTimer *updateTimer = nullptr;
    QElapsedTimer lastRequested;
};
