#pragma once
#include "cpeersectionstore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QVector>

// The collection selections of the test server: "PersonsNew" and
// "DistrictsNew" answered with the binary item list the tree data reads,
// built from the store's "Persons" and "Districts" rows, and the events of
// those sections completed with the keys the collections read.
class CPeerCollections
{
public:
    // One item as the selection reply carries it.
    struct Record
    {
        int id = 0;
        QString name;
        QString description;
        int parent = 0;
        QVector<quint8> flags;
    };

    // Whether the call selects a collection whose section the store holds.
    static bool handles(const QByteArray &function, const QVariantMap &params, const CPeerSectionStore &store);
    static CPeerSectionStore::Answer select(const CPeerSectionStore &store, const QVariantMap &params);
    // The items of a section's rows; archived persons carry flag 2.
    static QVector<Record> records(const CPeerSectionStore &store, const QString &section);
    // The reply body: a count, then each record's bytes as a byte array.
    static QByteArray body(const QVector<Record> &records);
    static QByteArray recordBytes(const Record &record);
    // Inserts and updates of "Persons" and "Districts" carry the row's whole
    // state: name, descriptor, flags and parent ("district_id" for persons).
    static void complete(const CPeerSectionStore &store, QList<CPeerSectionStore::Event> *events);
};
