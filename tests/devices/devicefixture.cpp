/*
 * Prepares servers, shared lists and select replies for device model tests, and turns a model's
 * tree into text that can be compared. JSON rows are split by server, packed as header and table,
 * and handed to the list as successful replies. The hub keeps one list per section.
 */
#include "devicefixture.h"

#include "cobjectlist.h"
#include "cobjectmodel.h"
#include "cpeersectionstore.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctreeitem.h"
#include "testsupport.h"


namespace {

void dumpNode(const CTreeItem *node, int indent, QStringList *lines)
{
    for (const CTreeItem *child : node->children()) {
        QString line = QString(indent * 2, ' ') + child->name();
        if (!child->flags().isEmpty())
            line += " [" + child->flags() + ']';
        lines->append(line);
        dumpNode(child, indent + 1, lines);
    }
}

} // namespace

namespace DeviceFixture {

CDeviceHub::CDeviceHub(const QList<int> &servers)
{
    for (int id : servers) {
        CRpcServer *server = rpcController()->createServer(id);
        server->setName("Server " + QString::number(id));
        server->setAddress("192.0.2." + QString::number(id));
        server->setPort(7000 + id);
    }
}

CObjectList *CDeviceHub::share(const QString &section)
{
    // The reference points into the map: an unknown section gets a null entry here, which the
    // lines below fill.
    CObjectList *&list = shared[section];
    if (!list)
        list = new CObjectList(this, section, QVariantMap(), 0);
    return list;
}

QByteArray metadata(const QStringList &fields)
{
    QByteArray text;
    // Fields id and name give "id:Std" and "name:Std" lines, then "&id" and "name".
    for (const QString &field : fields)
        text += field.toUtf8() + ":Std\n";
    return text + '&' + fields.join('\n').toUtf8();
}

void feed(CObjectList *list, const QStringList &fields, const QString &rowsJson)
{
    const QMap<int, TRows> perServer = TestSupport::rowsByServer(rowsJson, fields);
    for (auto it = perServer.cbegin(); it != perServer.cend(); ++it)
        CObjectList::selectReply(list, it.key(), true, metadata(fields), CPeerSectionStore::table(it.value()));
}

QString dump(const CObjectModel &model)
{
    QStringList lines;
    dumpNode(model.rootItem(), 0, &lines);
    return lines.join('\n');
}

} // namespace DeviceFixture
