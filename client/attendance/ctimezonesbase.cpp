/*
 * Keeps the day rows of a time-zone table, the items that show them, and their way to and from the
 * record. dayRows is the source: view() throws the items under root away and builds them again
 * from it. A reading runs beginReading(), the caller's filling of dayRows, then endReading(); a
 * save runs sendClearing() and, after the list's deletion event, finishSave(). root, periods and
 * record start as null, so a derived class has to set root and call createSources() before any of
 * these.
 */
#include "ctimezonesbase.h"

#include "attendancelog.h"
#include "cabstractdataprovider.h"
#include "cobjectitem.h"
#include "cobjectlist.h"
#include "ctimezoneitem.h"
#include "recordshub.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimer>

namespace {

// Monday first, as dayName() indexes it with day - 1. The macro only marks the texts for
// translation; they are looked up at each call, so a translator installed after start-up still
// applies.
const char *const dayNames[] = {
    QT_TRANSLATE_NOOP("CTimeZonesModel", "Monday"),
    QT_TRANSLATE_NOOP("CTimeZonesModel", "Tuesday"),
    QT_TRANSLATE_NOOP("CTimeZonesModel", "Wednesday"),
    QT_TRANSLATE_NOOP("CTimeZonesModel", "Thursday"),
    QT_TRANSLATE_NOOP("CTimeZonesModel", "Friday"),
    QT_TRANSLATE_NOOP("CTimeZonesModel", "Saturday"),
    QT_TRANSLATE_NOOP("CTimeZonesModel", "Sunday"),
};

const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString timeFormat = QStringLiteral("hh:mm:ss");

// The latest end a range from start may have.
QDate cappedEnd(const QDate &start, const QDate &end)
{
    // Both ends belong to the range, so it spans at most 366 dates: a start of 2024-01-01 allows
    // an end up to 2024-12-31. If either date is invalid, end passes through unchanged.
    const QDate limit = start.addDays(CTimeZonesBase::maximumRange);
    return start.isValid() && end.isValid() && end > limit ? limit : end;
}

} // namespace

CTimeZonesBase::CTimeZonesBase(QObject *parent, int id, int server, int type)
    : QAbstractItemModel(parent)
    , typeValue(type)
    , recordId(id)
    , serverId(server)
    , startValue(QDate::currentDate())
    , endValue(QDate::currentDate().addDays(7))
{
}

CTimeZonesBase::~CTimeZonesBase()
{
    delete root;
}

void CTimeZonesBase::createSources(const QString &recordSection, const QString &periodSection)
{
    periods = new CObjectList(this, periodSection, QVariantMap(), serverId);
    // An update of the period list is passed on as the model's own updated signal; day rows and
    // items are not touched by it.
    connect(periods, &CObject::updated, this, &CTimeZonesBase::updated);
    connect(this, &CTimeZonesBase::serverConnected, periods, &CObject::serverConnected);
    connect(this, &CTimeZonesBase::serverDisconnected, periods, &CObject::serverDisconnected);

    record = new CObjectItem(this, recordSection, recordId, serverId);
    connect(this, &CTimeZonesBase::serverConnected, record, &CObject::serverConnected);
    connect(this, &CTimeZonesBase::serverDisconnected, record, &CObject::serverDisconnected);
}

QModelIndex CTimeZonesBase::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    const CTimeZoneItem *parentItem
        = parent.isValid() ? static_cast<CTimeZoneItem *>(parent.internalPointer()) : root;
    CTimeZoneItem *child = parentItem ? parentItem->child(row) : nullptr;
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex CTimeZonesBase::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    CTimeZoneItem *parentItem = static_cast<CTimeZoneItem *>(index.internalPointer())->parentItem();
    // The root has no index of its own, so its children must report an invalid parent to appear as
    // top-level rows.
    if (!parentItem || parentItem == root)
        return QModelIndex();
    // Column 0 by convention: rowCount() gives children to the first column alone.
    return createIndex(parentItem->row(), 0, parentItem);
}

int CTimeZonesBase::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const CTimeZoneItem *item = parent.isValid() ? static_cast<CTimeZoneItem *>(parent.internalPointer()) : root;
    return item ? item->childCount() : 0;
}

QVariant CTimeZonesBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !root || section < 0
        || section >= root->columnCount())
        return QVariant();
    return root->value(section);
}

Qt::ItemFlags CTimeZonesBase::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

int CTimeZonesBase::settingsColumnCount() const
{
    return root ? root->columnCount() : 0;
}

void CTimeZonesBase::accountStart(const QDate &start, const QDate &end)
{
    startValue = start;
    // The date just edited wins: with start 10 May and end 3 May, both become 10 May here, while
    // accountEnd() makes both 3 May. The cap comes last because it has to measure from the start
    // finally chosen.
    endValue = end.isValid() && start.isValid() && end < start ? start : end;
    endValue = cappedEnd(startValue, endValue);
}

void CTimeZonesBase::accountEnd(const QDate &start, const QDate &end)
{
    startValue = end.isValid() && start.isValid() && end < start ? end : start;
    // A far end is cut back to the limit; the start does not move forward to meet it.
    endValue = cappedEnd(startValue, end);
}

void CTimeZonesBase::view()
{
    beginResetModel();
    // Deleted within the reset, since indexes hold raw pointers to these items. The root stays, as
    // it carries the column titles.
    root->deleteChildren();
    endResetModel();
    // The day number goes in front of the row's values, so position n of a day row is position n +
    // 1 of its item, and day row 0 shows as day 1. updated follows once, after the last row.
    for (int row = 0; row < dayRows.size(); ++row)
        addRowItem(QVariantList { row + 1 } + dayRows.at(row));
    emit updated();
}

void CTimeZonesBase::addRowItem(const QVariantList &values)
{
    const int position = root->childCount();
    beginInsertRows(QModelIndex(), position, position);
    CTimeZoneItem *item = createItem(values, root);
    // Lets a later change of the column count reach the item. Qt drops the connection when the
    // item is deleted, so view() need not undo it.
    connect(this, &CTimeZonesBase::changedColumnCount, item, &CTimeZoneItem::changedColumnCount);
    root->appendChild(item);
    endInsertRows();
}

QString CTimeZonesBase::role(int column) const
{
    return QString::fromUtf8(roleNames().value(column + Qt::UserRole + 1));
}

void CTimeZonesBase::appendRow(const QVariantList &values)
{
    // The row exists only as an item: periodDays() does not see it, and the next view() removes
    // it.
    addRowItem(values);
    emit updated();
}

CTimeZoneItem *CTimeZonesBase::createItem(const QVariantList &values, CTimeZoneItem *parent) const
{
    return new CTimeZoneItem(values, parent);
}

void CTimeZonesBase::resizeRows(int count, const QVariantList &values)
{
    // A negative count is taken as 0. Rows that remain keep their contents; only added ones start
    // with the given values.
    count = qMax(0, count);
    while (dayRows.size() < count)
        dayRows.append(values);
    while (dayRows.size() > count)
        dayRows.removeLast();
}

QVector<QPair<QDate, int>> CTimeZonesBase::periodDays(bool week) const
{
    QVector<QPair<QDate, int>> days;
    // Without day rows there is nothing to assign, and the cycle has no length to wrap at.
    if (!startValue.isValid() || !endValue.isValid() || endValue < startValue || dayRows.isEmpty())
        return days;
    int cycle = 0;
    for (QDate date = startValue; date <= endValue; date = date.addDays(1)) {
        // For a range starting on Wednesday 1 May 2024, a week begins with row 2 and a cycle with
        // row 0. A cycle of three rows then goes on 1, 2, 0, 1.
        const int row = week ? date.dayOfWeek() - 1 : cycle;
        // This matters for a week with fewer than seven rows: with five, Saturday (row 5) and
        // Sunday (row 6) are skipped. A cycle position is always below the row count.
        if (row < dayRows.size())
            days.append({ date, row });
        if (++cycle >= dayRows.size())
            cycle = 0;
    }
    return days;
}

void CTimeZonesBase::setCurrentMonth()
{
    const QDate today = QDate::currentDate();
    startValue = QDate(today.year(), today.month(), 1);
    endValue = QDate(today.year(), today.month(), today.daysInMonth());
}

void CTimeZonesBase::sendClearing()
{
    // The range has to stay the same from here until documentHead() reads it, or the saved
    // document names other dates than the ones cleared.
    const QVariantMap clearing { { QStringLiteral(":id"), QVariant() }, { QStringLiteral(":start"), startValue },
        { QStringLiteral(":end"), endValue }, { QStringLiteral(":parent"), recordId } };
    periods->deleteRecord(clearing, serverId);
}

void CTimeZonesBase::finishSave(
    const TParams &records, const QJsonObject &document, const QStringList &extraFields, const char *property)
{
    // Belongs after the deletion event of sendClearing(): the new periods lie in the same range
    // and could otherwise be cleared with the old ones.
    periods->insertRecords(records, serverId);

    const QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Indented);
    QVariantMap update { { QStringLiteral(":id"), record->id() }, { QStringLiteral(":settings"), text } };
    QStringList fields { QStringLiteral("name"), QStringLiteral("detail"), QStringLiteral("autofill") };
    fields += extraFields;
    // Each field is copied from the record under its name with a colon in front, so "name" is sent
    // as ":name".
    for (const QString &field : qAsConst(fields))
        update.insert(QLatin1Char(':') + field, record->value(field));

    // The hub gets the same text as the record; without a provider this step is left out and the
    // save goes on.
    if (g_DATAPROVIDER)
        g_DATAPROVIDER->setProperty(property, QString::fromUtf8(text));
    record->updateRecord(update);

    // Every connection goes, whichever save slot it named: a second save
    // request waits for no second deletion event.
    disconnect(periods, &CObject::deletedRecords, this, nullptr);
    // Bound to the model, so the timer is dropped if deleteThis() has already destroyed it.
    QTimer::singleShot(deletionMs, this, &QObject::deleteLater);
}

QJsonObject CTimeZonesBase::documentHead(bool week) const
{
    QJsonObject document { { QStringLiteral("type"), week ? 1 : 2 },
        { QStringLiteral("from"), startValue.toString(dateFormat) },
        { QStringLiteral("to"), endValue.toString(dateFormat) }, { QStringLiteral("timezones_count"), zoneCount } };
    if (!week)
        document.insert(QStringLiteral("length"), dayRows.size());
    return document;
}

bool CTimeZonesBase::beginReading(int maximumZones, QJsonArray *days)
{
    if (settingsRead)
        return false;
    // Set before the parsing, so a failed reading is not repeated and its error is reported once.
    settingsRead = true;
    const QString text = record->view(QStringLiteral("settings"));
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(text.toUtf8(), &error);
    const QJsonObject document = parsed.object();
    const QJsonValue dayList = document.value(QStringLiteral("days"));
    // A missing "days" key is accepted and gives an empty list; a value of another type stops the
    // reading before dates or zone count are changed.
    if (!parsed.isObject() || !(dayList.isArray() || dayList.isUndefined())) {
        // An empty field is a record that was never saved; anything else
        // was written by someone else, and the operator is told.
        if (!text.trimmed().isEmpty()) {
            qCWarning(lcAttendance).noquote() << metaObject()->className() + QStringLiteral("::updateSettings()")
                                 << "record" << recordId << "settings not read:"
                                 << (error.error != QJsonParseError::NoError ? error.errorString()
                                         : parsed.isObject()                 ? QStringLiteral("\"days\" is no array")
                                                                             : QStringLiteral("no object"));
            RecordsHub::showError(serverId,
                QCoreApplication::translate("CTimeZonesModel", "The schedule settings of the record cannot be read"));
        }
        return false;
    }
    // A missing or malformed date becomes invalid and replaces the default range; periodDays()
    // then returns nothing.
    startValue = QDate::fromString(document.value(QStringLiteral("from")).toString(), dateFormat);
    endValue = QDate::fromString(document.value(QStringLiteral("to")).toString(), dateFormat);
    const double count = document.value(QStringLiteral("timezones_count")).toDouble(1);
    // Compared as a double before the cast, because a number too large for int must not be
    // converted. With a maximum of 4, 9 gives 4, 2.9 gives 2 and 0 gives 1; a missing count also
    // gives 1.
    zoneCount = count >= maximumZones ? maximumZones : count < 1 ? 1 : int(count);
    *days = dayList.toArray();
    return true;
}

void CTimeZonesBase::endReading()
{
    // Rows first, so that receivers of uploadSettings already find the table rebuilt.
    view();
    emit uploadSettings(typeValue, dayRows.size(), zoneCount, startValue, endValue);
}

QTime CTimeZonesBase::cellTime(const QString &text)
{
    // Reads fixed positions: "08:30" gives 8 and 30, whatever character stands between them. An
    // empty text gives midnight, while "25:00" gives an invalid time.
    return QTime(text.mid(0, 2).toInt(), text.mid(3, 2).toInt(), 0, 0);
}

QString CTimeZonesBase::documentText(const QVariant &value)
{
    const QTime time = value.toTime();
    return time.isValid() ? time.toString(timeFormat) : QString();
}

QTime CTimeZonesBase::documentTime(const QJsonValue &value)
{
    // Only a missing key means midnight. The empty text documentText() writes for an invalid time
    // reads back as invalid, so an unset time survives a save and a reading.
    return QTime::fromString(value.isUndefined() ? QStringLiteral("00:00:00") : value.toString(), timeFormat);
}

QString CTimeZonesBase::dayName(int day)
{
    if (day < 1 || day > 7)
        return QString();
    // The context must equal the one in dayNames, or the translation is not found.
    return QCoreApplication::translate("CTimeZonesModel", dayNames[day - 1]);
}

QString CTimeZonesBase::dayText(const QVariant &number, bool week) const
{
    const int day = number.toInt();
    if (week && day >= 1 && day <= 7)
        return dayName(day);
    // Reached for cycles and for numbers outside 1 to 7, so day 8 shows as "8" even in a week; a
    // value that is no number shows as "0".
    return QString::number(day);
}
