/*
 * Presents a short list of event records as flat rows, the last record first. The tree nodes hold
 * record numbers rather than data, so each getter maps its row to a record and reads the list
 * afresh. view() rebuilds the rows from nothing, while a change of the records refills, adds or
 * removes nodes in place. Announcements of such changes are at least announceInterval apart, and
 * changes in between are merged into the next one.
 */
#include "ceventsqueuemodel.h"

#include "cabstractdataprovider.h"
#include "cobjectlist.h"
#include "ctreeitem.h"
#include "journalslog.h"

#include <QRegularExpression>

namespace {

const QString queueSection = QStringLiteral("EventsQueue");
const QString viewDateField = QStringLiteral("view_date");
const QString personField = QStringLiteral("person");
const QString periodField = QStringLiteral("period");
const int queueLimit = 30;
const int firstRole = Qt::UserRole + 1;

QDateTime invalidMoment()
{
    // The five-digit year does not fit "yyyy", so parsing fails and the result is an invalid
    // QDateTime, which callers can test with isValid().
    return QDateTime::fromString(QStringLiteral("00001-01-01 00:00:00"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The shown person's words, runs of blanks counting as one.
QStringList personWords(const QString &person)
{
    return person.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

CEventsQueueModel::CEventsQueueModel(QObject *parent, int server, const QVariantMap &filter)
    : CObjectModel(parent, nullptr, server, queueSection, filter)
    , queueServer(server)
{
    // Without a list the limit and the connections are skipped, and the getters later answer with
    // their defaults.
    if (CObjectList *list = object()) {
        list->setLimit(queueLimit);
        connect(list, &CObjectList::connected, this, &CEventsQueueModel::connected);
        // The records' changes are applied in place and announced together.
        disconnect(list, &CObject::updated, this, &CEventsQueueModel::onListUpdated);
        // Takes the place of the base class's slot disconnected above; with both connected, one
        // change would be handled twice.
        connect(list, &CObject::updated, this, &CEventsQueueModel::onRecordsChanged);
    }
    noneRefrash();
    announceTimer.setSingleShot(true);
    connect(&announceTimer, &QTimer::timeout, this, &CEventsQueueModel::announce);
}

// The rows are flat under the root, so collapsing and expanding have nothing to do.
void CEventsQueueModel::parentCollapsed(const QModelIndex &) { }

void CEventsQueueModel::parentExpanded(const QModelIndex &) { }

QVariant CEventsQueueModel::data(const QModelIndex &index, int role) const
{
    CTreeItem *node = index.isValid() ? item(index) : nullptr;
    CObjectList *list = records();
    // Roles run from firstRole up to and including firstRole plus the number of fields: with 5
    // fields, 6 roles are accepted.
    if (!node || !list || role < firstRole || role > firstRole + list->fields().size())
        return QVariant();
    // The answer is the record number whatever the role or column; the shown values come from the
    // item methods.
    return node->row;
}

// Besides choosing the records this writes the date marks into the list, so it must run before the
// rows are announced to views that ask itemViewDate().
QVector<int> CEventsQueueModel::shownRecords()
{
    QVector<int> shown;
    CObjectList *list = records();
    if (!list || list->rowCount() == 0)
        return shown;
    datesShown.clear();
    shown.reserve(list->rowCount());
    const QString search = textFilter().toLower();
    // Going backwards puts the last record in row 0: of 5 records, row 0 shows record 4 and row 4
    // record 0.
    for (int record = list->rowCount() - 1; record >= 0; --record) {
        if (!search.isEmpty() && !matches(list, record, search)) {
            // A record hidden by the search loses its mark, and the next shown record of that date
            // gets it instead.
            list->setCustomData(record, viewDateField, false);
            continue;
        }
        const QDateTime when = list->value(record, periodField).toDateTime();
        const QDate date = when.date();
        // Rows dated 2, 2 and 1 of a month get true, false and true. The dates seen are remembered
        // for the whole pass, so one that returns further down gets no second header.
        const bool mark = shown.isEmpty() || !datesShown.contains(date);
        if (!datesShown.contains(date))
            datesShown.append(date);
        if (lcJournals().isDebugEnabled()) {
            qCDebug(lcJournals).noquote() << when.toString(Qt::ISODate) + QStringLiteral(" << ")
                    + QString::number(record) + QStringLiteral(" << ")
                    + (mark ? QStringLiteral("true") : QStringLiteral("false"));
        }
        list->setCustomData(record, viewDateField, mark);
        shown.append(record);
    }
    return shown;
}

void CEventsQueueModel::view()
{
    setRefreshing(true);
    resetTree();
    emit cleared();
    setRefreshing(false);
    CObjectList *list = records();
    const QVector<int> shown = shownRecords();
    for (int record : shown)
        appendRow(list, record);
    // The signals below already cover any waiting announcement, so the timer is stopped and the
    // count of changed rows cleared.
    announceTimer.stop();
    changedRows = 0;
    ++announced;
    // A full rebuild counts as an announcement, so record changes that follow closely wait for the
    // interval.
    lastAnnounced.start();
    emit revisionChanged();
    emit updated();
}

void CEventsQueueModel::onRecordsChanged()
{
    CObjectList *list = records();
    const QVector<int> shown = shownRecords();
    const int held = rootItem()->children().size();
    const int kept = qMin(held, shown.size());
    // Existing nodes are refilled rather than replaced, since a change in the list can shift the
    // record behind each row. With 5 rows held and 7 to show, rows 0 to 4 are refilled and 5 and 6
    // inserted.
    for (int row = 0; row < kept; ++row)
        fillNode(rootItem()->children().at(row), list, shown.at(row));
    // The largest count since the last announcement is kept, so a later, smaller change does not
    // narrow the range still to be announced.
    changedRows = qMax(changedRows, kept);
    if (shown.size() > held) {
        // Qt requires this call before the tree changes and endInsertRows() after it, with the
        // exact range of new rows.
        beginInsertRows(QModelIndex(), held, shown.size() - 1);
        for (int row = held; row < shown.size(); ++row) {
            auto *node = new CTreeItem(rootItem(), this, list, 1, 1);
            fillNode(node, list, shown.at(row));
            rootItem()->appendChild(node);
        }
        endInsertRows();
        // Sent only after the insertion is finished, when receivers may use the new indexes.
        for (int row = held; row < shown.size(); ++row)
            emit appendItem(createIndex(row, 0, rootItem()->children().at(row)));
    } else if (shown.size() < held) {
        beginRemoveRows(QModelIndex(), shown.size(), held - 1);
        while (rootItem()->children().size() > shown.size()) {
            // Taking the last child leaves the positions of the remaining rows alone. The node is
            // detached before it is deleted, so the root never holds a dangling pointer.
            CTreeItem *node = rootItem()->children().last();
            rootItem()->takeChild(node);
            delete node;
        }
        endRemoveRows();
        // Rows just removed must not appear in the coming dataChanged range.
        changedRows = qMin(changedRows, shown.size());
    }
    // A waiting announcement will carry this change too; restarting the timer could put it off
    // without end under a steady stream of events.
    if (announceTimer.isActive())
        return;
    // Before the first announcement the clock is invalid, and the whole interval counts as passed,
    // so that one goes out at once.
    const qint64 since = lastAnnounced.isValid() ? lastAnnounced.elapsed() : announceInterval;
    if (since >= announceInterval)
        announce();
    else
        announceTimer.start(int(announceInterval - since));
}

void CEventsQueueModel::announce()
{
    announceTimer.stop();
    // The tree may have become shorter since the count was taken, and an index past its end would
    // be invalid.
    const int rows = qMin(changedRows, rootItem()->children().size());
    changedRows = 0;
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0));
    ++announced;
    lastAnnounced.start();
    emit revisionChanged();
    emit updated();
}

// The search text must already be in lower case, since only the list's side is lowered here. It is
// compared with the shown text of the columns, and one match is enough.
bool CEventsQueueModel::matches(CObjectList *list, int record, const QString &search) const
{
    const int columns = list->headers().size();
    for (int column = 0; column < columns; ++column) {
        if (list->view(record, column).toLower().contains(search))
            return true;
    }
    return false;
}

void CEventsQueueModel::fillNode(CTreeItem *node, CObjectList *list, int record) const
{
    // This is the record's number in the list, not the event's id; the id goes into itemName as
    // text. Numbers shift as the list changes, hence the refilling in onRecordsChanged().
    node->itemId = record;
    node->itemServer = queueServer;
    node->itemType = queueSection;
    node->itemName = QString::number(list->id(record));
    node->itemFlags = list->flags(record, QStringLiteral("id"));
    node->itemValue = record;
    node->row = record;
}

void CEventsQueueModel::appendRow(CObjectList *list, int record)
{
    auto *node = new CTreeItem(rootItem(), this, list, 1, 1);
    fillNode(node, list, record);
    const int position = rootItem()->children().size();
    beginInsertRows(QModelIndex(), position, position);
    rootItem()->appendChild(node);
    endInsertRows();
    emit appendItem(createIndex(position, 0, node));
}

// The shared guard of the getters: -1 stands for no list, a row out of range, or a node whose
// record number the list no longer reaches. The last can happen between a change of the list and
// the refilling of the rows.
int CEventsQueueModel::recordOf(int row) const
{
    CObjectList *list = records();
    const QVector<CTreeItem *> &rows = rootItem()->children();
    if (!list || row < 0 || row >= rows.size())
        return -1;
    const int record = rows.at(row)->row;
    return record >= 0 && record < list->rowCount() ? record : -1;
}

QString CEventsQueueModel::shown(int row, const QString &field) const
{
    const int record = recordOf(row);
    return record < 0 ? QString() : records()->view(record, field);
}

int CEventsQueueModel::linked(int row, const QString &field) const
{
    const int record = recordOf(row);
    // 0 also stands for a missing row, and as an event type it leads the queue delegate to its
    // unknown class.
    return record < 0 ? 0 : records()->link(record, field);
}

QDateTime CEventsQueueModel::period(int row) const
{
    const int record = recordOf(row);
    return record < 0 ? QDateTime() : records()->value(record, periodField).toDateTime();
}

bool CEventsQueueModel::itemExist(int row) const
{
    const QVector<CTreeItem *> &rows = rootItem()->children();
    // Looks at the tree alone, so a row can exist here while recordOf() still gives -1 for it.
    return row >= 0 && row < rows.size() && rows.at(row)->itemId != -1;
}

bool CEventsQueueModel::itemViewDate(int row) const
{
    const int record = recordOf(row);
    return record >= 0 && records()->value(record, viewDateField).toBool();
}

QString CEventsQueueModel::itemCaption(int row) const
{
    return shown(row, personField);
}

QString CEventsQueueModel::itemPicture(int row) const
{
    return shown(row, QStringLiteral("photo")).trimmed();
}

QString CEventsQueueModel::itemDescription(int row) const
{
    const QString district = shown(row, QStringLiteral("district"));
    const QString post = shown(row, QStringLiteral("post"));
    // A post is shown only together with a district; without a district the result is empty.
    if (!district.isEmpty() && !post.isEmpty())
        return district + QStringLiteral(", ") + post;
    return district;
}

QString CEventsQueueModel::itemChannel(int row) const
{
    return shown(row, QStringLiteral("channel"));
}

int CEventsQueueModel::itemId(int row) const
{
    const int record = recordOf(row);
    return record < 0 ? 0 : records()->id(record);
}

int CEventsQueueModel::itemType(int row) const
{
    return linked(row, QStringLiteral("type"));
}

int CEventsQueueModel::itemDirection(int row) const
{
    return linked(row, QStringLiteral("direction"));
}

int CEventsQueueModel::camera(int row, const QString &field) const
{
    // A row without a record falls back to the last record, the one at the top of an unfiltered
    // queue, so a caller passing -1 gets the cameras of that event.
    if (recordOf(row) >= 0)
        return linked(row, field);
    CObjectList *list = records();
    if (!list || list->rowCount() == 0)
        return 0;
    return list->link(list->rowCount() - 1, field);
}

int CEventsQueueModel::itemEntryCamera(int row) const
{
    return camera(row, QStringLiteral("entry_camera"));
}

int CEventsQueueModel::itemExitCamera(int row) const
{
    return camera(row, QStringLiteral("exit_camera"));
}

QString CEventsQueueModel::itemDate(int row) const
{
    if (recordOf(row) < 0)
        return QString();
    const QDate date = period(row).date();
    // The month name comes from the data provider's locale, or from the default one when there is
    // no provider.
    return QString::number(date.day()) + QLatin1Char(' ')
        + (g_DATAPROVIDER ? g_DATAPROVIDER->locale() : QLocale()).monthName(date.month(), QLocale::LongFormat)
        + QLatin1Char(' ') + QString::number(date.year());
}

QString CEventsQueueModel::itemTime(int row) const
{
    return recordOf(row) < 0 ? QStringLiteral("00:00:00") : period(row).toString(QStringLiteral("hh:mm:ss"));
}

QString CEventsQueueModel::itemDateTime(int row) const
{
    return recordOf(row) < 0 ? QStringLiteral("00001-01-01 00:00:00")
                             : period(row).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QDateTime CEventsQueueModel::itemArchiveStart(int row) const
{
    // The archive span runs from 10 seconds before the event to 60 after it: 12:00:00 gives
    // 11:59:50 to 12:01:00.
    return recordOf(row) < 0 ? invalidMoment() : period(row).addSecs(-10);
}

QDateTime CEventsQueueModel::itemArchiveEnd(int row) const
{
    return recordOf(row) < 0 ? invalidMoment() : period(row).addSecs(60);
}

QString CEventsQueueModel::itemName(int row) const
{
    const QString person = shown(row, personField).trimmed();
    return person.isEmpty() ? tr("Empty") + QStringLiteral("...") : person;
}

QString CEventsQueueModel::itemFirstName(int row) const
{
    const QStringList words = personWords(shown(row, personField));
    // Takes the second and third words and drops the rest: "A B C D" gives "B C", "A B" gives "B",
    // and a single word gives an empty text.
    if (words.size() >= 3)
        return words.at(1) + QLatin1Char(' ') + words.at(2);
    return words.size() == 2 ? words.at(1) : QString();
}

QString CEventsQueueModel::itemLastName(int row) const
{
    const QString person = shown(row, personField).trimmed();
    return person.section(QLatin1Char(' '), 0, 0);
}

QString CEventsQueueModel::itemHistory(int row) const
{
    return shown(row, QStringLiteral("history")).trimmed();
}

QVariantMap CEventsQueueModel::itemHistoryParams(int row) const
{
    const int record = recordOf(row);
    if (record < 0)
        return QVariantMap();
    CObjectList *list = records();
    // Person and category are passed as links rather than shown text, and the channels come from
    // the queue's own filter, so the history keeps the same selection of channels.
    return { { personField, list->link(record, personField) }, { periodField, period(row) },
        { QStringLiteral("category"), list->link(record, QStringLiteral("category")) },
        { QStringLiteral("channels"), list->filter().value(QStringLiteral(":channels")) } };
}
