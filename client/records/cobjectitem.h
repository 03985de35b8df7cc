#pragma once
#include "cobject.h"
#include "crpcprovider.h"

#include <QJsonArray>
#include <QMap>
#include <QUuid>
#include <QVariant>

// One record of one server section on one server, read by its id (row 0 of
// the set): read again whenever its server's session starts, written through
// insert, update, delete and named operations, kept current by the update and
// delete events the server pushes for it. A new record has an id below 1
// until its insert reply hands the server's id over.
class CObjectItem : public CObject, public CRpcProvider
{
    Q_OBJECT
public:
    explicit CObjectItem(QObject *parent = nullptr);
    CObjectItem(QObject *parent, const QString &section, int id, int server);
    ~CObjectItem() override;

    Q_INVOKABLE int id() override;
    Q_INVOKABLE int server() override { return serverId; }
    Q_INVOKABLE QVariant value(int column) override { return CObject::value(0, column); }
    Q_INVOKABLE QVariant value(const QString &columnName) override { return CObject::value(0, columnName); }
    Q_INVOKABLE QString view(int column) override { return CObject::view(0, column); }
    Q_INVOKABLE QString view(const QString &columnName) override { return CObject::view(0, columnName); }
    Q_INVOKABLE int link(int column) override { return CObject::link(0, column); }
    Q_INVOKABLE int link(const QString &columnName) override { return CObject::link(0, columnName); }
    Q_INVOKABLE QJsonArray array(int column) override { return CObject::array(0, column); }
    Q_INVOKABLE QJsonArray array(const QString &columnName) override { return CObject::array(0, columnName); }
    Q_INVOKABLE bool serverActive(int server) const;
    Q_INVOKABLE QVariant executeResult() const { return lastResult; }
    Q_INVOKABLE QVariantMap eventContext() const { return context; }
    Q_INVOKABLE bool isDeleted() const { return deletedFlag; }
    Q_INVOKABLE QString subscribeUid(int server) const;

    Q_INVOKABLE void insertRecord(const QVariantMap &params);
    Q_INVOKABLE void updateRecord(const QVariantMap &params);
    Q_INVOKABLE void deleteRecord();
    Q_INVOKABLE void execute(const QString &operation, const QVariantMap &params = QVariantMap());
    Q_INVOKABLE void updateId(int value) { itemId = value; }
    Q_INVOKABLE void deleteThis();
    // Follows the events of the record's section on its server, so that a
    // proposal answering a call of this item also reaches an unsaved record.
    // The subscription uid table stays as it is.
    Q_INVOKABLE void subscribe();
    Q_INVOKABLE void unsubscribe() { subscriptionUids.clear(); }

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
    void serverDisconnected(int server) override;
    void onNeedChanging();

signals:
    void deleted();
    void inserted(int id, const QString &type);
    void executed(const QVariant &result);
    // The server refused a call of `execute` (its error text was shown).
    void executeRefused();
    void proposaled();
    void deactivated();
    void needChanging();
    void eventReceiving(int server, const QVariant &fields, const QVariant &data);

protected slots:
    void onEventReceiving(int server, const QVariant &fields, const QVariant &data);

protected:
    // Moves the record to another server; the record itself is not read again.
    void setServerId(int server) { serverId = server; }

private:
    void send(const QString &function, const QVariantMap &params, CRpc::Callback callback, int server);
    // The item of a write reply from its own server, or null (a failure is shown).
    static CObjectItem *acceptedWrite(CRpcProvider *provider, int server, bool success, const QByteArray &data);
    // Applies the update or delete of an event for this record.
    void applyEvent(const QString &operation, const QVariantMap &map);

    int itemId = 0;
    int serverId = 0;
    QVariant lastResult;
    QMap<int, QUuid> subscriptionUids;
    QVariantMap context;
    bool deletedFlag = false;
};
