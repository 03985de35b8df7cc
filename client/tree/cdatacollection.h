#pragma once
#include "crpcprovider.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QVector>

class CDataCollectionHash;
class CDataCollectionItem;
class CDataCollectionItems;

// One server section in memory for every server at once: a light list of
// items (id, name, description, flags, parent) with a parent-to-children
// hierarchy per server, read through the section's selection ("PersonsNew"
// for "Persons") and kept current from the events the servers push under the
// section's own name. GUI thread only.
class CDataCollection : public QObject, public CRpcProvider
{
    Q_OBJECT
public:
    // The selection name; the section is that name without its "New".
    explicit CDataCollection(const QString &name, QObject *parent = nullptr);
    ~CDataCollection() override;

    QString type() const { return sectionName; }
    QString selectionName() const { return selection; }
    QList<int> servers() const { return table.keys(); }
    // The lowest server id of the table; 0 when the table is empty.
    int server() const;
    bool isLoading(int server) const;
    bool isEmpty(int server) const;
    // The server's session was lost and has not started again: its items are
    // not known.
    bool isDisconnected(int server) const { return lostServers.contains(server); }
    const CDataCollectionHash *items(int server) const;
    CDataCollectionItem *item(int server, int id) const;
    const CDataCollectionHash *items(int server, int parent) const;
    // The items whose upper-cased name or description contains the text.
    QVector<CDataCollectionItem *> items(int server, const QString &text) const;

    void refrash();
    // Sends the operation with the map; results come back, if at all, as events.
    void execute(int server, const QString &operation, const QVariantMap &parameters);
    void applySelect(int server, const QByteArray &body);
    void subscribe(int server);
    void receivedEvent(int server, const QString &section, const QVariantMap &map) override;

    static void serverReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    // The items of a selection reply, in order; the caller owns them.
    static QVector<CDataCollectionItem *> decode(const QByteArray &body);
    // Three flags from a text of digits: a missing character or a non-digit is 0.
    static QVector<quint8> parseFlags(const QString &text);

public slots:
    void onServerConnected(int server);
    void onServerDisconnected(int server);

signals:
    void updatedBegin();
    void updated();

private:
    void update();
    void sendSelect(int server);
    CDataCollectionItems *entry(int server) const { return table.value(server); }
    bool isPersons() const;

    QString selection;
    QString sectionName;
    QHash<int, CDataCollectionItems *> table;
    QSet<int> lostServers;
};
