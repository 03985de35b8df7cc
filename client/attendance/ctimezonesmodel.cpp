/*
 * Keeps a table of day rows with a start and an end time per zone, and turns it into period
 * records and a settings document. Edits and templates change dayRows, where a row holds two
 * values per zone and no day value, while the titles in root have the day in front. Saving first
 * has the old periods cleared and goes on in save() once the period list reports the deletion.
 * Reading goes the other way: updateSettings() rebuilds dayRows and the titles from the stored
 * document.
 */
#include "ctimezonesmodel.h"

#include "cobjectitem.h"
#include "cobjectlist.h"
#include "ctimezoneitem.h"

#include <QJsonArray>

namespace {

// Position n of a row has the role dayRole + n, so titles, items and roleNames() must keep one
// order: the day, then start and end zone by zone.
const int dayRole = Qt::UserRole + 1; // 257

QString startTitle(int zone)
{
    return QStringLiteral("t%1_Start").arg(zone);
}

QString endTitle(int zone)
{
    return QStringLiteral("t%1_End").arg(zone);
}

QVariantList zonePair(const QTime &start, const QTime &end)
{
    return { start, end };
}

} // namespace

CTimeZonesModel::CTimeZonesModel(QObject *parent, int id, int server, int kind)
    : CTimeZonesBase(parent, id, server, 1)
    , kindValue(kind)
{
    makeWeek();
    // The number of titles is what columnCount() reports for the table and where data() ends its
    // range of roles.
    root = new CTimeZoneItem({ tr("Day"), tr("t1_Start"), tr("t1_End") });
    if (kind == 1)
        createSources(QStringLiteral("Duties"), QStringLiteral("DutyItems"));
    else
        createSources(QStringLiteral("Schedules"), QStringLiteral("ScheduleItems"));
    connect(record, &CObject::updated, this, &CTimeZonesModel::updateSettings);
    view();
}

int CTimeZonesModel::columnCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return root->columnCount();
    return static_cast<CTimeZoneItem *>(parent.internalPointer())->columnCount();
}

QVariant CTimeZonesModel::data(const QModelIndex &index, int role) const
{
    // With one zone there are three titles, so roles 257 to 259 pass and standard ones such as
    // Qt::DisplayRole get nothing.
    if (!index.isValid() || role < dayRole || role >= dayRole + root->columnCount())
        return QVariant();
    const auto *item = static_cast<CTimeZoneItem *>(index.internalPointer());
    const int position = role - dayRole;
    // After a template the titles may name more zones than a row holds.
    if (position >= item->columnCount())
        return QVariant();
    // The role has already picked the value; the column only decides whether it passes through
    // dayText().
    if (index.column() == 0)
        return dayText(item->value(position), typeValue == 1);
    return item->value(position);
}

QHash<int, QByteArray> CTimeZonesModel::roleNames() const
{
    QHash<int, QByteArray> names { { dayRole, QByteArrayLiteral("Day") } };
    // Zone 2 gets the roles 260 and 261, which data() maps to positions 3 and 4.
    for (int zone = 1; zone <= zoneCount; ++zone) {
        names.insert(Qt::UserRole + 2 * zone, startTitle(zone).toUtf8());
        names.insert(Qt::UserRole + 1 + 2 * zone, endTitle(zone).toUtf8());
    }
    return names;
}

QVariantList CTimeZonesModel::emptyRow() const
{
    QVariantList values;
    for (int zone = 0; zone < zoneCount; ++zone)
        values += zonePair(QTime(0, 0), QTime(0, 0));
    return values;
}

void CTimeZonesModel::makeWeek()
{
    resizeRows(7, emptyRow());
}

void CTimeZonesModel::setRowCount(int count)
{
    resizeRows(count, emptyRow());
    view();
}

// Widens or narrows titles and day rows together: going from 1 zone to 3 takes the titles from 3
// to 7 and a full row from 2 to 6 values. Added zones start as 00:00 to 00:00, and the times of
// removed zones are lost. A count below 1, or equal to the present one, changes nothing and sends
// no signal.
void CTimeZonesModel::changeTimezoneCount(int count)
{
    if (count < 1 || count == zoneCount)
        return;
    QVariantList titles = root->values();
    if (count > zoneCount) {
        for (int zone = zoneCount + 1; zone <= count; ++zone) {
            titles << startTitle(zone) << endTitle(zone);
            for (QVariantList &row : dayRows)
                row += zonePair(QTime(0, 0), QTime(0, 0));
        }
    } else {
        while (titles.size() > 2 * count + 1)
            titles.removeLast();
        for (QVariantList &row : dayRows) {
            while (row.size() > 2 * count)
                row.removeLast();
        }
    }
    root->setValues(titles);
    zoneCount = count;
    emit changedColumnCount(2 * count + 1);
}

// The day counts as column 0 and cannot be set, so column 1 is the start of zone 1 and lands in
// values[0], column 2 its end in values[1].
void CTimeZonesModel::setTimeValue(int row, int column, const QString &value)
{
    if (row < 0 || row >= dayRows.size() || column < 1 || column > 2 * zoneCount)
        return;
    QVariantList &values = dayRows[row];
    // A row read from a document may hold fewer zones than the count.
    if (column - 1 >= values.size())
        return;
    values[column - 1] = cellTime(value);
}

void CTimeZonesModel::setType(int type)
{
    typeValue = type;
    // A week has seven rows, so type 1 brings the table to that size; another type keeps the rows
    // there are.
    if (type == 1)
        makeWeek();
    view();
}

// The column indexes the stored values directly, 0 being the start of zone 1. An unknown row gives
// 00:00, an unknown column an invalid QVariant.
QVariant CTimeZonesModel::timeValue(int row, int column) const
{
    if (dayRows.isEmpty() || row < 0 || row >= dayRows.size())
        return QTime(0, 0);
    return dayRows.at(row).value(column);
}

// An unknown row reads 00:00, while a missing or invalid cell reads as empty text.
QString CTimeZonesModel::timeStr(int row, int column) const
{
    if (dayRows.isEmpty() || row < 0 || row >= dayRows.size())
        return QStringLiteral("00:00");
    const QTime time = dayRows.at(row).value(column).toTime();
    return time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString();
}

void CTimeZonesModel::applyTemplate(int type, int templateLength, const QList<QVariantList> &rows)
{
    zoneCount = 1;
    typeValue = type;
    length = templateLength;
    // This runs before the signal below, which carries startValue and endValue.
    setCurrentMonth();
    dayRows = rows;
    view();
    emit uploadSettings(typeValue, length, 1, startValue, endValue);
}

void CTimeZonesModel::fiveDaysTemplate()
{
    const QVariantList work = zonePair(QTime(8, 0), QTime(17, 0));
    const QVariantList off = zonePair(QTime(0, 0), QTime(0, 0));
    applyTemplate(1, 7, { work, work, work, work, work, off, off });
}

void CTimeZonesModel::sixDaysTemplate()
{
    const QVariantList work = zonePair(QTime(8, 0), QTime(17, 0));
    const QVariantList off = zonePair(QTime(0, 0), QTime(0, 0));
    applyTemplate(1, 7, { work, work, work, work, work, work, off });
}

void CTimeZonesModel::fullWeekTemplate()
{
    // The day ends at 23:59:59 because save() takes an end of 00:00 as no period.
    const QVariantList day = zonePair(QTime(0, 0), QTime(23, 59, 59));
    applyTemplate(1, 7, { day, day, day, day, day, day, day });
}

void CTimeZonesModel::oneFromThreeDaysTemplate()
{
    // A shift from 08:00 into the next morning is split at midnight into two day rows, because
    // save() drops a zone whose end is not after its start. Two free days complete the cycle of
    // four.
    const QVariantList off = zonePair(QTime(0, 0), QTime(0, 0));
    applyTemplate(2, 4, { zonePair(QTime(8, 0), QTime(23, 59)), zonePair(QTime(0, 0), QTime(7, 59)), off, off });
}

// The slot is connected before the clearing is sent, so the report that starts save() cannot be
// missed. The type at this moment decides between the weekly and the cyclic layout.
void CTimeZonesModel::saveData()
{
    if (typeValue == 1)
        connect(periods, &CObject::deletedRecords, this, &CTimeZonesModel::saveWeeks);
    else
        connect(periods, &CObject::deletedRecords, this, &CTimeZonesModel::saveFree);
    sendClearing();
}

void CTimeZonesModel::saveWeeks()
{
    save(true);
}

void CTimeZonesModel::saveFree()
{
    save(false);
}

void CTimeZonesModel::save(bool week)
{
    TParams records;
    // The second value of a pair is the index of the day row to use, so it must lie within
    // dayRows. A zone from 08:00 to 17:00 becomes a record; 00:00 to 00:00 and 22:00 to 06:00 do
    // not.
    for (const auto &day : periodDays(week)) {
        const QVariantList &values = dayRows.at(day.second);
        for (int zone = 0; zone < zoneCount; ++zone) {
            const QTime start = values.value(2 * zone).toTime();
            const QTime end = values.value(2 * zone + 1).toTime();
            // Ending at midnight, crossing it or empty: not a period.
            if (!start.isValid() || !end.isValid() || end == QTime(0, 0) || end <= start)
                continue;
            records.append({ { QStringLiteral(":period"), day.first }, { QStringLiteral(":start"), start },
                { QStringLiteral(":end"), end }, { QStringLiteral(":parent"), recordId } });
        }
    }

    QJsonObject document = documentHead(week);
    QJsonArray days;
    for (const QVariantList &values : qAsConst(dayRows)) {
        QJsonArray zones;
        for (int zone = 0; zone < zoneCount; ++zone)
            zones.append(QJsonObject { { QStringLiteral("start"), documentText(values.value(2 * zone)) },
                { QStringLiteral("end"), documentText(values.value(2 * zone + 1)) } });
        // The flag says that the day has zones, not that it is worked: a free day keeps its zones
        // here although it got no period record.
        QJsonObject day { { QStringLiteral("enable"), !zones.isEmpty() } };
        if (!zones.isEmpty())
            day.insert(QStringLiteral("timezones"), zones);
        days.append(day);
    }
    document.insert(QStringLiteral("days"), days);

    QStringList extra;
    if (kindValue == 1 && week)
        extra << QStringLiteral("overtime") << QStringLiteral("late") << QStringLiteral("early");
    finishSave(records, document, extra, kindValue == 1 ? "duty_settings" : "schedule_settings");
}

void CTimeZonesModel::updateSettings()
{
    QJsonArray days;
    if (!beginReading(64, &days))
        return;
    dayRows.clear();
    for (const QJsonValue &entry : qAsConst(days)) {
        const QJsonObject day = entry.toObject();
        // A disabled day still takes a row, so that the row index goes on matching the day.
        if (!day.value(QStringLiteral("enable")).toBool()) {
            dayRows.append(emptyRow());
            continue;
        }
        QVariantList values;
        const QJsonArray zones = day.value(QStringLiteral("timezones")).toArray();
        // Zones beyond zoneCount are ignored, and a day with fewer zones gives a shorter row.
        for (int zone = 0; zone < zones.size() && zone < zoneCount; ++zone) {
            const QJsonObject object = zones.at(zone).toObject();
            values << documentTime(object.value(QStringLiteral("start")))
                   << documentTime(object.value(QStringLiteral("end")));
        }
        dayRows.append(values);
    }
    // The titles of the day and zone 1 stay and the others are made anew, so 3 zones give 7
    // titles. The reset is needed because columnCount() changes with them.
    QVariantList titles = root->values().mid(0, 3);
    for (int zone = 2; zone <= zoneCount; ++zone)
        titles << startTitle(zone) << endTitle(zone);
    beginResetModel();
    root->setValues(titles);
    endResetModel();
    endReading();
}
