#include "cobjecttreemodel.h"

#include "cobjectlist.h"
#include "crpcserver.h"
#include "ctreeitem.h"
#include "recordshub.h"

#include <QMap>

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
        return QString::number(real, 'g', 17);
    }
    case QMetaType::Bool:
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
        if (j >= right.size() || (i < left.size() && left.at(i) < right.at(j)))
            merged.append(left.at(i++));
        else
            merged.append(right.at(j++));
    }
    return merged;
}

QString groupKey(const QString &groupName, const QString &value)
{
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
    if (levels.isEmpty() && !section.isEmpty()) {
        SGroup records;
        records.name = idField;
        records.type = section;
        levels.append(records);
    }
    if (records())
        view();
}

void CObjectTreeModel::appendGroup(const QString &name, const QString &type, bool hierarhical)
{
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
    if (isRefrashing())
        return;
    emit updateBegin();
    current = QModelIndex();
    emit cleared();
    setRefreshing(true);
    resetTree();
    emit cleared();
    CObjectList *list = records();
    if (list && list->recordsCount() > 0) {
        const QList<int> servers = list->servers();
        if (servers.size() < 2 && hideServerOnce) {
            if (servers.size() == 1) {
                if (fieldsFilter().isEmpty() && cached)
                    buildCached();
                else if (fieldsFilter().isEmpty() && textFilter().isEmpty())
                    buildLevels(rootItem(), 0, QString(), 0, 0);
                else if (isGlobalFilter())
                    buildGlobal();
                else
                    buildFlat(rootItem(), servers.first());
            }
        } else {
            buildServers();
        }
    }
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
    if (field.contains(parentSuffix)) {
        const int position = list->fieldIndex(field);
        if (position >= 0)
            return list->record(row).values.value(position);
    }
    return fieldValue(row, field);
}

int CObjectTreeModel::walkRow(int step) const
{
    return reversed ? records()->recordsCount() - 1 - step : step;
}

QVector<int> CObjectTreeModel::candidateRows(const QString &field, const QVariant &value)
{
    const QString wanted = valueKey(value);
    const int count = records()->recordsCount();
    QVector<int> steps;
    if (field.isEmpty() && wanted == zeroKey) {
        steps.reserve(count);
        for (int step = 0; step < count; ++step)
            steps.append(step);
        return steps;
    }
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
    if (position >= levels.size())
        return;
    const SGroup &group = levels.at(position);
    const bool records = group.name == idField;
    if (records && !group.hierarchical) {
        buildRecords(node, field, value, depth);
        return;
    }
    if (records) {
        if (field.isEmpty())
            field = parentField;
    } else if (group.hierarchical) {
        if (!node->group || node->group->level != group.level)
            buildLevels(node, position + 1, group.name, 0, 0);
        if (field.isEmpty())
            field = group.name + parentSuffix;
    }
    CObjectList *list = this->records();
    const QString nestField = records ? parentField : group.name + parentSuffix;
    for (int step : candidateRows(field, value)) {
        const int row = walkRow(step);
        if (node != rootItem() && list->record(row).server != node->itemServer)
            continue;
        const QVariant own = fieldValue(row, group.name);
        const QString ownKey = valueKey(own);
        // No value, or a link to no record (0), makes no node of a grouping level.
        if (ownKey.isEmpty() || (!records && ownKey == zeroKey))
            continue;
        if (groupValues.value(node).contains(groupKey(group.name, ownKey)))
            continue;
        if (group.hierarchical) {
            // A branch that leads back to a value it holds stops there.
            bool met = false;
            for (const CTreeItem *up = node; up && !met; up = up->parentItem())
                met = up->group == &group && valueKey(up->itemValue) == ownKey;
            if (met)
                continue;
        }
        CTreeItem *made = makeNode(node, recordFields(row, group.name, group.type, position, depth));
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
    const int excluded
        = !levels.isEmpty() && levels.last().name == idField && levels.last().parentFilter >= 1
        ? levels.last().parentFilter
        : 0;
    const int cachePosition = list->fieldIndex(cacheField);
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
    CTreeItem *root = rootItem();
    const int position = parentItem->children().size();
    const QModelIndex parentIndex
        = parentItem == root ? QModelIndex() : createIndex(parentItem->position(), 0, parentItem);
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
    if (fields.level >= 0 && fields.level < levels.size())
        node->group = &levels.at(fields.level);
    parentItem->appendChild(node);
    endInsertRows();
    if (node->group)
        groupValues[parentItem].insert(groupKey(node->group->name, valueKey(node->itemValue)));
    recordParent(parentItem == root ? -1 : parentItem->parentKey(parentItem->position()), parentIndex);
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
    auto matches = [&](const CTreeItem *node) {
        return node->itemType == wanted->itemType && valueKey(node->itemValue) == wantedValue;
    };
    int position = 0;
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
    const CTreeItem *node = index.isValid() ? item(index) : rootItem();
    addCollapsedKey(node->parentKey(index.isValid() ? index.row() : -1));
}

void CObjectTreeModel::parentExpanded(const QModelIndex &index)
{
    const CTreeItem *node = index.isValid() ? item(index) : rootItem();
    removeCollapsedKey(node->parentKey(index.isValid() ? index.row() : -1));
}
