/*
 * Lays the period records of one month over a six-week date grid and answers lookups by date and
 * zone. The list's updated signal leads to view(), which rebuilds the week rows and periodsHash
 * from the list and then emits updated. entry() is the shared read path into that hash for
 * scheduleItem(), itemParams() and periods(). A change of month is stored and sent to the list as
 * a filter; rows and hash follow when the list next reports an update.
 */
#include "cschedulemodel.h"

#include "cobjectlist.h"
#include "cscheduleitem.h"

#include <QJsonObject>
#include <QTimer>

namespace {

const int FirstRole = Qt::UserRole + 1;
const int GridDays = 42;

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString timeText(const QVariant &time)
{
    return time.toTime().toString(QStringLiteral("hh:mm"));
}

} // namespace

CScheduleModel::CScheduleModel(QObject *parent, int month, int year, int schedule, int server, int kind)
    : QAbstractItemModel(parent)
    , rootItem(new CScheduleItem({ tr("Mon"), tr("Tue"), tr("Wen"), tr("The"), tr("Fri"), tr("Sat"), tr("Sun") }))
    , monthValue(month)
    , yearValue(year)
    , scheduleValue(schedule)
    , serverValue(server)
    , kindValue(kind)
{
    // The six rows are there at once; the periods follow the list's reply.
    view();
    // Created after view() ran, so that first pass met a null list: it laid out the dates, left
    // periodsHash empty and set the zone count to 0.
    list = new CObjectList(this, kind == 1 ? QStringLiteral("DutyItems") : QStringLiteral("ScheduleItems"),
                           monthFilter(), server);
    listConnections = {
        connect(list, &CObject::updated, this, &CScheduleModel::view),
        connect(list, &CObject::insertedRecords, list, &CObject::needUpdate),
        connect(this, &CScheduleModel::serverConnected, list, &CObjectList::serverConnected),
        connect(this, &CScheduleModel::serverDisconnected, list, &CObjectList::serverDisconnected),
    };
}

CScheduleModel::~CScheduleModel()
{
    // The connections go first, because a late list signal would otherwise run view() on a deleted
    // rootItem.
    for (const QMetaObject::Connection &connection : qAsConst(listConnections))
        disconnect(connection);
    delete rootItem;
}

bool CScheduleModel::isDuty() const
{
    // The list's section decides once the list exists; before that, during the constructor's own
    // view(), the kind has to serve.
    return list ? list->section() == QLatin1String("DutyItems") : kindValue == 1;
}

QVariantMap CScheduleModel::monthFilter() const
{
    const QDate first(yearValue, monthValue, 1);
    // The range is the month itself, not the 42 days of the grid: February 2024 asks for
    // 2024-02-01 to 2024-02-29. An invalid month sends invalid dates for both ends.
    return { { QStringLiteral(":parent"), scheduleValue },
             { QStringLiteral(":start"), first },
             { QStringLiteral(":end"), first.isValid() ? first.addDays(first.daysInMonth() - 1) : QDate() },
             { QStringLiteral(":id"), QVariant() } };
}

QDate CScheduleModel::gridStart() const
{
    const QDate first(yearValue, monthValue, 1);
    // dayOfWeek() is 1 for Monday, so a month starting on a Monday moves by 0 days. 1 May 2024 is
    // a Wednesday (3): 1 - 3 = -2 gives Monday 29 April.
    return first.addDays(1 - first.dayOfWeek());
}

QModelIndex CScheduleModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!rootItem || parent.isValid() || row < 0 || row >= 6 || column < 0 || column >= 7)
        return QModelIndex();
    CScheduleItem *item = rootItem->child(row);
    // The seven columns of a row share one week item as internal pointer, so the pointer alone
    // does not identify a cell.
    return item ? createIndex(row, column, item) : QModelIndex();
}

QModelIndex CScheduleModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int CScheduleModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 6;
}

int CScheduleModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant CScheduleModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role < FirstRole)
        return QVariant();
    const auto *item = static_cast<CScheduleItem *>(index.internalPointer());
    // The role picks the weekday, not the index's column: FirstRole + 2 reads position 2, the
    // Wednesday date, from any cell of the row.
    const int position = role - FirstRole;
    return position < item->columnCount() ? item->value(position) : QVariant();
}

QVariant CScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 7)
        return QVariant();
    return rootItem->value(section);
}

Qt::ItemFlags CScheduleModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QHash<int, QByteArray> CScheduleModel::roleNames() const
{
    // The order has to match the dates in a week item, Monday first, since data() turns a role
    // into a position by subtracting FirstRole. The names are fixed keys and, unlike the root's
    // captions, not translated.
    return { { FirstRole, "Mon" },     { FirstRole + 1, "Tue" }, { FirstRole + 2, "Wen" },
             { FirstRole + 3, "The" }, { FirstRole + 4, "Fri" }, { FirstRole + 5, "Sat" },
             { FirstRole + 6, "Sun" } };
}

void CScheduleModel::setPeriod(int month, int year)
{
    monthValue = month;
    yearValue = year;
    // From here month(), year() and period() answer for the new month, while the rows and
    // periodsHash still hold the old one until view() runs.
    list->setFilter(monthFilter());
}

void CScheduleModel::updateFilter(int timeout)
{
    // With the model as context object, a timer still pending when the model is destroyed does not
    // fire.
    QTimer::singleShot(timeout, this, &CScheduleModel::needUpdate);
}

QVariantMap CScheduleModel::filter() const
{
    return list->filter();
}

void CScheduleModel::setCurrentTimezone(int value)
{
    if (value == currentTimezoneValue)
        return;
    // The choice is only stored and announced; lookups take their zone as an argument, so nothing
    // is rebuilt here.
    currentTimezoneValue = value;
    emit updated();
}

QVariant CScheduleModel::date(int row, int column) const
{
    if (column < 0 || column >= 7)
        return QVariant();
    // A row outside the grid ends as an empty string, whereas a column outside it has already
    // returned an invalid value.
    CScheduleItem *item = row >= 0 ? rootItem->child(row) : nullptr;
    return item ? item->value(column) : QVariant(QString());
}

QVariantMap CScheduleModel::entry(const QDate &period, int timeZone) const
{
    // value() on both levels leaves the hash unchanged when a key is missing, and yields an empty
    // map, which the callers read as "no record". Zones count from 1, so zone 0 finds nothing.
    return periodsHash.value(period).value(timeZone);
}

QVariantMap CScheduleModel::scheduleItem(const QVariant &period, int timeZone) const
{
    const QVariantMap found = entry(period.toDate(), timeZone);
    if (!found.isEmpty())
        return found;
    // The usual keys exist even without a record, with invalid values, so a caller can read them
    // without testing for each. A found record carries start and end as QTime, not as text.
    QVariantMap empty{ { QStringLiteral("id"), QVariant() },
                       { QStringLiteral("schedule"), QVariant() },
                       { QStringLiteral("period"), QVariant() },
                       { QStringLiteral("start"), QVariant() },
                       { QStringLiteral("end"), QVariant() } };
    if (isDuty())
        empty.insert(QStringLiteral("continue"), false);
    return empty;
}

QVariantMap CScheduleModel::itemParams(int day, int timeZone) const
{
    const QDate date = period(day);
    QVariantMap params{ { QStringLiteral("id"), QVariant() },
                        { QStringLiteral("schedule"), scheduleValue },
                        { QStringLiteral("period"), dateText(date) },
                        { QStringLiteral("start"), QVariant() },
                        { QStringLiteral("end"), QVariant() } };
    if (isDuty()) {
        params.insert(QStringLiteral("continue"), false);
        params.insert(QStringLiteral("shift"), dateText(date));
    }
    // view() files records with unreadable times under the invalid date. Without this return a day
    // the month lacks, such as 31 in June, could pick up one of those.
    if (!date.isValid())
        return params;
    const QVariantMap found = entry(date, timeZone);
    if (found.isEmpty())
        return params;
    params.insert(QStringLiteral("id"), found.value(QStringLiteral("id")));
    params.insert(QStringLiteral("schedule"), found.value(QStringLiteral("schedule")));
    // Times leave as "hh:mm" text: 08:30:45 becomes "08:30".
    params.insert(QStringLiteral("start"), timeText(found.value(QStringLiteral("start"))));
    params.insert(QStringLiteral("end"), timeText(found.value(QStringLiteral("end"))));
    // view() adds "continue" and "shift" together and for duties alone, so one key tells that both
    // are present. The record's own shift date then replaces the default, which was the day
    // itself.
    if (found.contains(QStringLiteral("continue"))) {
        params.insert(QStringLiteral("continue"), found.value(QStringLiteral("continue")).toBool());
        params.insert(QStringLiteral("shift"), dateText(found.value(QStringLiteral("shift")).toDate()));
    }
    return params;
}

QDate CScheduleModel::period(int day) const
{
    return QDate(yearValue, monthValue, day);
}

QJsonArray CScheduleModel::periods(int timezone) const
{
    QJsonArray cells;
    // A zero month or year means no period is set, and the result is an empty array instead of 42
    // cells.
    if (monthValue == 0 || yearValue == 0)
        return cells;
    const bool duty = isDuty();
    QDate date = gridStart();
    // For May 2024 the cells run from 29 April to 9 June; the cell at i = 2 is 1 May, the first
    // one with "current" true.
    for (int i = 0; i < GridDays; ++i, date = date.addDays(1)) {
        const QVariantMap found = entry(date, timezone);
        QJsonObject cell{ { QStringLiteral("day"), date.day() },
                          { QStringLiteral("dayOfWeek"), date.dayOfWeek() },
                          { QStringLiteral("start"), QStringLiteral("00:00") },
                          { QStringLiteral("end"), QStringLiteral("00:00") },
                          { QStringLiteral("current"), date.month() == monthValue && date.year() == yearValue } };
        if (!found.isEmpty()) {
            cell.insert(QStringLiteral("start"), timeText(found.value(QStringLiteral("start"))));
            cell.insert(QStringLiteral("end"), timeText(found.value(QStringLiteral("end"))));
        }
        // Without a record the lookup gives an invalid value, which toBool() turns into false.
        if (duty)
            cell.insert(QStringLiteral("continue"), found.value(QStringLiteral("continue")).toBool());
        cells.append(cell);
    }
    return cells;
}

void CScheduleModel::view()
{
    // Without a period nothing changes: old rows and records stay and updated is not emitted.
    if (yearValue == 0 || monthValue == 0)
        return;
    // The old week items are dropped inside a reset because indexes hold raw pointers to them; the
    // reset tells views to let those indexes go.
    beginResetModel();
    rootItem->dropChildren();
    endResetModel();

    periodsHash.clear();
    timezoneCountValue = 0;
    if (list) {
        const bool duty = isDuty();
        for (int row = 0; row < list->rowCount(); ++row) {
            QDate date = list->value(row, QStringLiteral("period")).toDate();
            const QTime start = list->value(row, QStringLiteral("start")).toTime();
            const QTime end = list->value(row, QStringLiteral("end")).toTime();
            // A period whose times cannot be read is kept where no cell shows it.
            if (!start.isValid() || !end.isValid())
                date = QDate();
            // operator[] creates the date's entry on its first record, and the size before the
            // insert gives the next zone: the second record of 3 May finds size 1 and becomes zone
            // 2. The list's order therefore decides the zone numbers.
            QHash<int, QVariantMap> &zones = periodsHash[date];
            const int zone = zones.size() + 1;
            QVariantMap item{ { QStringLiteral("id"), list->value(row, QStringLiteral("id")) },
                              { QStringLiteral("schedule"), list->value(row, QStringLiteral("schedule")) },
                              { QStringLiteral("period"), dateText(date) },
                              { QStringLiteral("start"), start },
                              { QStringLiteral("end"), end } };
            if (duty) {
                item.insert(QStringLiteral("continue"), list->value(row, QStringLiteral("continue")));
                item.insert(QStringLiteral("shift"), list->value(row, QStringLiteral("shift")));
            }
            zones.insert(zone, item);
            const bool inMonth = date.isValid() && date.month() == monthValue && date.year() == yearValue;
            // A record from 00:00 to 00:00 is stored and takes up a zone number but does not raise
            // the count. If a day's third record is such a one, the day counts 2 zones; if its
            // second is and its third is real, it counts 3.
            const bool empty = start == QTime(0, 0) && end == QTime(0, 0);
            if (inMonth && !empty && zone > timezoneCountValue)
                timezoneCountValue = zone;
        }
    }

    QDate week = gridStart();
    // An exclusive end: 42 days in steps of 7 give six weeks. With an invalid month both dates are
    // invalid, the comparison fails and no row is added.
    const QDate last = week.addDays(GridDays);
    for (; week < last; week = week.addDays(7)) {
        QVariantList dates;
        for (int day = 0; day < 7; ++day)
            dates.append(week.addDays(day));
        const int row = rootItem->childCount();
        beginInsertRows(QModelIndex(), row, row);
        rootItem->appendChild(new CScheduleItem(dates, rootItem));
        endInsertRows();
    }
    emit updated();
}

void CScheduleModel::needUpdate()
{
    list->setFilter(monthFilter());
}

void CScheduleModel::calculateTimeZonesCount(const QDate &period)
{
    if (!list)
        return;
    int count = 0;
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->value(row, QStringLiteral("period")).toDate() == period)
            ++count;
    }
    // The count can only grow here; view() is what starts it again from 0. Records with empty or
    // unreadable times are included, unlike in view().
    timezoneCountValue = qMax(timezoneCountValue, count);
}
