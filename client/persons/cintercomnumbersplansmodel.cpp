/*
 * Keeps one device's numbering plan in memory, as a map from call number to the persons who answer
 * it, and shows it as a two-level tree. The map is the master copy and the tree rows are built
 * from it. Operations on numbers change the map and then rebuild the rows through `update`;
 * operations on single persons change the list and the rows together, so the view keeps its place.
 * Requests go out through `call` and come back to static reply functions, which find the model
 * again and hand it the data. The constructor already asks for the plan, and edits reach the
 * server only through `save`.
 */
#include "cintercomnumbersplansmodel.h"

#include "cconverter.h"
#include "cintercomnumber.h"
#include "cobjectlist.h"
#include "ctreeitem.h"
#include "personslog.h"
#include "recordreply.h"
#include "recordshub.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <limits>

namespace {

const QString planSection = QStringLiteral("IntercomNumbersPlans");
const QString idKey = QStringLiteral(":id");
const QString planKey = QStringLiteral(":plan");
// `data` answers both roles with the same value, but `roleNames` publishes only 257, under the
// name "id".
constexpr int valueRole = 257;
constexpr int valueRoleAlias = 258;

// A whole JSON number that fits; 0 for anything else (a fraction, a text, nothing).
int wholeNumber(const QJsonValue &value)
{
    // Qt calls a JSON number of either kind a double, so this turns away texts, booleans, nulls
    // and absent keys: 7 passes, "7" gives 0.
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. 7.0 gives 7, while 7.5 and 3000000000 give 0.
    if (std::floor(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

// The numbers a plan holds: a read plan keeps only these.
constexpr qint64 firstPlanNumber = 1;
// The map's keys are ints, so a plan can go no higher than the largest one.
constexpr qint64 lastPlanNumber = std::numeric_limits<int>::max();

} // namespace

// The bounds are 64-bit so that a caller can pass a sum past the largest int and have it refused
// instead of overflowing. `to` may be one below `from`, which means an empty range and is accepted
// when `from` itself lies in the plan.
bool CIntercomNumbersPlansModel::refusedOutsidePlan(qint64 from, qint64 to)
{
    if (from >= firstPlanNumber && from <= lastPlanNumber && to <= lastPlanNumber)
        return false;
    RecordsHub::showError(planServer, outsidePlanText());
    return true;
}

QString CIntercomNumbersPlansModel::outsidePlanText()
{
    return tr("The numbers of a plan are %1 to %2").arg(firstPlanNumber).arg(lastPlanNumber);
}

// The root item has to exist before the request is made, since applying a reply rebuilds the rows
// beneath it.
CIntercomNumbersPlansModel::CIntercomNumbersPlansModel(int server, int device, QObject *parent)
    : QAbstractItemModel(parent)
    , planServer(server)
    , planDevice(device)
    , root(new CTreeItem(nullptr, this, nullptr, 0, 0))
{
    updateData();
}

// The entries are plain objects without a QObject parent, so the map has to free them itself.
CIntercomNumbersPlansModel::~CIntercomNumbersPlansModel()
{
    clearMap();
}

void CIntercomNumbersPlansModel::setFilter(const QString &text)
{
    filterText = text;
}

// An invalid parent stands for the hidden root. Each index carries its tree item as internal
// pointer, and the other methods rely on that when they cast it back.
QModelIndex CIntercomNumbersPlansModel::index(int row, int column, const QModelIndex &parent) const
{
    CTreeItem *parentItem = parent.isValid() ? static_cast<CTreeItem *>(parent.internalPointer()) : root;
    if (column != 0 || row < 0 || row >= parentItem->children().size())
        return QModelIndex();
    return createIndex(row, column, parentItem->children().at(row));
}

// Number rows hang directly under the root, which has no index of its own, so their parent is the
// invalid index; only a person's row gets a valid one.
QModelIndex CIntercomNumbersPlansModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    CTreeItem *parentItem = static_cast<CTreeItem *>(index.internalPointer())->parentItem();
    if (!parentItem || parentItem == root)
        return QModelIndex();
    return createIndex(parentItem->position(), 0, parentItem);
}

// Rows are counted in the tree, not in the map. A change to the map alone therefore stays
// invisible until `update` runs or the rows are inserted or removed to match.
int CIntercomNumbersPlansModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const CTreeItem *parentItem = parent.isValid() ? static_cast<CTreeItem *>(parent.internalPointer()) : root;
    return parentItem->children().size();
}

int CIntercomNumbersPlansModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant CIntercomNumbersPlansModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != valueRole && role != valueRoleAlias))
        return QVariant();
    return static_cast<CTreeItem *>(index.internalPointer())->itemValue;
}

QVariant CIntercomNumbersPlansModel::headerData(int, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("id");
    return QVariant();
}

Qt::ItemFlags CIntercomNumbersPlansModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractItemModel::flags(index);
}

QHash<int, QByteArray> CIntercomNumbersPlansModel::roleNames() const
{
    return { { valueRole, "id" } };
}

QString CIntercomNumbersPlansModel::recordName(int row, int column, const QModelIndex &parent) const
{
    const CTreeItem *found = item(row, column, parent);
    return found ? found->itemName : QString();
}

// Falls back to the root, never null, for an invalid index, an index of another model or a row
// past the end. Callers that need a real row have to compare the result with `root`, as
// `abonentItem` does.
CTreeItem *CIntercomNumbersPlansModel::item(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return root;
    CTreeItem *found = static_cast<CTreeItem *>(index.internalPointer());
    const CTreeItem *parentItem = found->parentItem();
    if (!parentItem || index.row() >= parentItem->children().size())
        return root;
    return found;
}

// Unlike the overload taking an index, this one returns null when there is no such row.
CTreeItem *CIntercomNumbersPlansModel::item(int row, int column, const QModelIndex &parent) const
{
    const QModelIndex at = index(row, column, parent);
    return at.isValid() ? static_cast<CTreeItem *>(at.internalPointer()) : nullptr;
}

QString CIntercomNumbersPlansModel::itemDelegate(const QModelIndex &index) const
{
    const QString delegate = item(index)->itemDelegate;
    return delegate.isEmpty() ? QStringLiteral("Universal.qml") : delegate;
}

// The new number follows the highest one and gaps are not filled: a plan of 1, 2 and 9 gets 10,
// and an empty plan gets 1. The sum is made in 64 bits, so a plan ending at the largest int is
// refused.
void CIntercomNumbersPlansModel::appendNumber()
{
    const qint64 next = numbers.isEmpty() ? firstPlanNumber : qint64(numbers.lastKey()) + 1;
    if (refusedOutsidePlan(next, next))
        return;
    addNumbers(1, int(next));
    update();
}

void CIntercomNumbersPlansModel::saveNumber(int oldNumber, int newNumber)
{
    // A number outside the plan would vanish with its abonents on the next read.
    if (numbers.contains(oldNumber) && refusedOutsidePlan(newNumber, newNumber)) {
        // The map is unchanged here; the rebuild makes the rows show the stored number again.
        update();
        return;
    }
    // Renaming to a number already in the plan changes nothing, so the persons of neither number
    // are lost. Otherwise the same entry moves to the new key and takes its persons along.
    if (numbers.contains(oldNumber) && !numbers.contains(newNumber)) {
        CIntercomNumber *moved = numbers.take(oldNumber);
        // The number is kept both as the key and inside the entry, and the two must agree: rows
        // and the saved text use the entry, lookups use the key.
        moved->number = newNumber;
        numbers.insert(newNumber, moved);
    }
    update();
}

void CIntercomNumbersPlansModel::removeNumber(int number)
{
    // `take` gives null for a number that is not in the plan, and deleting null does nothing.
    delete numbers.take(number);
    update();
}

// Removes the persons but keeps the number itself in the plan.
void CIntercomNumbersPlansModel::clearNumber(int number)
{
    if (CIntercomNumber *found = record(number))
        found->abonents.clear();
    update();
}

// The label reaches `tr` as a variable, which the translation tools cannot read, so callers mark
// their texts with QT_TR_NOOP.
QString CIntercomNumbersPlansModel::reportLine(const char *label, int value)
{
    return QStringLiteral("<p>") + tr(label) + QStringLiteral(": <b>") + QString::number(value)
        + QStringLiteral("</b><p>");
}

// A number already present keeps its entry and its persons. Callers check the range first, so
// `from + i` cannot overflow; they also have to call `update` afterwards.
void CIntercomNumbersPlansModel::addNumbers(int count, int from)
{
    for (int i = 0; i < count; ++i)
        if (!numbers.contains(from + i))
            numbers.insert(from + i, new CIntercomNumber(from + i));
}

QString CIntercomNumbersPlansModel::appendNumbers(int count)
{
    const qint64 next = numbers.isEmpty() ? firstPlanNumber : qint64(numbers.lastKey()) + 1;
    // A negative count is treated as zero when the last number is worked out. With 9 as the
    // highest number and a count of 3, the range checked is 10 to 12.
    if (refusedOutsidePlan(next, next + qMax(count, 0) - 1))
        return QStringLiteral("<p>") + outsidePlanText() + QStringLiteral("<p>");
    const int first = int(next);
    addNumbers(count, first);
    update();
    return reportLine(QT_TR_NOOP("Append numbers"), count) + reportLine(QT_TR_NOOP("First number"), first)
        + reportLine(QT_TR_NOOP("Last number"), first + qMax(count, 0) - 1);
}

// Replaces the whole plan, persons included, by `count` empty numbers starting at `from`: 3 from
// 100 gives 100, 101 and 102.
QString CIntercomNumbersPlansModel::fillNumbers(int count, int from)
{
    // Refused before anything is removed.
    if (refusedOutsidePlan(from, qint64(from) + qMax(count, 0) - 1))
        return QStringLiteral("<p>") + outsidePlanText() + QStringLiteral("<p>");
    // The size is taken before the map is emptied, because the report needs it.
    const int removed = numbers.size();
    clearMap();
    addNumbers(count, from);
    update();
    return reportLine(QT_TR_NOOP("Remove numbers"), removed) + reportLine(QT_TR_NOOP("Append numbers"), count)
        + reportLine(QT_TR_NOOP("First number"), from)
        + reportLine(QT_TR_NOOP("Last number"), from + qMax(count, 0) - 1);
}

QString CIntercomNumbersPlansModel::clearNumbers()
{
    const int removed = numbers.size();
    clearMap();
    update();
    return reportLine(QT_TR_NOOP("Remove numbers"), removed);
}

void CIntercomNumbersPlansModel::setHovered(const QModelIndex &index)
{
    if (index == hovered)
        return;
    // Only a person's row has a valid parent, so this turns it into its number's row and leaves a
    // number's row as it is.
    const QModelIndex target = index.parent().isValid() ? index.parent() : index;
    const QModelIndex previous = hovered;
    // The new row is stored before either signal goes out, so a view that calls `isHovered` while
    // handling the first one already gets the new answer. Both the old and the new row are
    // announced, since both change their look.
    hovered = target;
    if (previous.isValid())
        emit dataChanged(previous, previous);
    if (target.isValid())
        emit dataChanged(target, target);
}

void CIntercomNumbersPlansModel::resetHovered()
{
    const QModelIndex previous = hovered;
    hovered = QPersistentModelIndex();
    if (previous.isValid())
        emit dataChanged(previous, previous);
}

bool CIntercomNumbersPlansModel::isHovered(const QModelIndex &index) const
{
    return index == hovered;
}

void CIntercomNumbersPlansModel::appendAbonent(int value)
{
    appendAbonents({ value });
}

// The target is the row last given to `setHovered`; with none, the call does nothing. The mark is
// used up by the call, so a second call needs a new `setHovered`.
void CIntercomNumbersPlansModel::appendAbonents(const QVariantList &values)
{
    // Copied first, because `resetHovered` clears the stored index.
    const QModelIndex target = hovered;
    resetHovered();
    if (!target.isValid())
        return;
    CTreeItem *numberRow = static_cast<CTreeItem *>(target.internalPointer());
    CIntercomNumber *found = record(numberRow->itemValue.toInt());
    if (!found)
        return;
    for (const QVariant &value : values) {
        const int person = value.toInt();
        // Checked against the growing list, so a person repeated within `values` is added once
        // too. With 12 and 7 in the number, adding 7, 30 and 30 appends only 30, at row 2.
        if (found->abonents.contains(person))
            continue;
        const int at = found->abonents.size();
        // The list and the child rows must stay equal in length and order, because removing and
        // moving use the row's position as the place in the list.
        beginInsertRows(target, at, at);
        found->abonents.append(person);
        numberRow->appendChild(makeRow(numberRow, person, numberRow->children().size(), true));
        endInsertRows();
    }
}

// Tells the levels apart by the parent: a number's row sits directly under the root, a person's
// row one level deeper.
CTreeItem *CIntercomNumbersPlansModel::abonentItem(const QModelIndex &index) const
{
    CTreeItem *found = item(index);
    if (found == root || !found->parentItem() || found->parentItem() == root)
        return nullptr;
    return found;
}

// Each operation acts on the entry at the row's position: a person kept twice
// in one number keeps both rows and both entries until each is removed.
void CIntercomNumbersPlansModel::removeAbonent(const QModelIndex &index)
{
    CTreeItem *abonent = abonentItem(index);
    if (!abonent)
        return;
    CTreeItem *numberRow = abonent->parentItem();
    // The position is read while the item is still among its siblings; both the list entry and the
    // announced row are taken from it.
    const int row = abonent->position();
    if (CIntercomNumber *found = record(numberRow->itemValue.toInt()))
        if (row < found->abonents.size())
            found->abonents.removeAt(row);
    beginRemoveRows(index.parent(), row, row);
    numberRow->takeChild(abonent);
    delete abonent;
    endRemoveRows();
}

// Moving up is the same exchange as moving the row above down, so the pair begins one place
// higher. For row 2 the upper place is 1; for row 0 it is -1, which `swapWithNext` refuses.
void CIntercomNumbersPlansModel::moveUp(const QModelIndex &index)
{
    if (CTreeItem *abonent = abonentItem(index))
        swapWithNext(index.parent(), abonent->parentItem(), abonent->position() - 1);
}

void CIntercomNumbersPlansModel::moveDown(const QModelIndex &index)
{
    if (CTreeItem *abonent = abonentItem(index))
        swapWithNext(index.parent(), abonent->parentItem(), abonent->position());
}

// The rows exchange their persons and the lower one is announced moved up;
// the list exchanges the entries at the two places.
void CIntercomNumbersPlansModel::swapWithNext(const QModelIndex &parentIndex, CTreeItem *numberRow, int upper)
{
    // Both places must exist in the tree and in the list before anything changes, so the first row
    // cannot go up, nor the last one down.
    CIntercomNumber *found = record(numberRow->itemValue.toInt());
    if (upper < 0 || upper + 1 >= numberRow->children().size() || !found || upper + 1 >= found->abonents.size())
        return;
    std::swap(numberRow->children().at(upper)->itemValue, numberRow->children().at(upper + 1)->itemValue);
    beginMoveRows(parentIndex, upper + 1, upper + 1, parentIndex, upper);
    found->abonents.swapItemsAt(upper, upper + 1);
    endMoveRows();
}

// Sends one request for this device's record. An invalid `plan` leaves the plan parameter out, as
// reading does; writing and deleting pass a value.
void CIntercomNumbersPlansModel::call(const QString &function, const QVariant &plan,
    void (*callback)(CRpcProvider *, int, bool, const QByteArray &, const QByteArray &))
{
    QVariantMap inner { { idKey, planDevice } };
    if (plan.isValid())
        inner.insert(planKey, plan);
    const QVariantMap params { { QStringLiteral("section"), planSection },
        { QStringLiteral("params"), CConverter::array(TParams { inner }) } };
    execute(function, params, callback, planServer);
}

void CIntercomNumbersPlansModel::updateData()
{
    call(QStringLiteral("selectData(section, params)"), QVariant(), &CIntercomNumbersPlansModel::selectReply);
}

// The map runs in ascending order, so numbers are written sorted, whatever order they were added
// in, while persons keep their own order. Number 5 with persons 12 and 7 becomes an object with
// "abonents" [12, 7] and "number" 5.
QByteArray CIntercomNumbersPlansModel::planText() const
{
    QJsonArray plan;
    for (const CIntercomNumber *entry : numbers) {
        if (!entry)
            continue;
        QJsonArray abonents;
        for (int person : entry->abonents)
            abonents.append(person);
        plan.append(QJsonObject { { QStringLiteral("number"), entry->number },
            { QStringLiteral("abonents"), abonents } });
    }
    return QJsonDocument(plan).toJson(QJsonDocument::Indented);
}

void CIntercomNumbersPlansModel::save()
{
    call(QStringLiteral("updateData(section, params)"), planText(), &CIntercomNumbersPlansModel::updateReply);
}

void CIntercomNumbersPlansModel::remove()
{
    call(QStringLiteral("deleteData(section, params)"), QStringLiteral("[]"),
        &CIntercomNumbersPlansModel::deleteReply);
}

// Events leave the plan alone, so one that arrives during editing does not replace unsaved
// changes.
void CIntercomNumbersPlansModel::receivedEvent(int, const QString &, const QVariantMap &)
{ }

// Shared gate of the reply functions: returns the model only for a successful reply with content,
// and null otherwise. A failed reply that carries data has its text shown as an error first.
CIntercomNumbersPlansModel *CIntercomNumbersPlansModel::replied(
    CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
{
    auto *model = dynamic_cast<CIntercomNumbersPlansModel *>(provider);
    if (!model || metadata.isEmpty() || data.isEmpty())
        return nullptr;
    if (!success) {
        RecordsHub::showError(server, replyText(data));
        return nullptr;
    }
    return model;
}

void CIntercomNumbersPlansModel::selectReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
{
    if (CIntercomNumbersPlansModel *model = replied(provider, server, success, metadata, data))
        model->applySelect(metadata, data);
}

// The reply to a write is applied like the reply to a read, so the plan in memory is replaced by
// what the server sent back.
void CIntercomNumbersPlansModel::updateReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
{
    selectReply(provider, server, success, metadata, data);
}

// The plan in memory is emptied only once the server has confirmed the deletion; a failed one
// leaves it on screen.
void CIntercomNumbersPlansModel::deleteReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
{
    if (CIntercomNumbersPlansModel *model = replied(provider, server, success, metadata, data)) {
        model->clearMap();
        model->update();
    }
}

// A reply that cannot be applied (a short first row, another device, a plan
// that is no JSON array) leaves the plan as it was; no rows at all empty it.
void CIntercomNumbersPlansModel::applySelect(const QByteArray &, const QByteArray &data)
{
    const TRows rows = CConverter::parseData(data);
    // The plan is read into a map of its own. The early returns come before anything is allocated
    // in it, so they leave `numbers` untouched and nothing to free.
    QMap<int, CIntercomNumber *> read;
    if (!rows.isEmpty()) {
        const QVector<QVariant> &first = rows.first();
        if (first.size() < 2 || first.at(0).toInt() != planDevice)
            return;
        const QJsonDocument document = QJsonDocument::fromJson(first.at(1).toString().toUtf8());
        if (!document.isArray())
            return;
        for (const QJsonValue &element : document.array()) {
            const QJsonObject entry = element.toObject();
            const int number = wholeNumber(entry.value(QStringLiteral("number")));
            // An entry without a usable positive number is skipped, and the rest of the plan is
            // still read.
            if (number <= 0)
                continue;
            QList<int> abonents;
            for (const QJsonValue &value : entry.value(QStringLiteral("abonents")).toArray()) {
                const int person = wholeNumber(value);
                if (person > 0)
                    abonents.append(person);
            }
            // When a number occurs twice, the later entry wins; the earlier one is freed here,
            // since `insert` would only overwrite its pointer.
            delete read.take(number);
            read.insert(number, new CIntercomNumber(number, abonents));
        }
    }
    // The old entries are freed before the assignment, which would otherwise drop the last
    // pointers to them. From here on `numbers` owns what `read` points to.
    clearMap();
    numbers = read;
    update();
}

// `qDeleteAll` frees the entries but leaves their pointers in the map, so it must be emptied as
// well. The rows stay as they are until the caller runs `update`.
void CIntercomNumbersPlansModel::clearMap()
{
    qDeleteAll(numbers);
    numbers.clear();
}

// Only builds the item; the caller appends it between the begin and end calls. `value` is the call
// number or the person and is what `data` returns. `id` is the caller's running count, from 1 for
// numbers and from 0 for persons.
CTreeItem *CIntercomNumbersPlansModel::makeRow(CTreeItem *parentRow, int value, int id, bool abonent)
{
    auto *row = new CTreeItem(parentRow, this, nullptr, abonent ? 1 : 0, 0);
    row->itemValue = value;
    row->itemId = id;
    row->itemServer = planServer;
    row->itemDelegate = abonent ? QStringLiteral("IntercomAbonent.qml") : QStringLiteral("IntercomNumber.qml");
    row->itemType = abonent ? QStringLiteral("IntercomAbonent") : QStringLiteral("IntercomNumber");
    return row;
}

// Rebuilds the tree from the map: old rows go in one model reset, then each new row is announced
// as an insertion. Indexes and item pointers held from before are no longer valid afterwards.
void CIntercomNumbersPlansModel::update()
{
    // The hovered row belongs to the rows about to go.
    hovered = QPersistentModelIndex();
    beginResetModel();
    root->removeChildren();
    endResetModel();
    for (const CIntercomNumber *entry : qAsConst(numbers)) {
        if (!entry)
            continue;
        const int at = root->children().size();
        beginInsertRows(QModelIndex(), at, at);
        CTreeItem *numberRow = makeRow(root, entry->number, at + 1, false);
        root->appendChild(numberRow);
        endInsertRows();
        // The index can be made only now, because `index` returns an invalid one until the
        // number's row is in the tree.
        const QModelIndex numberIndex = index(at, 0);
        for (int person : entry->abonents) {
            const int row = numberRow->children().size();
            beginInsertRows(numberIndex, row, row);
            numberRow->appendChild(makeRow(numberRow, person, row, true));
            endInsertRows();
        }
    }
    qCDebug(lcPersons) << "IS UPDATED!";
}
