#pragma once
#include "cconverter.h"
#include "cpeerchannelstates.h"
#include "cpeerrecognition.h"
#include "cpeerqr.h"
#include "cpeerreplies.h"
#include "cpeersectionstore.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

// What the test server knows and how it answers: menu rules, access rights,
// the modules' about texts, operator accounts and sections of records kept in
// memory. Answers the session calls and the select, insert, update and delete
// calls with the reply shapes the client reads, and names the events that a
// change pushes to the clients. No socket: a test can call it directly.
class CPeerScenario
{
public:
    typedef CPeerSectionStore::Answer Answer;
    typedef CPeerSectionStore::Event Event;
    typedef CPeerSectionStore::Section Section;

    bool load(const QString &fileName, QString *error = nullptr);
    bool loadJson(const QByteArray &json, QString *error = nullptr);

    // Whether a login name and password may log in; true when no accounts are listed.
    bool acceptsLogin(const QString &login, const QString &password) const;
    bool requiresLogin() const { return !accounts.isEmpty(); }

    // Answers one call; events receives what the call changed.
    Answer answer(const QByteArray &function, const QVariantMap &params, QList<Event> *events);

    // The records of the sections, from the scenario's "sections".
    CPeerSectionStore &sections() { return store; }
    // A fixed answer known only once the peer runs (an address of its own).
    void setReply(const QByteArray &function, const QString &text) { replies.set(function, text); }
    // The door commands and their log.
    CPeerChannelStates &channelStates() { return doors; }
    Section section(const QString &name) const { return store.section(name); }

    static Answer reply(const QByteArray &header, const QByteArray &body)
    {
        return CPeerSectionStore::reply(header, body);
    }
    static Answer error(int code, const QByteArray &text = QByteArray())
    {
        return CPeerSectionStore::error(code, text);
    }
    static QByteArray table(const TRows &rows) { return CPeerSectionStore::table(rows); }
    static TParams paramsList(const QByteArray &bytes) { return CPeerSectionStore::paramsList(bytes); }

private:
    QMap<QString, QString> accounts; // login to password
    QVector<QVector<QVariant>> rules;
    QVector<QVector<QVariant>> rights;
    QStringList modules;
    CPeerSectionStore store;
    CPeerChannelStates doors;
    CPeerReplies replies;
    CPeerRecognition recognition;
    CPeerQr qr;
};
