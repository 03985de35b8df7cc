/*
 * Builds a tree of persons, arranged by server and district, from two shared record lists. `view`
 * throws the tree away and builds it anew, also whenever the district list reports a change. With
 * at most one server and its row hidden, it shows a short cached list, a flat filtered list, or
 * districts with their persons; otherwise `viewServers` gives each known server a row. Rows are
 * made in `viewItem`, and `districtItems` remembers which item stands for which district of which
 * server. Districts must therefore be placed before persons, who are hung under the items found
 * there.
 */
#include "cpersonsmodel.h"

#include "crpcserver.h"
#include "ctreeitem.h"
#include "hubobjects.h"
#include "recordshub.h"

#include <QMap>

#include <functional>

namespace {

const QString personsSection = QStringLiteral("Persons");
const QString districtsSection = QStringLiteral("Districts");
const QString serverType = QStringLiteral("Servers");
const QString serverDelegate = QStringLiteral("Servers.qml");
const QString districtDelegate = QStringLiteral("PersonsDistricts.qml");
const QString personDelegate = QStringLiteral("Persons.qml");
const QString districtField = QStringLiteral("district");
const QString idField = QStringLiteral("id");
const QString cacheField = QStringLiteral("cache");
const int cachedViewSize = 5;
// rowInTree looks at the root's children, grandchildren and great-grandchildren.
const int flattenedLevels = 3;

} // namespace

CPersonsModel::CPersonsModel(QObject *parent, const QVariantMap &filter, bool hideServerOnce, bool cached, bool reversed)
    : CObjectModel(parent, HubObjects::object(personsSection), 0, personsSection, filter)
    , hideServerOnce(hideServerOnce)
    , cached(cached)
{
    Q_UNUSED(reversed)
    districtList = HubObjects::object(districtsSection);
    // The district list may be missing; the model then works without districts and has nothing to
    // listen to.
    if (CObjectList *shared = districtList.data()) {
        connect(shared, &CObject::updated, this, &CPersonsModel::view);
        connect(shared, &CObject::deletedRecord, this, &CPersonsModel::view);
        connect(shared, &CObject::insertedRecord, this, &CPersonsModel::view);
    }
    noneRefrash();
    view();
}

CPersonsModel::~CPersonsModel() = default;

void CPersonsModel::view()
{
    // This index points to an item about to be deleted. `viewItem` sets it again if the same
    // record turns up in the new tree.
    current = QModelIndex();
    // The items leave the model's QObject children oldest first, which the
    // child list drops at its front at no cost, before the tree deletes them;
    // deleted in tree order each would be searched for among all the others.
    const QObjectList owned = children();
    // The loop runs over a copy, since `setParent` changes the child list. The root is left out
    // because it stays in use as the top of the new tree.
    for (QObject *child : owned) {
        auto *item = qobject_cast<CTreeItem *>(child);
        if (item && item != rootItem())
            item->setParent(nullptr);
    }
    setRefreshing(true);
    resetTree();
    emit cleared();
    setRefreshing(false);
    // These maps describe the old tree, and `districtItems` holds pointers to its deleted items,
    // so they are emptied before anything is placed.
    districtItems.clear();
    personsPerDistrict.clear();
    districtParents.clear();
    indexDistricts();

    CObjectList *persons = records();
    CObjectList *districtRows = districtList.data();
    const bool anyDistrict = districtRows && districtRows->recordsCount() > 0;
    const bool anyPerson = persons && persons->recordsCount() > 0;
    if (persons && (anyDistrict || anyPerson)) {
        const QList<int> servers = persons->servers();
        // Without a server row the records hang directly under the root, which is done only when
        // there is no second server to tell apart.
        if (servers.size() < 2 && hideServerOnce) {
            if (!servers.isEmpty()) {
                const int server = servers.first();
                // The root is entered as district 0, so persons whose district link is 0 find it
                // as their parent like any other district.
                districtItems[server].insert(0, rootItem());
                if (cached)
                    viewCache();
                else if (!textFilter().isEmpty())
                    viewFiltered(rootItem(), server);
                else {
                    // Districts go first: `viewPersons` looks up their items and the parent links
                    // recorded on the way.
                    viewDistricts(rootItem(), 0, 0);
                    viewPersons();
                }
            }
        } else {
            viewServers();
        }
    }
    // The index holds row numbers of the district list, which are good only for this build.
    districtChildren.clear();
    emit updated();
}

void CPersonsModel::viewServers()
{
    CObjectList *persons = records();
    for (int server : persons->servers()) {
        // A server named by the records but unknown to the hub gets no row, and neither do its
        // records.
        CRpcServer *record = RecordsHub::serverExist(server) ? RecordsHub::server(server) : nullptr;
        if (!record)
            continue;
        CTreeItem *item = viewItem(rootItem(), ItemKind::Server, nullptr, -1, server, 0);
        item->itemName = record->name();
        item->itemDescription = record->address() + QLatin1Char(':') + QString::number(record->port());
        // The server's own item plays the part that the root plays when the server row is hidden:
        // it is district 0 of that server.
        districtItems[server].insert(0, item);
        if (!textFilter().isEmpty())
            viewFiltered(item, server);
        else
            viewDistricts(item, 0, 1);
    }
}

// Groups the district rows by parent in one pass, so that `viewDistricts` need not search the
// whole list at each level. Rows 0 to 3 with parents 0, 2, 0 and 2 give rows 0 and 2 under parent
// 0, and rows 1 and 3 under parent 2.
void CPersonsModel::indexDistricts()
{
    districtChildren.clear();
    CObjectList *rows = districtList.data();
    if (!rows)
        return;
    const int count = rows->recordsCount();
    for (int row = 0; row < count; ++row)
        districtChildren[rows->parent(row, 0)].append(row);
}

// Places the districts whose parent is `parentId` under `item`, then calls itself for each of
// them. A district is placed before its own children, because they need its item as their parent.
void CPersonsModel::viewDistricts(CTreeItem *item, int parentId, int level)
{
    CObjectList *rows = districtList.data();
    if (!rows)
        return;
    const bool atRoot = item == rootItem();
    // The rows naming this parent, in row order.
    const QVector<int> children = districtChildren.value(parentId);
    for (int row : children) {
        const int server = rows->server(row);
        // District ids are grouped without regard to the server, so below a server's item the rows
        // of other servers have to be left out. Directly under the root this check is not made.
        if (!atRoot && server != item->itemServer)
            continue;
        const int id = rows->id(row);
        // A district named as its own parent would be its own child for ever.
        if (id == parentId)
            continue;
        districtParents.insert(id, parentId);
        CTreeItem *district = viewItem(item, ItemKind::District, rows, row, server, level);
        districtItems[server].insert(id, district);
        viewDistricts(district, id, level + 1);
    }
}

void CPersonsModel::viewPersons()
{
    CObjectList *persons = records();
    const int count = persons->recordsCount();
    for (int row = 0; row < count; ++row) {
        const int server = persons->server(row);
        const int district = persons->link(row, districtField);
        // Counted before the parent item is looked up, so the totals also include persons who get
        // no row.
        appendPersonInDistrict(district);
        // `constFind` is used because the subscript operator would add an empty entry for an
        // unknown server.
        const auto serverItems = districtItems.constFind(server);
        if (serverItems == districtItems.constEnd())
            continue;
        CTreeItem *parent = serverItems->value(district, nullptr);
        // A person whose district has no item in the tree is left out, not moved to the top.
        if (parent)
            viewItem(parent, ItemKind::Person, persons, row, server, parent->level + 1);
    }
}

// Adds the person to the district and to each district above it. For a person in district 7, which
// lies under 3, which lies at the top, both 7 and 3 grow by one; district 0 is not counted.
void CPersonsModel::appendPersonInDistrict(int district)
{
    // The parent links are keyed by id alone: ids of several servers may
    // close a loop, which the walk leaves after one round.
    for (int steps = 0; district != 0 && steps <= districtParents.size(); ++steps) {
        ++personsPerDistrict[district];
        district = districtParents.value(district, 0);
    }
}

// Both sides are put in lower case, so case does not matter, and the text may stand anywhere in
// the value. An empty filter would match each row; callers test for that first.
bool CPersonsModel::matchesFilter(CObjectList *list, int row) const
{
    return list->view(row, idField).toLower().contains(textFilter().toLower());
}

// Lists the matching persons of one server directly under `item`, without their districts. A
// record with id 0 is not shown.
void CPersonsModel::viewFiltered(CTreeItem *item, int server)
{
    CObjectList *persons = records();
    const int count = persons->recordsCount();
    for (int row = 0; row < count; ++row) {
        if (persons->server(row) != server || !matchesFilter(persons, row))
            continue;
        if (persons->id(row) == 0)
            continue;
        viewItem(item, ItemKind::FlatPerson, persons, row, server, 0);
    }
}

void CPersonsModel::viewCache()
{
    CObjectList *persons = records();
    const int field = persons->fieldIndex(cacheField);
    // Without the cache field in the records there is no order to show, and the tree stays empty.
    if (field < 0)
        return;
    // The map sorts the rows by their cache value, and walking it backwards puts the highest
    // first. Rows with a value below 1 follow in record order. Values 3, 0, 7 and 1 in rows 0 to 3
    // give the order 2, 0, 3, 1.
    QMap<int, int> recent;
    QVector<int> others;
    const int count = persons->recordsCount();
    for (int row = 0; row < count; ++row) {
        const int value = persons->record(row).values.value(field).toInt();
        if (value >= 1)
            recent.insert(value, row);
        else
            others.append(row);
    }
    QVector<int> order;
    for (auto it = recent.cend(); it != recent.cbegin();) {
        --it;
        order.append(it.value());
    }
    order += others;
    int shown = 0;
    for (int row : qAsConst(order)) {
        // Filtered before counting, so the limit applies to rows shown and a match further down
        // can still get a place.
        if (!textFilter().isEmpty() && !matchesFilter(persons, row))
            continue;
        viewItem(rootItem(), ItemKind::FlatPerson, persons, row, persons->server(row), 0);
        if (++shown >= cachedViewSize)
            break;
    }
}

// Appends one row as the last child of `parent` and returns its item. A server row comes without a
// list and with row -1, and its caller fills in the name and description; the other kinds take
// them from the record.
CTreeItem *CPersonsModel::viewItem(
    CTreeItem *parent, ItemKind kind, CObjectList *list, int row, int server, int level)
{
    // The root has no index of its own, so its children are announced under the invalid one.
    const QModelIndex parentIndex =
        parent == rootItem() ? QModelIndex() : createIndex(parent->position(), 0, parent);
    const int position = parent->children().size();
    beginInsertRows(parentIndex, position, position);
    auto *item = new CTreeItem(parent, this, kind == ItemKind::Server ? nullptr : records(), level, 0);
    item->itemServer = server;
    item->row = row;
    item->level = level;
    switch (kind) {
    case ItemKind::Server:
        item->itemId = server;
        item->itemDelegate = serverDelegate;
        item->itemType = serverType;
        item->itemValue = server;
        break;
    case ItemKind::District:
        item->itemDelegate = districtDelegate;
        item->itemType = districtsSection;
        break;
    case ItemKind::Person:
        item->itemDelegate = personDelegate;
        item->itemType = personsSection;
        break;
    case ItemKind::FlatPerson:
        item->itemDelegate = personDelegate;
        item->itemType = personsSection;
        break;
    }
    if (list) {
        item->itemId = list->id(row);
        item->itemName = list->name(row, -1);
        item->itemDescription = list->descriptor(row, -1);
        item->itemFlags = list->flags(row, -1);
        item->itemValue = item->itemId;
    }
    parent->appendChild(item);
    endInsertRows();
    // Finds the current record again after a rebuild. The type is compared too, because a person
    // and a district may have the same id.
    if (item->itemId == currentId && item->itemType == currentType) {
        current = createIndex(position, 0, item);
        emit viewedCurrentItem(current);
    }
    // Reached only when a district receives a child, so a district without children is not
    // reported here.
    if (parent != rootItem() && parent->itemType == districtsSection)
        recordParent(parent->itemId, parentIndex);
    return item;
}

// The state is kept under the record's id instead of the index, because `view` replaces the items
// and old indexes do not outlive it.
void CPersonsModel::parentCollapsed(const QModelIndex &index)
{
    addCollapsedKey(item(index)->itemId);
}

void CPersonsModel::parentExpanded(const QModelIndex &index)
{
    removeCollapsedKey(item(index)->itemId);
}

// Gives the row's place when the tree is read from top to bottom, children straight after their
// parent. If A holds B and C and is followed by D, the places are 0, 1, 2 and 3. Collapsed
// branches are counted as well. An invalid index and a row that is not found both give 0, the same
// as the first row.
int CPersonsModel::rowInTree(const QModelIndex &index) const
{
    if (!index.isValid())
        return 0;
    const CTreeItem *target = item(index);
    int position = 0;
    int found = -1;
    // A lambda cannot name itself when declared with `auto`, so it is held in a `std::function` to
    // be able to call itself.
    std::function<void(const CTreeItem *, int)> walk = [&](const CTreeItem *node, int depth) {
        for (const CTreeItem *child : node->children()) {
            // Once the row is found deeper down, this ends the loops still open in the levels
            // above.
            if (found >= 0)
                return;
            if (child->itemType == target->itemType && child->itemValue == target->itemValue) {
                found = position;
                return;
            }
            // The child is counted before its own children are visited, which puts a parent ahead
            // of its branch.
            ++position;
            if (depth + 1 < flattenedLevels)
                walk(child, depth + 1);
        }
    };
    walk(rootItem(), 0);
    return found < 0 ? 0 : found;
}
