/*
 * Turns short texts into the inputs of the record model tests and turns the finished tree back
 * into text. Rows go in through CObjectList::selectReply(), one call per server, together with
 * metadata built from the same field list as the rows.
 */
#include "modelfixture.h"

#include "cpeersectionstore.h"
#include "ctreeitem.h"
#include "testsupport.h"

#include <QMap>

namespace {

// Used for both the metadata and the row tables, so a field added or moved here changes in both at
// once.
const QStringList personFields { "id", "name", "descriptor", "flags", "district_id", "district_name",
    "district_parent", "parent_id", "parent_name", "type", "cache" };

// Walks depth first, so a node's whole subtree is printed before its next sibling; the root itself
// gets no line.
void dumpNode(const CTreeItem *node, int indent, QStringList *lines)
{
    for (const CTreeItem *child : node->children()) {
        lines->append(QString(indent * 2, ' ') + child->type() + ':' + child->name());
        dumpNode(child, indent + 1, lines);
    }
}

} // namespace

namespace ModelFixture {

QByteArray personsMetadata()
{
    return "id:Std\nname:Std\ndistrict:Districts\nparent:Districts\ntype:Std\ncache:Std\n&"
        + personFields.join('\n').toUtf8();
}

void feed(CObjectList *list, const QString &rowsJson)
{
    const QMap<int, TRows> perServer = TestSupport::rowsByServer(rowsJson, personFields);
    // QMap iterates by ascending key, so the reply of server 1 comes before that of server 2
    // whatever the order in the JSON.
    for (auto it = perServer.cbegin(); it != perServer.cend(); ++it)
        CObjectList::selectReply(list, it.key(), true, personsMetadata(), CPeerSectionStore::table(it.value()));
}

QList<SGroup> groups(const QString &text)
{
    QList<SGroup> result;
    for (const QString &part : text.split(',', Qt::SkipEmptyParts)) {
        // Empty pieces are kept here, so "id:Persons::10" still has 10 as its fourth piece; pieces
        // that are left out read as an empty string or 0.
        const QStringList pieces = part.split(':');
        SGroup group;
        // The level is the position in the text, counted from 0, taken before the group is
        // appended.
        group.level = result.size();
        group.name = pieces.value(0);
        group.type = pieces.value(1);
        group.hierarchical = pieces.value(2) == "h";
        group.parentFilter = pieces.value(3).toInt();
        result.append(group);
    }
    return result;
}

QString dump(const CObjectModel &model)
{
    QStringList lines;
    dumpNode(model.rootItem(), 0, &lines);
    return lines.join('\n');
}

} // namespace ModelFixture
