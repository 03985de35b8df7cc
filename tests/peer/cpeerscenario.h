#pragma once
#include "cconverter.h"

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
    // A reply (tag "RPL") or an error reply (tag "ERR", header the code).
    struct Answer
    {
        QByteArray tag;
        QByteArray header;
        QByteArray body;
    };
    struct Event
    {
        QString section;
        QVariantMap map;
    };
    struct Column
    {
        QString name;
        QString type;
    };
    struct Section
    {
        QList<Column> columns;
        QStringList fields;
        QVector<QVariantMap> rows; // by plain field name
    };

    bool load(const QString &fileName, QString *error = nullptr);
    bool loadJson(const QByteArray &json, QString *error = nullptr);

    // Whether a login name and password may log in; true when no accounts are listed.
    bool acceptsLogin(const QString &login, const QString &password) const;
    bool requiresLogin() const { return !accounts.isEmpty(); }

    // Answers one call; events receives what the call changed.
    Answer answer(const QByteArray &function, const QVariantMap &params, QList<Event> *events);

    bool hasSection(const QString &name) const { return sections.contains(name); }
    Section section(const QString &name) const { return sections.value(name); }
    // The reply header of a select: "name:type" lines, "&", the field names.
    static QByteArray metadata(const Section &section);

    static Answer reply(const QByteArray &header, const QByteArray &body);
    static Answer error(int code, const QByteArray &text = QByteArray());
    // A table of rows in the codec's layout.
    static QByteArray table(const TRows &rows);
    // A list of parameter maps as the codec writes it; empty when unreadable.
    static TParams paramsList(const QByteArray &bytes);

private:
    Answer select(const QVariantMap &params);
    Answer insert(const QVariantMap &params, QList<Event> *events);
    Answer update(const QVariantMap &params, QList<Event> *events);
    Answer remove(const QVariantMap &params, QList<Event> *events);
    TRows rowsOf(const Section &section, const QVector<QVariantMap> &rows) const;

    QMap<QString, QString> accounts; // login to password
    QVector<QVector<QVariant>> rules;
    QVector<QVector<QVariant>> rights;
    QStringList modules;
    QMap<QString, Section> sections;
};
