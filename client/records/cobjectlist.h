#pragma once
#include "cconverter.h"
#include "cobject.h"
#include "crpcprovider.h"

#include <QJsonArray>
#include <QSet>
#include <QVariant>

class CObjectItem;

// Every record of one server section, from one server or, with server 0,
// from every server with an active session. Reads its section when made and
// again when its server's session starts, follows the events the servers push
// for it, and sends inserts, updates, deletes and named operations. Pages walk
// it with a cursor and read it through the column accessors.
class CObjectList : public CObject, public CRpcProvider
{
    Q_OBJECT
public:
    explicit CObjectList(QObject *parent = nullptr);
    CObjectList(QObject *parent, const QString &section, const QVariantMap &filter, int server);
    ~CObjectList() override;

    Q_INVOKABLE bool isLoaded() const { return loaded; }
    Q_INVOKABLE int rowCount() const { return recordList.size(); }
    Q_INVOKABLE int server(int row);
    Q_INVOKABLE int server() override;
    Q_INVOKABLE int id(int row);
    Q_INVOKABLE int id() override;

    Q_INVOKABLE QVariant value(int row, int column) { return CObject::value(row, column); }
    Q_INVOKABLE QVariant value(int row, const QString &columnName) { return CObject::value(row, columnName); }
    Q_INVOKABLE QVariant value(int column) override { return CObject::value(pos, column); }
    Q_INVOKABLE QVariant value(const QString &columnName) override { return CObject::value(pos, columnName); }
    Q_INVOKABLE int link(int row, int column) { return CObject::link(row, column); }
    Q_INVOKABLE int link(int row, const QString &columnName) { return CObject::link(row, columnName); }
    Q_INVOKABLE int link(int column) override { return CObject::link(pos, column); }
    Q_INVOKABLE int link(const QString &columnName) override { return CObject::link(pos, columnName); }
    Q_INVOKABLE QString flags(int row, int column) { return CObject::flags(row, column); }
    Q_INVOKABLE QString flags(int row, const QString &columnName) { return CObject::flags(row, columnName); }
    Q_INVOKABLE QString flags(int column) { return CObject::flags(pos, column); }
    Q_INVOKABLE QString flags(const QString &columnName) { return CObject::flags(pos, columnName); }
    Q_INVOKABLE QString view(int row, int column) { return CObject::view(row, column); }
    Q_INVOKABLE QString view(int row, const QString &columnName) { return CObject::view(row, columnName); }
    Q_INVOKABLE QString view(int column) override { return CObject::view(pos, column); }
    Q_INVOKABLE QString view(const QString &columnName) override { return CObject::view(pos, columnName); }
    Q_INVOKABLE QJsonArray array(int row, int column) { return CObject::array(row, column); }
    Q_INVOKABLE QJsonArray array(int row, const QString &columnName) { return CObject::array(row, columnName); }
    Q_INVOKABLE QJsonArray array(int column) override { return CObject::array(pos, column); }
    Q_INVOKABLE QJsonArray array(const QString &columnName) override { return CObject::array(pos, columnName); }

    // The row of the record (server, id); -1 when the list does not hold it.
    Q_INVOKABLE int row(int server, int id);
    Q_INVOKABLE CObjectItem *item(int row);
    Q_INVOKABLE CObjectItem *item() { return item(pos); }
    Q_INVOKABLE bool serverActive(int server) const;

    Q_INVOKABLE void begin() { pos = -1; }
    Q_INVOKABLE bool first();
    Q_INVOKABLE bool next();
    Q_INVOKABLE bool end();
    Q_INVOKABLE bool setPos(int pos);
    int cursor() const { return pos; }

    // Server 0 on a write: an insert goes to the first server; an update or
    // a delete to the server that holds the record of the map's ":id".
    Q_INVOKABLE void insertRecord(const QVariantMap &params, int server);
    Q_INVOKABLE void insertRecords(const TParams &records, int server);
    Q_INVOKABLE void updateRecord(const QVariantMap &params, int server);
    Q_INVOKABLE void updateRecord(const QVariantMap &params);
    Q_INVOKABLE void updateRecords(const TParams &params, int server);
    Q_INVOKABLE void updateRecords(int server);
    Q_INVOKABLE void deleteRecord(const QVariantMap &filter, int server);
    Q_INVOKABLE void deleteRecords(const TParams &records, int server);
    Q_INVOKABLE void appendUpdateParams(const QVariantMap &params) { updateParams.append(params); }
    Q_INVOKABLE void clearUpdateParams() { updateParams.clear(); }
    Q_INVOKABLE void execute(const QString &operation, const QVariantMap &params = QVariantMap(), int server = 0);
    Q_INVOKABLE QVariant executeResult() const { return lastResult; }

    Q_INVOKABLE void setLimit(int limit) { recordLimit = limit; }
    Q_INVOKABLE void deleteThis();

    void update() override;
    void receivedEvent(int server, const QString &section, const QVariantMap &map) override;

    static void selectReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    static void insertReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    static void updateReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    static void deleteReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    static void executeReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);

public slots:
    void serverConnected(int server) override;
    void serverDisconnected(int) override { }
    void onNeedChanging() { }
    void onEventReceiving(int server, const QVariant &fields, const QVariant &data);

signals:
    void dataLoaded();
    void dataCleared();
    void connected();
    void executed(const QVariant &result);
    void needChanging();
    void eventReceiving(int server, const QVariant &fields, const QVariant &data);

private:
    void sendSelect();
    void send(const QString &function, const TParams &maps, CRpc::Callback callback, int server);
    // The servers of the records the list holds under the id (none for 0).
    QSet<int> holders(int id) const;
    // One batch per server: server 0 sends each map to the holder of its id.
    QMap<int, TParams> writeTargets(const TParams &maps, int server) const;
    // The list of a write reply, or null after a failure (which is shown).
    static CObjectList *acceptedWrite(CRpcProvider *provider, int server, bool success, const QByteArray &data);
    bool validCursor();
    // A failed reply as the operator sees it; false when it stays hidden.
    bool failureText(const QByteArray &data, bool select, QString *text) const;
    QVector<QVariantMap> rowMaps(const QByteArray &data) const;
    bool passesEventsQueue(const QVariantMap &map) const;
    bool passesEventsCards(const QVariantMap &map) const;

    int serverId = 0;
    int pos = -1;
    bool loaded = false;
    QVariant lastResult;
    TParams updateParams;
};
