#pragma once
#include <QVariant>
#include <QVector>

// One record: its id, the server that delivered it, and its values in the
// order of the field list at the time the row arrived.
struct SRecord
{
    SRecord() = default;
    SRecord(int id, int server, const QVector<QVariant> &values)
        : id(id)
        , server(server)
        , values(values)
    { }

    int id = 0;
    int server = 0;
    QVector<QVariant> values;
};
