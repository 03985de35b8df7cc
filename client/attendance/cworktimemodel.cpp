/*
 * Joins four separately loaded lists into a month table with a row per person. Each list's answer
 * sets its flag in listLoaded(), and when the four flags are set, view() builds the rows and
 * indexes the other lists by day and id. The cell methods then go from the model row to the
 * person's record, and from there through an index to the duty, rule or result of the day. Until
 * ready is set they return neutral values. setFilter() starts a new round for another month, while
 * a changed result reloads the results alone.
 */
#include "cworktimemodel.h"

#include "attendancelog.h"
#include "cobjectlist.h"
#include "cworktimeitem.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace {

const int FirstRole = Qt::UserRole + 1; // 257: "number"
const int Columns = 34;
const int LabelColumns = 3;

// The separator keeps keys apart: day 1 with id 12 gives "1_12" and day 11 with id 2 gives "11_2",
// which would both be "112" without it. The id is a duty's in dutyDays and a person's in
// appliedRules and resultRows.
QString dayKey(int day, int id)
{
    return QString::number(day) + QLatin1Char('_') + QString::number(id);
}

// Three labels and 31 days make the 34 of Columns, whatever the month's length, so day d stands at
// position d + 2.
QVariantList captions()
{
    QVariantList values { CWorkTimeModel::tr("Person"), CWorkTimeModel::tr("Person"), CWorkTimeModel::tr("Post") };
    for (int day = 1; day <= 31; ++day)
        values.append(QString::number(day));
    return values;
}

// The first day counts too, hence the minus one: in a month of 30 days, 29 days are added. An
// invalid first day gives a null date.
QDate lastOfMonth(const QDate &first)
{
    return first.isValid() ? first.addDays(first.daysInMonth() - 1) : QDate();
}

} // namespace

CWorkTimeModel::CWorkTimeModel(QObject *parent, int month, int year, int server)
    : QAbstractItemModel(parent)
    , rootItem(new CWorkTimeItem(captions()))
    , serverValue(server)
    , monthValue(month)
    , yearValue(year)
{
    // With the default month and year of 0 this date is invalid, and the month filter then holds
    // null dates until setFilter() is called.
    const QDate first(year, month, 1);
    const QVariantMap monthFilter { { QStringLiteral(":start"), first },
        { QStringLiteral(":end"), lastOfMonth(first) } };
    persons = new CObjectList(this, QStringLiteral("WorkAccountingPersons"), QVariantMap(), server);
    duties = new CObjectList(this, QStringLiteral("WorkAccountingDuties"), monthFilter, server);
    rules = new CObjectList(this, QStringLiteral("WorkAccountingRulesUse"), monthFilter, server);
    results = new CObjectList(this, QStringLiteral("WorkAccountingResults"), monthFilter, server);

    connect(persons, &CObject::updated, this, &CWorkTimeModel::onPersonsUpdated);
    connect(duties, &CObject::updated, this, &CWorkTimeModel::onDutiesUpdated);
    connect(rules, &CObject::updated, this, &CWorkTimeModel::onRulesUpdated);
    connect(results, &CObject::updated, this, &CWorkTimeModel::onResultsUpdated);
    // The list is connected to itself, so an inserted rule use sets off its own needUpdate.
    connect(rules, &CObject::insertedRecord, rules, &CObject::needUpdate);
    connect(results, &CObject::updatedRecords, this, &CWorkTimeModel::onResultsChanged);
    // The server signals of the model are passed on to the four lists, so whoever owns the model
    // need not know them.
    for (CObjectList *list : { persons, duties, rules, results }) {
        connect(this, &CWorkTimeModel::serverConnected, list, &CObjectList::serverConnected);
        connect(this, &CWorkTimeModel::serverDisconnected, list, &CObjectList::serverDisconnected);
    }
}

CWorkTimeModel::~CWorkTimeModel()
{
    // The lists go with the model; their last reports must not reach a half-destroyed one.
    for (CObjectList *list : { persons, duties, rules, results })
        disconnect(list, nullptr, this, nullptr);
    // The root has no QObject parent, so it is deleted by hand, and its destructor takes the rows
    // with it.
    delete rootItem;
}

// Item model

QModelIndex CWorkTimeModel::index(int row, int column, const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children, and parent() answers with an invalid
    // index throughout.
    if (parent.isValid() || row < 0 || row >= rootItem->childCount() || column < 0 || column >= Columns)
        return QModelIndex();
    return createIndex(row, column, rootItem->child(row));
}

QModelIndex CWorkTimeModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int CWorkTimeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rootItem->childCount();
}

int CWorkTimeModel::columnCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return rootItem->columnCount();
    const CWorkTimeItem *item = rootItem->child(parent.row());
    return item ? item->columnCount() : 0;
}

QVariant CWorkTimeModel::data(const QModelIndex &index, int role) const
{
    // The role picks the value and the index only the row. Day roles give the empty values set in
    // view(); what a day shows comes from code(), color(), background() and result().
    if (!index.isValid() || role < FirstRole || role >= FirstRole + Columns)
        return QVariant();
    const CWorkTimeItem *item = rootItem->child(index.row());
    return item ? item->data(role - FirstRole) : QVariant();
}

QVariant CWorkTimeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Columns)
        return QVariant();
    return rootItem->data(section);
}

Qt::ItemFlags CWorkTimeModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QHash<int, QByteArray> CWorkTimeModel::roleNames() const
{
    QHash<int, QByteArray> names { { FirstRole, "number" }, { FirstRole + 1, "person" }, { FirstRole + 2, "post" } };
    // Day 1 gets 257 + 3 - 1 + 1 = 260, which data() maps to position 3, and day 31 gets 290 for
    // position 33, the last one.
    for (int day = 1; day <= 31; ++day)
        names.insert(FirstRole + LabelColumns - 1 + day, "day_" + QByteArray::number(day));
    return names;
}

// Column 3 gives "day_1"; a column without a role gives empty text.
QString CWorkTimeModel::role(int column) const
{
    return QString::fromLatin1(roleNames().value(column + FirstRole));
}

int CWorkTimeModel::daysInMonth() const
{
    // The 0 for an unset month makes the day checks below refuse any day.
    if (monthValue == 0 || yearValue == 0)
        return 0;
    return QDate(yearValue, monthValue, 1).daysInMonth();
}

// Cells

int CWorkTimeModel::personRow(int row) const
{
    // The first value of a row is its number counted from 1, so row number 5 leads to record 4 of
    // persons. The upper bound covers a list that has become shorter since the rows were built.
    const CWorkTimeItem *item = rootItem->child(row);
    const int listRow = item ? item->data(0).toInt() - 1 : -1;
    return listRow >= 0 && listRow < persons->rowCount() ? listRow : -1;
}

// The key uses the id of the person's duty, not of the person, so people on the same duty share
// one record per day.
int CWorkTimeModel::dutyRow(int row, int day) const
{
    const int listRow = personRow(row);
    if (listRow < 0 || day < 1 || day > daysInMonth())
        return -1;
    return dutyDays.value(dayKey(day, persons->link(listRow, QStringLiteral("duty"))), -1);
}

int CWorkTimeModel::ruleRow(int row, int day) const
{
    const int listRow = personRow(row);
    if (listRow < 0 || day < 1 || day > daysInMonth())
        return -1;
    return appliedRules.value(dayKey(day, persons->id(listRow)), -1);
}

int CWorkTimeModel::resultRow(int row, int day) const
{
    const int listRow = personRow(row);
    if (listRow < 0 || day < 1 || day > daysInMonth())
        return -1;
    return resultRows.value(dayKey(day, persons->id(listRow)), -1);
}

// A day without a duty record counts as free.
bool CWorkTimeModel::workingDay(int row, int day) const
{
    const int duty = dutyRow(row, day);
    return duty >= 0 && duties->value(duty, QStringLiteral("work")).toBool();
}

QString CWorkTimeModel::ruleColour(int row, int day) const
{
    static const QRegularExpression hexColour(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    const int rule = ruleRow(row, day);
    if (rule < 0)
        return QString();
    const QString colour = rules->view(rule, QStringLiteral("color")).remove(QLatin1Char('#'));
    if (colour.isEmpty())
        return QString();
    // Exactly six digits are required because background() puts an alpha value in front of them;
    // other lengths would give a different colour or none.
    if (!hexColour.match(colour).hasMatch()) {
        qCDebug(lcAttendance).noquote() << "CWorkTimeModel::ruleColour() not a colour:" << colour;
        return QString();
    }
    return colour;
}

// An applied rule comes first: its code replaces the letter, and even a rule without a code ends
// the search before the result is looked at. Without a rule, a working day whose count is 0 is
// shown as H.
QString CWorkTimeModel::code(int row, int day) const
{
    QString text = tr("H");
    if (!ready)
        return text;
    if (workingDay(row, day))
        text = tr("W");
    const int rule = ruleRow(row, day);
    if (rule >= 0) {
        const QString ruleCode = rules->view(rule, QStringLiteral("code"));
        if (!ruleCode.isEmpty())
            text = ruleCode;
        return text;
    }
    const int counted = resultRow(row, day);
    if (counted >= 0 && results->value(counted, QStringLiteral("count")).toInt() == 0 && text == tr("W"))
        text = QStringLiteral("H");
    return text;
}

// White text goes with a rule's own background, so the test here is the same as in background(). A
// rule without a usable colour leaves the day in its working or free colours.
QString CWorkTimeModel::color(int row, int day) const
{
    if (!ready)
        return QStringLiteral("#EE999C");
    if (!ruleColour(row, day).isEmpty())
        return QStringLiteral("#FFFFFF");
    return workingDay(row, day) ? QStringLiteral("#B3B3B3") : QStringLiteral("#EE999C");
}

QString CWorkTimeModel::background(int row, int day) const
{
    if (!ready)
        return QStringLiteral("#F8F1E8");
    const QString colour = ruleColour(row, day);
    // Qt reads eight digits as alpha, red, green and blue, so "FF8800" becomes "#32FF8800", a tint
    // of about one fifth opacity.
    if (!colour.isEmpty())
        return QStringLiteral("#32") + colour;
    return workingDay(row, day) ? QStringLiteral("#00000000") : QStringLiteral("#F8F1E8");
}

QString CWorkTimeModel::personDuty(int row) const
{
    const int listRow = personRow(row);
    if (!ready || listRow < 0)
        return QString();
    return persons->view(listRow, QStringLiteral("duty"));
}

// The name of an applied rule replaces the plain text, unless that name is empty.
QString CWorkTimeModel::reasonName(int row, int day) const
{
    if (!ready)
        return QString();
    QString text = workingDay(row, day) ? tr("Work") : tr("Weekend");
    const int rule = ruleRow(row, day);
    if (rule >= 0) {
        const QString name = rules->view(rule, QStringLiteral("name"));
        if (!name.isEmpty())
            text = name;
    }
    return text;
}

// Here -1 means that there is nothing to show. A count of 0 is returned for a working day but
// becomes -1 on a free one.
int CWorkTimeModel::result(int row, int day) const
{
    if (!ready)
        return -1;
    const int counted = resultRow(row, day);
    if (counted < 0)
        return -1;
    const int count = results->value(counted, QStringLiteral("count")).toInt();
    if (count == 0)
        return workingDay(row, day) ? 0 : -1;
    return count;
}

// Loading

void CWorkTimeModel::listLoaded(bool &flag)
{
    // The flag is one of the four members, passed by reference. Flags stay set after a rebuild, so
    // a later answer from one list rebuilds the table at once.
    flag = true;
    ready = false;
    if (personsLoaded && dutiesLoaded && rulesLoaded && resultsLoaded) {
        ready = true;
        view();
    }
}

void CWorkTimeModel::onPersonsUpdated()
{
    listLoaded(personsLoaded);
}

void CWorkTimeModel::onDutiesUpdated()
{
    listLoaded(dutiesLoaded);
}

void CWorkTimeModel::onRulesUpdated()
{
    listLoaded(rulesLoaded);
}

void CWorkTimeModel::onResultsUpdated()
{
    listLoaded(resultsLoaded);
}

void CWorkTimeModel::onResultsChanged(const QVariantMap &params)
{
    qCDebug(lcAttendance).noquote() << "CWorkTimeModel::onResultsChanged " << params;
    // An event that names no month or year is no change of the shown month.
    if (!params.contains(QStringLiteral("month")) || !params.contains(QStringLiteral("year")))
        return;
    if (params.value(QStringLiteral("month")).toInt() != monthValue
        || params.value(QStringLiteral("year")).toInt() != yearValue)
        return;
    // The other three flags stay set, so the answer of the results list alone brings the table
    // back. State is reset before cleared() and the reload, so that receivers find the model not
    // ready and an early answer is not overwritten.
    ready = false;
    resultsLoaded = false;
    emit cleared();
    results->refrash();
}

// Rebuilds rows and indexes from the lists as they stand. Old indexes point to the deleted items,
// so the removal is wrapped in a model reset, and the new rows are then inserted one by one. The
// lookups are filled after the rows, so a cell asked for during the insertion finds no duty, rule
// or result; updated() tells users when to read.
void CWorkTimeModel::view()
{
    personRows.clear();
    dutyDays.clear();
    appliedRules.clear();
    resultRows.clear();

    beginResetModel();
    rootItem->clearChildren();
    endResetModel();

    const QString person = QStringLiteral("person");
    const QString day = QStringLiteral("day");
    for (int j = 0; j < persons->rowCount(); ++j) {
        personRows.insert(persons->id(j), j);
        const int row = rootItem->childCount();
        beginInsertRows(QModelIndex(), row, row);
        QVariantList values;
        values.reserve(Columns);
        // The number j + 1 is more than a label: personRow() uses it to find the record again.
        values << j + 1 << persons->view(j, person) << persons->view(j, QStringLiteral("post"));
        while (values.size() < Columns)
            values.append(QVariant());
        rootItem->appendChild(new CWorkTimeItem(values, rootItem));
        endInsertRows();
    }
    // If two records share a day and an id, the later one in the list replaces the earlier.
    for (int j = 0; j < duties->rowCount(); ++j)
        dutyDays.insert(dayKey(duties->value(j, day).toInt(), duties->value(j, QStringLiteral("duty")).toInt()), j);
    for (int j = 0; j < rules->rowCount(); ++j)
        appliedRules.insert(dayKey(rules->value(j, day).toInt(), rules->value(j, person).toInt()), j);
    for (int j = 0; j < results->rowCount(); ++j)
        resultRows.insert(dayKey(results->value(j, day).toInt(), results->value(j, person).toInt()), j);
    emit updated();
}

void CWorkTimeModel::setFilter(int year, int month, int district)
{
    yearValue = year;
    monthValue = month;
    const QDate first(year, month, 1);
    // One map is altered between the calls, so their order matters. Persons get the start as a
    // date with time and no end, rules and results get plain dates for both ends, and duties get
    // these without the district. A district of 0 or less sets no limit.
    QVariantMap filter { { QStringLiteral(":start"), QDateTime(first, QTime(0, 0)) } };
    if (district > 0)
        filter.insert(QStringLiteral(":district"), district);
    // The flags are cleared before the first filter is set, so an answer from the old month cannot
    // complete the new round by itself.
    ready = personsLoaded = dutiesLoaded = rulesLoaded = resultsLoaded = false;
    persons->setFilter(filter);
    filter.insert(QStringLiteral(":start"), first);
    filter.insert(QStringLiteral(":end"), lastOfMonth(first));
    rules->setFilter(filter);
    results->setFilter(filter);
    filter.remove(QStringLiteral(":district"));
    duties->setFilter(filter);
    emit cleared();
}
