#pragma once
#include "cobjectlist.h"
#include "cobjectmodel.h"
#include "sgroup.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the record model tests share: person rows fed to a list as a select
// reply of a server, tree levels written as text, and the tree as text.
namespace ModelFixture {

// Columns id, name, district (a link to Districts), parent (a link to
// Districts), type and cache; the fields behind them and descriptor, flags
// and district_parent.
QByteArray personsMetadata();
// A JSON array of rows, each with "server" and any of the fields.
void feed(CObjectList *list, const QString &rowsJson);
// "district:Districts:h,id:Persons": name, type, "h" for a hierarchical level.
QList<SGroup> groups(const QString &text);
// One line per node, two spaces per level below the root: "type:name".
QString dump(const CObjectModel &model);

} // namespace ModelFixture
