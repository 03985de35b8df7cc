#pragma once
#include "cconverter.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

// The records a test server keeps: per section its columns, fields and rows in
// memory. Answers select (with the metadata the client reads: "name:type"
// lines, "&", the field names), insert, update, delete and archive, and names
// the events each change pushes to every client. A write naming a key outside
// its section's fields is refused and remembered, so that a test can fail on it.
class CPeerSectionStore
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
        int nextId = 0; // 0: one above the highest id held
        QHash<QString, QString> writes; // a written key's field where the server stores it elsewhere
    };

    // The scenario's "sections" object: per section "columns" ({"name", "type"};
    // a link column brings the fields name + "_id" and name + "_name"),
    // optional "fields", "rows", "nextId" and "writes" (written name -> field,
    // as a server that reads a record's "report_settings" from ":settings"),
    // optional "tables" (fields whose row values are nested tables of rows).
    bool load(const QJsonObject &sections, QString *error = nullptr);
    void setSection(const QString &name, const Section &section) { sections.insert(name, section); }

    // Whether the function is one of the store's.
    static bool handles(const QByteArray &function);
    // Answers one of the store's functions; events receives what it changed.
    Answer answer(const QByteArray &function, const QVariantMap &params, QList<Event> *events);

    bool hasSection(const QString &name) const { return sections.contains(name); }
    Section section(const QString &name) const { return sections.value(name); }
    static QByteArray metadata(const Section &section);
    // "section: key" of every written key that was outside its section's fields.
    QStringList unknownKeys() const { return refusedKeys; }
    void clearUnknownKeys() { refusedKeys.clear(); }

    static Answer reply(const QByteArray &header, const QByteArray &body);
    static Answer error(int code, const QByteArray &text = QByteArray());
    // A table of rows in the codec's layout.
    static QByteArray table(const TRows &rows);
    // A list of parameter maps as the codec writes it; empty when unreadable.
    static TParams paramsList(const QByteArray &bytes);

private:
    friend class CPeerPeriods;
    Answer select(const QString &name, const TParams &maps);
    Answer insert(const QString &name, const TParams &maps, QList<Event> *events);
    Answer update(const QString &name, const TParams &maps, QList<Event> *events);
    Answer remove(const QString &name, const TParams &maps, QList<Event> *events);
    Answer archive(const QVariantMap &map, QList<Event> *events);
    Answer restore(const QVariantMap &map, QList<Event> *events);
    // The written fields of one map (colon-prefixed keys); false when a key
    // lies outside the section's fields.
    bool writtenFields(const QString &name, const QVariantMap &map, QVariantMap *fields);
    TRows rowsOf(const Section &section, const QVector<QVariantMap> &rows) const;

    QMap<QString, Section> sections;
    QStringList refusedKeys;
};
