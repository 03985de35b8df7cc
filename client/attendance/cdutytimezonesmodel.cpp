/*
 * Keeps a duty's day pattern as rows of flat values, three for each zone: continuation flag, start
 * and end. The table's edits and the ready templates change these rows, and data() serves them by
 * role. Saving takes two steps: saveData() asks for the old period records to be cleared, and the
 * deletedRecords signal then starts save(), which writes dated records and a settings document.
 * updateSettings() goes the other way and rebuilds the rows from that document when the record
 * reports an update. Rows may be shorter than six zones, so reads go through value(), which
 * tolerates a missing position.
 */
#include "cdutytimezonesmodel.h"

#include "attendancelog.h"

#include "cdutytimezoneitem.h"
#include "cobjectitem.h"
#include "cobjectlist.h"

#include <QDebug>
#include <QJsonArray>

namespace {

const int dayRole = Qt::UserRole + 1; // 257
const int lastRole = dayRole + 3 * CDutyTimeZonesModel::maximumZones; // 275
const int valuesPerZone = 3;

// The order must follow the values of a day row, because roleNames() and data() both use role -
// dayRole - 1 as the index: role 262 gives 4, which is t2_Start. The plain strings are the role
// names, and their translations become the column titles. A change of maximumZones needs three
// entries here for each zone.
const char *const zoneTitles[] = {
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t1_Continue"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t1_Start"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t1_End"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t2_Continue"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t2_Start"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t2_End"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t3_Continue"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t3_Start"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t3_End"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t4_Continue"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t4_Start"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t4_End"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t5_Continue"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t5_Start"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t5_End"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t6_Continue"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t6_Start"),
    QT_TRANSLATE_NOOP("CDutyTimeZonesModel", "t6_End"),
};

// This order is relied on everywhere: zone n, counted from 0, has its flag at 3n, its start at 3n
// + 1 and its end at 3n + 2.
QVariantList zone(bool continued, const QTime &start, const QTime &end)
{
    return { continued, start, end };
}

QVariantList emptyZone()
{
    return zone(false, QTime(0, 0), QTime(0, 0));
}

// Pads a day row with empty zones until it holds all six.
QVariantList fullRow(QVariantList values)
{
    // The += joins lists, so each turn adds three values: a template row of 3 becomes 18 after
    // five turns. A row that is already full stays as it is.
    while (values.size() < valuesPerZone * CDutyTimeZonesModel::maximumZones)
        values += emptyZone();
    return values;
}

// A time of a day row, 00:00 when missing or not valid.
QTime zoneTime(const QVariant &value)
{
    // A position past the end of a short row arrives here as an empty QVariant, which gives an
    // invalid time.
    const QTime time = value.toTime();
    return time.isValid() ? time : QTime(0, 0);
}

} // namespace

CDutyTimeZonesModel::CDutyTimeZonesModel(QObject *parent, int id, int server, int type, bool shifts)
    : CTimeZonesBase(parent, id, server, type)
    , shiftsValue(shifts)
{
    if (type == 0) {
        resizeRows(7, fullRow({}));
    } else {
        // A cycle starts as one shift from 08:00 to 07:59:59 the next day, split at midnight, and
        // then a free day. These rows hold one zone only, unlike the padded rows of a week.
        dayRows = { zone(false, QTime(8, 0), QTime(23, 59, 59)), zone(true, QTime(0, 0), QTime(7, 59, 59)),
            emptyZone() };
    }
    QVariantList titles { tr("Day") };
    for (const char *title : zoneTitles)
        titles.append(tr(title));
    root = new CDutyTimeZoneItem(titles);
    createSources(QStringLiteral("Duties"), QStringLiteral("DutyItems"));
    connect(record, &CObject::updated, this, &CDutyTimeZonesModel::updateSettings);
    view();
}

CTimeZoneItem *CDutyTimeZonesModel::createItem(const QVariantList &values, CTimeZoneItem *parent) const
{
    return new CDutyTimeZoneItem(values, parent);
}

int CDutyTimeZonesModel::columnCount(const QModelIndex &) const
{
    // The day column and 18 zone columns, 19 in all, however many zones are in use.
    return 1 + valuesPerZone * maximumZones;
}

QVariant CDutyTimeZonesModel::data(const QModelIndex &index, int role) const
{
    // Cells are addressed by role alone and the index's column is ignored, so standard roles such
    // as Qt::DisplayRole get an empty value.
    if (!index.isValid() || index.row() >= dayRows.size() || role < dayRole || role > lastRole)
        return QVariant();
    if (role == dayRole)
        return dayText(index.row() + 1, typeValue == 0);
    return dayRows.at(index.row()).value(role - dayRole - 1);
}

QHash<int, QByteArray> CDutyTimeZonesModel::roleNames() const
{
    QHash<int, QByteArray> names { { dayRole, QByteArrayLiteral("Day") } };
    for (int role = dayRole + 1; role <= lastRole; ++role)
        names.insert(role, QByteArray(zoneTitles[role - dayRole - 1]));
    return names;
}

void CDutyTimeZonesModel::setRowCount(int count)
{
    resizeRows(count, fullRow({}));
    view();
}

void CDutyTimeZonesModel::changeTimezoneCount(int count)
{
    // More than six zones are cut to six, while a count below one is ignored.
    count = qMin(count, int(maximumZones));
    if (count < 1 || count == zoneCount)
        return;
    for (QVariantList &row : dayRows) {
        if (count > zoneCount) {
            // Padded rows already have values at these positions, so they are reset rather than
            // appended. Going from 1 zone to 3 clears positions 3 to 8, and position % 3 picks the
            // flag, start or end of an empty zone.
            for (int position = valuesPerZone * zoneCount; position < valuesPerZone * count; ++position) {
                const QVariant empty = emptyZone().at(position % valuesPerZone);
                if (position < row.size())
                    row[position] = empty;
                else
                    row.append(empty);
            }
        } else {
            // The zones cut off are lost: a later increase brings them back empty.
            while (row.size() > valuesPerZone * count)
                row.removeLast();
        }
    }
    zoneCount = count;
    emit updated();
}

void CDutyTimeZonesModel::setTimeValue(int row, int column, const QString &value)
{
    // The column counts from 0 within the row's values, without the day column, so 1 is the first
    // zone's start. A position the row doesn't hold yet is refused, not added.
    if (row < 0 || row >= dayRows.size() || column < 0 || column >= dayRows.at(row).size())
        return;
    dayRows[row][column] = cellTime(value);
    emit updated();
}

QVariant CDutyTimeZonesModel::timeValue(int row, int column) const
{
    // An unknown row reads as midnight, but an unknown column in a known row gives an empty
    // QVariant.
    if (dayRows.isEmpty() || row < 0 || row >= dayRows.size())
        return QTime(0, 0);
    qCDebug(lcAttendance).noquote() << "CDutyTimeZonesModel::timeValue()" << dayRows.at(row).size() << ", col = " << column;
    return dayRows.at(row).value(column);
}

void CDutyTimeZonesModel::setContinue(int row, int column, bool value)
{
    // Here the column counts from 1, unlike in setTimeValue(): the first zone's flag is column 1
    // and the second's is column 4. getContinue() counts the same way.
    if (row < 0 || row >= dayRows.size() || column < 1 || column > dayRows.at(row).size())
        return;
    QVariant &flag = dayRows[row][column - 1];
    if (flag.toBool() == value)
        return;
    qCDebug(lcAttendance).noquote() << "CDutyTimeZonesModel::setContinue";
    flag = value;
    view();
}

QVariant CDutyTimeZonesModel::getContinue(int row, int column) const
{
    if (row < 0 || row >= dayRows.size())
        return false;
    return dayRows.at(row).value(column - 1).toBool();
}

void CDutyTimeZonesModel::applyTemplate(int templateLength, const QList<QVariantList> &rows)
{
    // Templates describe one zone a day, so the count goes back to 1 and the padding leaves the
    // other five zones empty. The signal below passes on the same count.
    zoneCount = 1;
    length = templateLength;
    setCurrentMonth();
    dayRows.clear();
    for (const QVariantList &row : rows)
        dayRows.append(fullRow(row));
    view();
    emit uploadSettings(typeValue, length, 1, startValue, endValue);
}

void CDutyTimeZonesModel::fiveDaysTemplate()
{
    const QVariantList work = zone(false, QTime(8, 0), QTime(17, 0));
    applyTemplate(7, { work, work, work, work, work, emptyZone(), emptyZone() });
}

void CDutyTimeZonesModel::sixDaysTemplate()
{
    const QVariantList work = zone(false, QTime(8, 0), QTime(17, 0));
    applyTemplate(7, { work, work, work, work, work, work, emptyZone() });
}

void CDutyTimeZonesModel::fullWeekTemplate()
{
    const QVariantList day = zone(false, QTime(0, 0), QTime(23, 59, 59));
    applyTemplate(7, { day, day, day, day, day, day, day });
}

void CDutyTimeZonesModel::oneFromThreeDaysTemplate()
{
    // The 24-hour shift is split at midnight because save() drops a zone whose end is before its
    // start. The flag on the second part keeps it on the first day's shift date.
    applyTemplate(4, { zone(false, QTime(8, 0), QTime(23, 59, 59)), zone(true, QTime(0, 0), QTime(7, 59, 59)),
                         emptyZone(), emptyZone() });
}

void CDutyTimeZonesModel::twoFromTwoDaysTemplate()
{
    const QVariantList work = zone(false, QTime(8, 0), QTime(19, 59, 59));
    applyTemplate(4, { work, work, emptyZone(), emptyZone() });
}

void CDutyTimeZonesModel::saveData()
{
    // The slot is connected before the clearing is sent, so that its answer can't be missed. New
    // records are made only once the deletion is reported.
    if (typeValue == 0)
        connect(periods, &CObject::deletedRecords, this, &CDutyTimeZonesModel::saveWeeks);
    else
        connect(periods, &CObject::deletedRecords, this, &CDutyTimeZonesModel::saveFree);
    sendClearing();
}

void CDutyTimeZonesModel::saveWeeks()
{
    save(true);
}

void CDutyTimeZonesModel::saveFree()
{
    save(false);
}

void CDutyTimeZonesModel::save(bool week)
{
    TParams records;
    // Declared outside the loop so that a continued zone keeps the date of the shift begun on an
    // earlier day.
    QDate shift;
    // Each pair holds a date and the index of the pattern row for it, which must lie within
    // dayRows.
    for (const auto &day : periodDays(week)) {
        const QVariantList &values = dayRows.at(day.second);
        // A date without working time keeps a zero-length first zone as the
        // mark that it belongs to the duty (without shifts only).
        int working = 0;
        for (int zone = 0; zone < zoneCount; ++zone) {
            const QTime start = zoneTime(values.value(valuesPerZone * zone + 1));
            const QTime end = zoneTime(values.value(valuesPerZone * zone + 2));
            if (start <= end)
                working += start.secsTo(end);
        }
        for (int zone = 0; zone < zoneCount; ++zone) {
            bool continued = values.value(valuesPerZone * zone).toBool();
            // With shifts, the stored flag decides: a night part on the 2nd that continues the 1st
            // is saved under the 2nd with the 1st as its shift date. Without shifts, the stored
            // flags are ignored, each day is its own shift and zones after the first count as
            // continued.
            if (shiftsValue) {
                if (!continued)
                    shift = day.first;
            } else {
                continued = zone > 0;
                if (zone == 0)
                    shift = day.first;
            }
            const QTime start = zoneTime(values.value(valuesPerZone * zone + 1));
            const QTime end = zoneTime(values.value(valuesPerZone * zone + 2));
            // Without shifts, a day of only 00:00 to 00:00 zones saves one such record. If a later
            // zone runs from 08:00 to 12:00, working is 14400 and the empty first zone is dropped.
            const bool dayMark = end == start && !shiftsValue && zone == 0 && working == 0;
            if (end < start || (end == start && !dayMark))
                continue;
            records.append({ { QStringLiteral(":period"), day.first }, { QStringLiteral(":start"), start },
                { QStringLiteral(":end"), end }, { QStringLiteral(":parent"), recordId },
                { QStringLiteral(":continue"), continued }, { QStringLiteral(":shift"), shift } });
        }
    }

    QJsonObject document = documentHead(week);
    document.insert(QStringLiteral("shifts"), shiftsValue);
    QJsonArray days;
    // The document keeps the pattern itself, one entry for each row and with empty zones included,
    // so that updateSettings() can restore the table without the dated records.
    for (const QVariantList &values : qAsConst(dayRows)) {
        QJsonArray zones;
        for (int zone = 0; zone < zoneCount; ++zone) {
            const bool continued = shiftsValue ? values.value(valuesPerZone * zone).toBool() : zone > 0;
            zones.append(QJsonObject { { QStringLiteral("continue"), continued },
                { QStringLiteral("start"), documentText(values.value(valuesPerZone * zone + 1)) },
                { QStringLiteral("end"), documentText(values.value(valuesPerZone * zone + 2)) } });
        }
        QJsonObject dayObject { { QStringLiteral("enable"), !zones.isEmpty() } };
        if (!zones.isEmpty())
            dayObject.insert(QStringLiteral("timezones"), zones);
        days.append(dayObject);
    }
    document.insert(QStringLiteral("days"), days);
    finishSave(records, document, { QStringLiteral("type"), QStringLiteral("shifts") }, "duty_settings");
}

void CDutyTimeZonesModel::updateSettings()
{
    QJsonArray days;
    // On failure the method returns before it clears the day rows.
    if (!beginReading(maximumZones, &days))
        return;
    dayRows.clear();
    for (const QJsonValue &entry : qAsConst(days)) {
        const QJsonObject day = entry.toObject();
        QVariantList values;
        if (day.value(QStringLiteral("enable")).toBool()) {
            const QJsonArray zones = day.value(QStringLiteral("timezones")).toArray();
            // Zones beyond zoneCount are ignored, and fullRow() fills up a day that lists fewer.
            for (int zone = 0; zone < zones.size() && zone < zoneCount; ++zone) {
                const QJsonObject object = zones.at(zone).toObject();
                values << object.value(QStringLiteral("continue")).toBool()
                       << documentTime(object.value(QStringLiteral("start")))
                       << documentTime(object.value(QStringLiteral("end")));
            }
        } else {
            for (int zone = 0; zone < zoneCount; ++zone)
                values += emptyZone();
        }
        dayRows.append(fullRow(values));
    }
    endReading();
}
