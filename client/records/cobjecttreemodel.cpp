/*
 * Turns the rows of one record list into tree nodes and keeps them in step with that list. view()
 * empties the tree and picks a builder by server count, filters and the cached flag; record and
 * group nodes then go through insertNode(). The grouped build recurses in buildLevels() and takes
 * its rows from candidateRows(), whose buckets live for one build. A single changed row goes
 * through canPlace() and placeOf(), which find its place or send the handler back to a full
 * rebuild. That path relies on the row number in each node and on what view() noted in placeable,
 * placedUnderRoot and builtServers.
 */
#include "cobjecttreemodel.h"

#include "cobjectlist.h"
#include "crpcserver.h"
#include "ctreeitem.h"
#include "recordshub.h"

#include <QMap>

#include <algorithm>

namespace {

const QString idField = QStringLiteral("id");
const QString parentField = QStringLiteral("parent");
const QString parentSuffix = QStringLiteral("_parent");
const QString cacheField = QStringLiteral("cache");
const QString serverType = QStringLiteral("Servers");
const QString serverDelegate = QStringLiteral("Servers.qml");
const QString delegateSuffix = QStringLiteral(".qml");
const QString zeroKey = QStringLiteral("0");
const int cachedViewSize = 5;

// A value as it compares: numbers (and texts that read as numbers) by their
// value, other texts as they stand. An empty key is an empty text or no value.
QString valueKey(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.userType()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // The texts "7", "007" and "7.0" all give the key "7": the first two read as whole
        // numbers, the last as a real without a fraction. "1.5" stays "1.5", and "abc" or an empty
        // text comes back unchanged.
        const QString text = value.toString();
        bool ok = false;
        const qlonglong whole = text.toLongLong(&ok);
        if (ok)
            return QString::number(whole);
        const double real = text.toDouble(&ok);
        if (ok && real == double(qlonglong(real)))
            return QString::number(qlonglong(real));
        return ok ? QString::number(real, 'g', 17) : text;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double real = value.toDouble();
        if (real == double(qlonglong(real)))
            return QString::number(qlonglong(real));
        // Seventeen digits are enough to keep two different doubles from sharing a key.
        return QString::number(real, 'g', 17);
    }
    case QMetaType::Bool:
        // A flag gets the same key as a stored 1 or 0, so it compares equal however the field
        // holds it.
        return value.toBool() ? QStringLiteral("1") : zeroKey;
    default:
        return value.toString();
    }
}

bool sameValue(const QVariant &left, const QVariant &right)
{
    return valueKey(left) == valueKey(right);
}

// Both sorted: one sorted list.
QVector<int> mergeSorted(const QVector<int> &left, const QVector<int> &right)
{
    QVector<int> merged;
    merged.reserve(left.size() + right.size());
    int i = 0;
    int j = 0;
    while (i < left.size() || j < right.size()) {
        // Takes from the left while it has the smaller entry and from the right on a tie, so an
        // entry present in both would come out twice. {0, 3} and {2} give {0, 2, 3}.
        if (j >= right.size() || (i < left.size() && left.at(i) < right.at(j)))
            merged.append(left.at(i++));
        else
            merged.append(right.at(j++));
    }
    return merged;
}

QString groupKey(const QString &groupName, const QString &value)
{
    // The separator keeps name and value apart: without it "ab" with "c" and "a" with "bc" would
    // be one key.
    return groupName.trimmed() + QChar(0x1f) + value;
}

} // namespace

CObjectTreeModel::CObjectTreeModel(QObject *parent)
    : CObjectTreeModel(parent, nullptr, 0, QString(), QVariantMap(), QList<SGroup>(), false, false, false)
{ }

CObjectTreeModel::CObjectTreeModel(QObject *parent, CObjectList *list, int server, const QString &section,
    const QVariantMap &filter, const QList<SGroup> &groups, bool hideServerOnce, bool cached, bool reversed)
    : CObjectModel(parent, list, server, section, filter)
    , levels(groups)
    , hideServerOnce(hideServerOnce)
    , cached(cached)
    , reversed(reversed)
{
    // A section given without groups still gets one level, its records by id.
    if (levels.isEmpty() && !section.isEmpty()) {
        SGroup records;
        records.name = idField;
        records.type = section;
        levels.append(records);
    }
    // Without a list there is nothing to follow, so neither the connections nor the first build
    // are made.
    if (CObjectList *own = records()) {
        connect(own, &CObject::rowInserted, this, &CObjectTreeModel::onRowInserted);
        connect(own, &CObject::rowChanged, this, &CObjectTreeModel::onRowChanged);
        connect(own, &CObject::rowRemoved, this, &CObjectTreeModel::onRowRemoved);
        view();
    }
}

void CObjectTreeModel::appendGroup(const QString &name, const QString &type, bool hierarhical)
{
    // A name already among the levels keeps its position and takes the new type and nesting; a new
    // name goes to the end, with a level number equal to its index.
    bool found = false;
    for (SGroup &group : levels) {
        if (group.name == name) {
            group.type = type;
            group.hierarchical = hierarhical;
            found = true;
            break;
        }
    }
    if (!found) {
        SGroup group;
        group.level = levels.size();
        group.name = name;
        group.type = type;
        group.hierarchical = hierarhical;
        levels.append(group);
    }
    view();
}

void CObjectTreeModel::view()
{
    // A call that comes in while a build runs is dropped, as a reset would pull the nodes from
    // under the running builder.
    if (isRefrashing())
        return;
    emit updateBegin();
    // The index holds a raw node pointer, so it has to go before the tree is reset.
    current = QModelIndex();
    emit cleared();
    setRefreshing(true);
    resetTree();
    emit cleared();
    CObjectList *list = records();
    // Set again only by the two grouped builds below, so flat, global and cached trees are rebuilt
    // for a pushed record instead of patched.
    placeable = false;
    builtServers.clear();
    if (list && list->recordsCount() > 0) {
        const QList<int> servers = list->servers();
        builtServers = servers;
        // Server nodes are left out only when the model was asked to and the list has fewer than
        // two servers. With no server at all nothing is built.
        if (servers.size() < 2 && hideServerOnce) {
            if (servers.size() == 1) {
                // The order of the cases matters: the cached view comes first because it applies a
                // text filter itself, while a field filter passes it by and leads to the global or
                // flat view.
                if (fieldsFilter().isEmpty() && cached) {
                    buildCached();
                } else if (fieldsFilter().isEmpty() && textFilter().isEmpty()) {
                    buildLevels(rootItem(), 0, QString(), 0, 0);
                    placeable = true;
                    placedUnderRoot = true;
                } else if (isGlobalFilter()) {
                    buildGlobal();
                } else {
                    buildFlat(rootItem(), servers.first());
                }
            }
        } else {
            buildServers();
            placeable = textFilter().isEmpty();
            placedUnderRoot = false;
        }
    }
    // Both caches describe this build only: the buckets hold steps through the list as it was, and
    // groupValues is keyed by node pointers, which later nodes could reuse.
    buckets.clear();
    groupValues.clear();
    setRefreshing(false);
    emit updated();
}

void CObjectTreeModel::buildServers()
{
    CObjectList *list = records();
    for (int id : list->servers()) {
        if (server() != 0 && server() != id)
            continue;
        // A server the hub does not know gets no node, so topOf() later finds none for its records
        // and they stay hidden.
        CRpcServer *record = RecordsHub::serverExist(id) ? RecordsHub::server(id) : nullptr;
        if (!record)
            continue;
        CTreeItem *root = rootItem();
        const int position = root->children().size();
        beginInsertRows(QModelIndex(), position, position);
        auto *node = new CTreeItem(root, this, nullptr, 0, 0);
        node->itemId = id;
        node->itemServer = id;
        node->itemDelegate = serverDelegate;
        node->itemType = serverType;
        node->itemName = record->name();
        node->itemDescription = record->address() + QLatin1Char(':') + QString::number(record->port());
        node->itemValue = id;
        root->appendChild(node);
        // The insert is closed before the children are built, since their own inserts name this
        // node as the parent and must not nest inside this one.
        endInsertRows();
        if (textFilter().isEmpty())
            buildLevels(node, 0, QString(), 0, 1);
        else
            buildFlat(node, id);
    }
}

QVariant CObjectTreeModel::fieldValue(int row, const QString &name) const
{
    CObjectList *list = records();
    if (list->headerIndex(name) >= 0)
        return list->value(row, name);
    // A field without a column of its own is read as it stands; a name the
    // list does not know reads as no value.
    const int position = list->fieldIndex(name);
    if (position < 0)
        return QVariant();
    return list->record(row).values.value(position);
}

QVariant CObjectTreeModel::filterValue(int row, const QString &field) const
{
    CObjectList *list = records();
    // A parent link is read from the stored record even when the list also has a column of that
    // name. Other fields, and links the list does not know, go through fieldValue().
    if (field.contains(parentSuffix)) {
        const int position = list->fieldIndex(field);
        if (position >= 0)
            return list->record(row).values.value(position);
    }
    return fieldValue(row, field);
}

int CObjectTreeModel::walkRow(int step) const
{
    // With five rows, step 0 of a reversed walk is row 4 and step 4 is row 0.
    return reversed ? records()->recordsCount() - 1 - step : step;
}

QVector<int> CObjectTreeModel::candidateRows(const QString &field, const QVariant &value)
{
    const QString wanted = valueKey(value);
    const int count = records()->recordsCount();
    QVector<int> steps;
    // No field together with the value 0 means no filter, so every step passes. This is how the
    // build starts at a plain first level.
    if (field.isEmpty() && wanted == zeroKey) {
        steps.reserve(count);
        for (int step = 0; step < count; ++step)
            steps.append(step);
        return steps;
    }
    // The first lookup on a field sorts all rows into buckets and later ones in the same build
    // just read them; otherwise every node would scan the whole list. Steps are added in ascending
    // order, which keeps each bucket sorted as mergeSorted() needs.
    auto found = buckets.find(field);
    if (found == buckets.end()) {
        RowBuckets rows;
        for (int step = 0; step < count; ++step)
            rows[valueKey(filterValue(walkRow(step), field))].append(step);
        found = buckets.insert(field, rows);
    }
    steps = found.value().value(wanted);
    // A record without a value belongs at the top.
    if (wanted == zeroKey)
        steps = mergeSorted(steps, found.value().value(QString()));
    return steps;
}

CObjectTreeModel::NodeFields CObjectTreeModel::recordFields(
    int row, const QString &name, const QString &type, int level, int depth) const
{
    CObjectList *list = records();
    NodeFields fields;
    fields.value = fieldValue(row, name);
    // The value read as a number, so a text that is no number gives 0. buildRecords(), buildFlat()
    // and buildCached() put the record's own id in its place.
    fields.id = fields.value.toInt();
    fields.server = list->record(row).server;
    fields.row = row;
    fields.type = type;
    fields.name = list->view(row, name);
    fields.description = list->descriptor(row, name);
    fields.flags = list->flags(row, name);
    fields.delegate = type + delegateSuffix;
    fields.level = level;
    fields.depth = depth;
    return fields;
}

void CObjectTreeModel::buildLevels(CTreeItem *node, int position, QString field, const QVariant &value, int depth)
{
    // Running past the last level ends the recursion. Until then field and value choose the rows
    // to take: those whose field holds the value.
    if (position >= levels.size())
        return;
    const SGroup &group = levels.at(position);
    const bool records = group.name == idField;
    if (records && !group.hierarchical) {
        buildRecords(node, field, value, depth);
        return;
    }
    if (records) {
        // At the top no field is given, and the value 0 then picks the records without a parent.
        // Below a group the caller's field stays, so the group's rows are taken.
        if (field.isEmpty())
            field = parentField;
    } else if (group.hierarchical) {
        // Rows without a value in this group still need a place: the next level puts them straight
        // under this node, ahead of the branches. A nested call on the same level skips this, or
        // the same rows would come again under each branch.
        if (!node->group || node->group->level != group.level)
            buildLevels(node, position + 1, group.name, 0, 0);
        if (field.isEmpty())
            field = group.name + parentSuffix;
    }
    CObjectList *list = this->records();
    // The children of a node are the rows whose nestField holds the node's value: "parent" for
    // records, and "x_parent" for a group named "x".
    const QString nestField = records ? parentField : group.name + parentSuffix;
    for (int step : candidateRows(field, value)) {
        const int row = walkRow(step);
        // The same value can occur on several servers, so below a server node only rows of that
        // server count.
        if (node != rootItem() && list->record(row).server != node->itemServer)
            continue;
        const QVariant own = fieldValue(row, group.name);
        const QString ownKey = valueKey(own);
        // No value, or a link to no record (0), makes no node of a grouping level.
        if (ownKey.isEmpty() || (!records && ownKey == zeroKey))
            continue;
        // Many rows can share a value, but it makes one node per parent, from the first row walked
        // that holds it. The group name in the key keeps a 5 of one level from hiding a 5 of
        // another.
        if (groupValues.value(node).contains(groupKey(group.name, ownKey)))
            continue;
        if (group.hierarchical) {
            // A branch that leads back to a value it holds stops there.
            bool met = false;
            // Take rows with value and parent (5, 0), (7, 5) and (5, 7): 5 stands at the top, 7
            // below it, and the third row would put 5 below 7 again, without end. The climb from 7
            // finds 5 above and the row is skipped.
            for (const CTreeItem *up = node; up && !met; up = up->parentItem())
                met = up->group == &group && valueKey(up->itemValue) == ownKey;
            if (met)
                continue;
        }
        CTreeItem *made = makeNode(node, recordFields(row, group.name, group.type, position, depth));
        // A node first takes the branches nested under it on its own level, then the next level's
        // rows that hold its value.
        if (group.hierarchical)
            buildLevels(made, position, nestField, own, depth + 1);
        buildLevels(made, position + 1, group.name, own, depth + 1);
    }
}

void CObjectTreeModel::buildRecords(CTreeItem *node, const QString &field, const QVariant &value, int depth)
{
    CObjectList *list = records();
    const QString section = list->section();
    for (int step : candidateRows(field, value)) {
        const int row = walkRow(step);
        const SRecord record = list->record(row);
        // A row with id 0 makes no record node here, though buildLevels() may have made a group
        // node from it.
        if (record.id == 0 || (node != rootItem() && record.server != node->itemServer))
            continue;
        NodeFields fields = recordFields(row, idField, section, levels.size() - 1, depth);
        fields.id = record.id;
        makeNode(node, fields);
    }
}

void CObjectTreeModel::buildFlat(CTreeItem *node, int server)
{
    CObjectList *list = records();
    const QString section = list->section();
    const QVariantMap wanted = fieldsFilter();
    const QString text = textFilter();
    const int level = levels.isEmpty() ? 0 : levels.last().level;
    for (int row = 0; row < list->recordsCount(); ++row) {
        const SRecord record = list->record(row);
        if (record.id == 0 || record.server != server)
            continue;
        // Every filtered field has to pass. A filter that is a list passes when one of its values
        // matches, so an empty list lets no row through.
        bool passes = true;
        for (auto it = wanted.begin(); it != wanted.end() && passes; ++it) {
            const QVariant held = fieldValue(row, it.key());
            if (it.value().userType() == QMetaType::QVariantList
                || it.value().userType() == QMetaType::QStringList) {
                const QVariantList choices = it.value().toList();
                passes = std::any_of(choices.cbegin(), choices.cend(),
                    [&held](const QVariant &choice) { return sameValue(choice, held); });
            } else {
                passes = sameValue(it.value(), held);
            }
        }
        // The text is looked for in the view of the id field alone, and an empty text matches
        // every row.
        if (!passes || !list->view(row, idField).contains(text, Qt::CaseInsensitive))
            continue;
        NodeFields fields = recordFields(row, idField, section, level, 0);
        fields.id = record.id;
        fields.server = server;
        makeNode(node, fields);
    }
}

void CObjectTreeModel::buildGlobal()
{
    CObjectList *list = records();
    const QString text = textFilter().toLower();
    // An empty text would match any column and bring in the whole list, and levels.last() needs at
    // least one level.
    if (text.isEmpty() || levels.isEmpty())
        return;
    const SGroup last = levels.last();
    const QMap<int, SHeader> headers = list->headers();
    for (int row = 0; row < list->recordsCount(); ++row) {
        if (list->record(row).id == 0)
            continue;
        bool matches = false;
        for (auto it = headers.cbegin(); it != headers.cend() && !matches; ++it)
            matches = list->view(row, it.value().name).toLower().contains(text);
        if (!matches)
            continue;
        NodeFields fields = recordFields(row, last.name, last.type, last.level, 0);
        // The texts come from the last level's field, while value and id are replaced to name the
        // record itself.
        fields.value = fieldValue(row, idField);
        fields.id = fields.value.toInt();
        makeNode(rootItem(), fields);
    }
}

bool CObjectTreeModel::isExcludedBy(int id, int excluded) const
{
    CObjectList *list = records();
    QSet<int> met;
    int ancestor = id;
    // Climbs one parent link at a time: with 9 under 6 and 6 under 4, an excluded 4 is met as the
    // parent of 6, so 9 is excluded. A missing row or a parent of 0 ends the climb, and met ends
    // it when the links form a loop. The starting id is not compared with the excluded one, so the
    // caller checks that.
    while (!met.contains(ancestor)) {
        met.insert(ancestor);
        int found = -1;
        for (int row = 0; row < list->recordsCount() && found < 0; ++row) {
            if (fieldValue(row, idField).toInt() == ancestor)
                found = row;
        }
        if (found < 0)
            return false;
        const int parent = fieldValue(found, parentField).toInt();
        if (parent == 0)
            return false;
        if (parent == excluded)
            return true;
        ancestor = parent;
    }
    return false;
}

void CObjectTreeModel::buildCached()
{
    CObjectList *list = records();
    // A parentFilter on a closing record level names a record that is left out together with
    // everything below it; 0 leaves out nothing.
    const int excluded
        = !levels.isEmpty() && levels.last().name == idField && levels.last().parentFilter >= 1
        ? levels.last().parentFilter
        : 0;
    const int cachePosition = list->fieldIndex(cacheField);
    // Without a cache field there is nothing to rank by, and the view stays empty.
    if (cachePosition < 0)
        return;
    QMap<int, int> byCache;
    QVector<int> others;
    for (int row = 0; row < list->recordsCount(); ++row) {
        const int cache = list->record(row).values.value(cachePosition).toInt();
        if (cache >= 1)
            byCache.insert(cache, row);
        else
            others.append(row);
    }
    QVector<int> order;
    // The map ascends by cache value, so it is walked from its end: value 3 at row 8 and value 7
    // at row 2 give the order 2, 8, ahead of the rows in others.
    for (auto it = byCache.cend(); it != byCache.cbegin();)
        order.append((--it).value());
    const int cachedCount = order.size();
    order += others;
    const QString section = list->section();
    const QString text = textFilter().toLower();
    const int level = levels.isEmpty() ? 0 : levels.last().level;
    int made = 0;
    for (int i = 0; i < order.size(); ++i) {
        const int row = order.at(i);
        const SRecord record = list->record(row);
        if (excluded && (record.id == excluded || isExcludedBy(record.id, excluded)))
            continue;
        if (!text.isEmpty() && !list->view(row, idField).toLower().contains(text))
            continue;
        NodeFields fields = recordFields(row, idField, section, level, 0);
        fields.id = record.id;
        makeNode(rootItem(), fields);
        ++made;
        if (i >= cachedCount && made >= cachedViewSize)
            break;
    }
}

CTreeItem *CObjectTreeModel::makeNode(CTreeItem *parentItem, const NodeFields &fields)
{
    CTreeItem *node = insertNode(parentItem, parentItem->children().size(), fields);
    // Noted before the caller goes deeper or on to the next row, so buildLevels() can skip later
    // rows with this value under the same parent.
    if (node->group)
        groupValues[parentItem].insert(groupKey(node->group->name, valueKey(node->itemValue)));
    return node;
}

CTreeItem *CObjectTreeModel::insertNode(CTreeItem *parentItem, int position, const NodeFields &fields)
{
    CTreeItem *root = rootItem();
    const QModelIndex parentIndex
        = parentItem == root ? QModelIndex() : createIndex(parentItem->position(), 0, parentItem);
    // The insert is announced before the child list grows and closed right after, as Qt asks, and
    // the root is known to the views as the invalid index.
    beginInsertRows(parentIndex, position, position);
    auto *node = new CTreeItem(parentItem, this, records(), fields.level, fields.depth);
    node->itemValue = fields.value;
    node->itemId = fields.id;
    node->itemServer = fields.server;
    node->row = fields.row;
    node->itemType = fields.type;
    node->itemName = fields.name;
    node->itemDescription = fields.description;
    node->itemFlags = fields.flags;
    node->itemDelegate = fields.delegate;
    // The node points into levels instead of holding a copy, and buildLevels() and placeOf()
    // compare that address. The pointer holds only while the list keeps its elements in place.
    if (fields.level >= 0 && fields.level < levels.size())
        node->group = &levels.at(fields.level);
    parentItem->insertChild(position, node);
    endInsertRows();
    recordParent(parentItem == root ? -1 : parentItem->parentKey(parentItem->position()), parentIndex);
    // A rebuild clears the current index; this finds the record again when its node is made. The
    // type is compared too, since ids of different types can coincide.
    if (node->itemId == currentId && node->itemType == currentType) {
        current = createIndex(position, 0, node);
        emit viewedCurrentItem(current);
    }
    return node;
}

int CObjectTreeModel::rowInTree(const QModelIndex &index) const
{
    if (!index.isValid())
        return 0;
    const CTreeItem *wanted = item(index);
    const QString wantedValue = valueKey(wanted->itemValue);
    // Nodes are compared by type and value, not by identity, so the first one that shows the same
    // value answers, even from another branch.
    auto matches = [&](const CTreeItem *node) {
        return node->itemType == wanted->itemType && valueKey(node->itemValue) == wantedValue;
    };
    int position = 0;
    // Counts as if the first three levels were fully expanded, each parent before its children: A
    // with children B and C, followed by D, take rows 0 to 3. Deeper nodes are neither compared
    // nor counted, and 0 stands both for the first node and for no match.
    for (const CTreeItem *first : rootItem()->children()) {
        if (matches(first))
            return position;
        ++position;
        for (const CTreeItem *second : first->children()) {
            if (matches(second))
                return position;
            ++position;
            for (const CTreeItem *third : second->children()) {
                if (matches(third))
                    return position;
                ++position;
            }
        }
    }
    return 0;
}

void CObjectTreeModel::parentCollapsed(const QModelIndex &index)
{
    // An invalid index stands for the root, which has no row of its own, hence the -1 in its key.
    const CTreeItem *node = index.isValid() ? item(index) : rootItem();
    addCollapsedKey(node->parentKey(index.isValid() ? index.row() : -1));
}

void CObjectTreeModel::parentExpanded(const QModelIndex &index)
{
    const CTreeItem *node = index.isValid() ? item(index) : rootItem();
    removeCollapsedKey(node->parentKey(index.isValid() ? index.row() : -1));
}

// Records are applied in place in the trees of one record level, or of one
// plain grouping level above it, built under the root or under server nodes
// and walked in list order; any other shape is rebuilt.
bool CObjectTreeModel::canPlace() const
{
    CObjectList *list = records();
    // A new or vanished server changes which server nodes exist, and cached or reversed trees do
    // not stand in the list order that rowPosition() needs.
    if (!placeable || isRefrashing() || !list || cached || reversed || list->servers() != builtServers)
        return false;
    if (levels.size() == 1)
        return levels.first().name == idField && !levels.first().hierarchical;
    if (levels.size() != 2)
        return false;
    const SGroup &group = levels.first();
    const SGroup &leaf = levels.last();
    // For a "_parent" field the build reads rows through filterValue() but placeOf() uses
    // fieldValue(). The two can differ, so such a group is left to a rebuild.
    return group.name != idField && !group.hierarchical && !group.name.contains(parentSuffix)
        && leaf.name == idField && !leaf.hierarchical;
}

CTreeItem *CObjectTreeModel::topOf(int server) const
{
    CTreeItem *root = rootItem();
    if (placedUnderRoot)
        return root;
    for (CTreeItem *node : root->children()) {
        if (node->itemId == server)
            return node;
    }
    return nullptr;
}

QVector<CTreeItem *> CObjectTreeModel::recordParents() const
{
    CTreeItem *root = rootItem();
    const QVector<CTreeItem *> tops = placedUnderRoot ? QVector<CTreeItem *> { root } : root->children();
    // With one level the records stand right under the root or the server nodes; with two they
    // stand one step lower, under the group nodes.
    if (levels.size() == 1)
        return tops;
    QVector<CTreeItem *> groups;
    for (CTreeItem *top : tops)
        groups += top->children();
    return groups;
}

CObjectTreeModel::Place CObjectTreeModel::placeOf(int row, CTreeItem **parent) const
{
    CObjectList *list = records();
    const SRecord record = list->record(row);
    CTreeItem *top = topOf(record.server);
    if (!top)
        return Place::Hidden;
    if (levels.size() == 1) {
        if (record.id == 0)
            return Place::Hidden;
        *parent = top;
        return Place::Parent;
    }
    const SGroup &group = levels.first();
    // Uses the same key as the build, so a value of 0 or none keeps the record out of the tree
    // here as well.
    const QString key = valueKey(fieldValue(row, group.name));
    if (key.isEmpty() || key == zeroKey)
        return Place::Hidden;
    // A record without id may still make a group node.
    if (record.id == 0)
        return Place::Regroup;
    for (CTreeItem *node : top->children()) {
        if (node->group == &group && valueKey(node->itemValue) == key) {
            // A row ahead of the group's first one would make the group anew.
            if (row < node->row)
                return Place::Regroup;
            if (record.server != node->itemServer)
                return Place::Hidden;
            *parent = node;
            return Place::Parent;
        }
    }
    // No group node holds this value yet, and new groups are made only by a rebuild.
    return Place::Regroup;
}

namespace {

// The first child at or after the row: the children of a record level
// stand in list order.
int rowPosition(const CTreeItem *parent, int row)
{
    const QVector<CTreeItem *> &children = parent->children();
    // With children at rows 2, 5 and 9, row 5 gives position 1, row 6 gives 2 and row 12 gives 3,
    // the end. The binary search needs the children ascending by row.
    return int(std::lower_bound(children.cbegin(), children.cend(), row,
                   [](const CTreeItem *node, int wanted) { return node->row < wanted; })
        - children.cbegin());
}

} // namespace

CTreeItem *CObjectTreeModel::recordNodeAt(int row) const
{
    for (CTreeItem *parent : recordParents()) {
        const int at = rowPosition(parent, row);
        // For a row without a node rowPosition() gives the next later one, so the row itself has
        // to be compared.
        if (at < parent->children().size() && parent->children().at(at)->row == row)
            return parent->children().at(at);
    }
    return nullptr;
}

bool CObjectTreeModel::isGroupRow(int row) const
{
    if (levels.size() == 1)
        return false;
    for (const CTreeItem *group : recordParents()) {
        if (group->row == row)
            return true;
    }
    return false;
}

CObjectTreeModel::NodeFields CObjectTreeModel::recordNodeFields(int row, const CTreeItem *parent) const
{
    // The depth must equal what a rebuild would give: 0 right under the root, 1 under a server
    // node, which has no group, and otherwise one more than the group node, so 2 for a group below
    // a server.
    int depth = 0;
    if (parent != rootItem())
        depth = parent->group ? parent->depth + 1 : 1;
    NodeFields fields = recordFields(row, idField, records()->section(), levels.size() - 1, depth);
    fields.id = records()->record(row).id;
    return fields;
}

// The group nodes made from the row take its texts again.
void CObjectTreeModel::refreshGroupNodes(int row)
{
    if (levels.size() == 1)
        return;
    const SGroup &group = levels.first();
    for (CTreeItem *node : recordParents()) {
        if (node->row != row)
            continue;
        const NodeFields fields = recordFields(row, group.name, group.type, 0, node->depth);
        node->itemValue = fields.value;
        node->itemId = fields.id;
        node->itemName = fields.name;
        node->itemDescription = fields.description;
        node->itemFlags = fields.flags;
        const QModelIndex index = createIndex(node->position(), 0, node);
        emit dataChanged(index, index.sibling(index.row(), qMax(0, columnCount() - 1)));
    }
}

void CObjectTreeModel::shiftRows(int removed)
{
    QVector<CTreeItem *> stack = rootItem()->children();
    while (!stack.isEmpty()) {
        CTreeItem *node = stack.takeLast();
        // Once row 4 is gone, the node of row 5 must say 4, or later lookups by row would reach
        // the wrong record.
        if (node->row > removed)
            --node->row;
        stack += node->children();
    }
}

void CObjectTreeModel::restoreCurrent()
{
    if (!current.isValid())
        return;
    // The pointer still holds because removeRecordNode() refuses the current node; only its
    // position among its siblings may have moved.
    auto *node = static_cast<CTreeItem *>(current.internalPointer());
    current = createIndex(node->position(), 0, node);
}

// False when the node may not go on its own: it is the current one or the
// last child of its parent.
bool CObjectTreeModel::removeRecordNode(CTreeItem *node)
{
    CTreeItem *parent = node->parentItem();
    if (parent->children().size() < 2 || (current.isValid() && current.internalPointer() == node))
        return false;
    // The position is read before takeChild() removes the node from the children it is counted
    // among.
    const int position = node->position();
    const QModelIndex parentIndex = parent == rootItem() ? QModelIndex() : createIndex(parent->position(), 0, parent);
    beginRemoveRows(parentIndex, position, position);
    parent->takeChild(node);
    delete node;
    endRemoveRows();
    return true;
}

void CObjectTreeModel::rebuildInSync()
{
    // A record that arrives while a rebuild runs leaves the tree to the list's next update.
    if (isRefrashing())
        return;
    view();
    markInSync();
}

void CObjectTreeModel::onRowInserted(int row)
{
    if (!canPlace())
        return rebuildInSync();
    CTreeItem *parent = nullptr;
    switch (placeOf(row, &parent)) {
    case Place::Regroup:
        return rebuildInSync();
    case Place::Hidden:
        break;
    case Place::Parent:
        insertNode(parent, rowPosition(parent, row), recordNodeFields(row, parent));
        // Siblings behind the new node have moved down by one, and the current node may be among
        // them.
        restoreCurrent();
        break;
    }
    markInSync();
}

void CObjectTreeModel::onRowChanged(int row)
{
    if (!canPlace())
        return rebuildInSync();
    CTreeItem *held = recordNodeAt(row);
    CTreeItem *parent = nullptr;
    const Place place = placeOf(row, &parent);
    if (place == Place::Regroup)
        return rebuildInSync();
    if (isGroupRow(row)) {
        // The group stays where it is only while the row keeps its value.
        if (!held || place != Place::Parent || parent != held->parentItem())
            return rebuildInSync();
        // This row stands behind both a group node and a record node, so the group's texts are
        // renewed here and the record's below.
        refreshGroupNodes(row);
    }
    if (held && place == Place::Parent && parent == held->parentItem()) {
        const NodeFields fields = recordNodeFields(row, parent);
        const bool wasCurrent = held->itemId == currentId && held->itemType == currentType;
        // An id that changes to or from the current one has to move the current index, and that
        // happens as insertNode() makes the nodes, so the tree is built again.
        if (fields.id != held->itemId && (wasCurrent || (fields.id == currentId && fields.type == currentType)))
            return rebuildInSync();
        held->itemValue = fields.value;
        held->itemId = fields.id;
        held->itemName = fields.name;
        held->itemDescription = fields.description;
        held->itemFlags = fields.flags;
        const QModelIndex index = createIndex(held->position(), 0, held);
        emit dataChanged(index, index.sibling(index.row(), qMax(0, columnCount() - 1)));
        markInSync();
        return;
    }
    // From here the record changes its parent, appears or disappears: an old node goes first, then
    // a new one is made where the row belongs. A hidden record gets none.
    if (held && !removeRecordNode(held))
        return rebuildInSync();
    if (place == Place::Parent)
        insertNode(parent, rowPosition(parent, row), recordNodeFields(row, parent));
    restoreCurrent();
    markInSync();
}

void CObjectTreeModel::onRowRemoved(int row)
{
    // A group node made from this row would be left pointing at a row that is gone, so its group
    // is made anew from another row or dropped.
    if (!canPlace() || isGroupRow(row))
        return rebuildInSync();
    // Nodes still carry the row numbers from before the removal, so the old row finds its node.
    // Shifting first would give the next row's node this same number.
    if (CTreeItem *held = recordNodeAt(row)) {
        if (!removeRecordNode(held))
            return rebuildInSync();
    }
    shiftRows(row);
    restoreCurrent();
    markInSync();
}
