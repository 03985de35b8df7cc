#pragma once
#include "cpeersectionstore.h"

#include <QByteArray>
#include <QList>
#include <QVariantMap>

// The persons import of the test server, "loadPersons(params)" with the map
// {"create": bool, "district": id, "content": JSON text of the file's rows of
// cells, "rules": JSON text of the field code of each column}. The first row
// is the file's header; every later row that names a person becomes a record
// of "Persons" in the district its "District" cell names or else the one
// given. A post or district named but not held is made when "create" is set
// and left empty otherwise. Field codes: 1 none, 2 full name (last, first,
// patronymic), 3 last, 4 first, 5 patronymic name, 6 post, 7 district,
// 8 phone; the card columns (9, 10) are not kept.
class CPeerPersons
{
public:
    static bool handles(const QByteArray &function);
    static CPeerSectionStore::Answer load(
        CPeerSectionStore &store, const QVariantMap &params, QList<CPeerSectionStore::Event> *events);
};
