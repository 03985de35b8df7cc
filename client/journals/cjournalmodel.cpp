#include "cjournalmodel.h"
#include "journalfilter.h"

#include "cabstractdataprovider.h"
#include "cconverter.h"

#include <QDateTime>
#include <QTimer>

#include <utility>

namespace {

const QString sectionKey = QStringLiteral("section");
const QString mapKey = QStringLiteral("map");
const QString paramsKey = QStringLiteral("params");
const QString stdType = QStringLiteral("Std");

void showError(int server, const QByteArray &body)
{
    if (g_DATAPROVIDER)
        g_DATAPROVIDER->showMessage(CMessageWidget::Error, server, QString::fromUtf8(body));
}

} // namespace

CJournalModel::CJournalModel(QObject *parent, int server, const QString &section, const QVariantMap &filter)
    : CPipeModel(parent, server)
{
    journalSection = section;
    serverFilter = filter;
    liveFilter = todayFilter();
    announcement = new QTimer(this);
    announcement->setSingleShot(true);
    connect(announcement, &QTimer::timeout, this, &CJournalModel::announceLiveRows);
    createMap();
}

CJournalModel::~CJournalModel()
{
    unsubscribe();
    execute(QStringLiteral("removeMap(section, params)"), { { sectionKey, journalSection }, { mapKey, journalMapId } },
        nullptr, journalServer);
}

QVariantMap CJournalModel::buildFilter(
    const QDateTime &start, const QDateTime &end, const QString &search, const QVariantMap &choices) const
{
    const JournalKind kind = journalSection == QLatin1String("IntercomEvents") ? JournalKind::IntercomEvents
        : journalSection == QLatin1String("Activity")                          ? JournalKind::Activity
                                                                               : JournalKind::Events;
    const SJournalFilter built = buildJournalFilter(kind, start, end, search, choices);
    if (built.server.isEmpty())
        return {};
    // The period holds nothing: the journal comes out empty, and says why.
    if (start.isValid() && end.isValid() && end < start)
        showError(journalServer, tr("The end of the journal period is before its start.").toUtf8());
    return { { QStringLiteral("value"), built.server }, { QStringLiteral("eventsFilter"), built.events } };
}

QVariantMap CJournalModel::todayFilter()
{
    const QDate today = QDate::currentDate();
    return {
        { QStringLiteral("start"), QDateTime(today, QTime(0, 0, 0)) },
        { QStringLiteral("end"), QDateTime(today, QTime(23, 59, 59)) },
    };
}

bool CJournalModel::containsString(const QVariant &value, const QString &text)
{
    return value.toString().toUpper().contains(text, Qt::CaseSensitive);
}

void CJournalModel::createMap()
{
    execute(QStringLiteral("createMap(section, params)"),
        { { sectionKey, journalSection }, { mapKey, journalMapId },
            { paramsKey, CConverter::array(TParams { serverFilter }) } },
        &CJournalModel::mapReply, journalServer);
}

void CJournalModel::updatePage(int offset, int limit)
{
    const QVariantMap page { { QStringLiteral("offset"), offset }, { QStringLiteral("limit"), limit } };
    ++pagesAsked;
    execute(QStringLiteral("selectPage(section, params)"),
        { { sectionKey, journalSection }, { mapKey, journalMapId }, { paramsKey, CConverter::array(TParams { page }) } },
        &CJournalModel::pageReply, journalServer);
}

void CJournalModel::setFilter(const QVariantMap &value, const QVariantMap &eventsFilter)
{
    serverFilter = value;
    liveFilter = eventsFilter;
    createMap();
}

void CJournalModel::mapReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &header, const QByteArray &body)
{
    if (!provider || header.isEmpty() || body.isEmpty())
        return;
    if (!success)
        return showError(server, body);
    static_cast<CJournalModel *>(provider)->applyMap(server, header, body);
}

void CJournalModel::applyMap(int server, const QByteArray &header, const QByteArray &body)
{
    readHeader(header);
    beginResetModel();
    setCount(CConverter::integer(body));
    mapRows = count;
    ids.clear();
    cache.clear();
    endResetModel();
    // The step and the window offset stay: the view keeps its position. A
    // page asked of the old map (or never sent) is not waited for.
    pagesAsked = 0;
    updatePage(0, windowRows);
    emit updated();
    subscribe(journalSection, server);
}

void CJournalModel::pageReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &body)
{
    if (!provider)
        return;
    auto *model = static_cast<CJournalModel *>(provider);
    model->pagesAsked = qMax(0, model->pagesAsked - 1);
    if (body.isEmpty())
        return;
    if (!success)
        return showError(server, body);
    model->applyPage(body);
}

void CJournalModel::applyPage(const QByteArray &body)
{
    const QVariantMap page = CConverter::parseParams(body);
    const TRows rows = CConverter::parseData(page.value(QStringLiteral("data")).toByteArray());
    int row = page.value(QStringLiteral("offset")).toInt();
    const QMap<int, QVector<QVariant>> held = std::exchange(cache, {});
    ids.clear();
    const int idPosition = qMax(0, fieldIndex(QStringLiteral("id")));
    const int fieldCount = fields.size();
    for (const QVector<QVariant> &values : rows) {
        if (values.size() != fieldCount)
            continue;
        ids.append(values.at(idPosition).toInt());
        cache.insert(row++, values);
    }
    // The live rows held right after the page's last row stay, up to the
    // first gap, and so do the newest window of them: a journal that follows
    // its newest rows keeps in view those that came while the page was on its
    // way, and one that goes back to them from far up finds them.
    const int newest = qMax(mapRows, count - windowRows);
    for (auto kept = held.lowerBound(row); kept != held.constEnd(); ++kept) {
        const bool following = kept.key() == row && row >= mapRows;
        if (!following && kept.key() < newest)
            continue;
        if (idPosition < kept->size())
            ids.append(kept->at(idPosition).toInt());
        cache.insert(kept.key(), kept.value());
        if (following)
            ++row;
    }
    pagePending = false;
    emit updated();
}

void CJournalModel::scroll(int position, int)
{
    if (position != requestedPosition || !lastMove.isValid())
        lastMove.start();
    requestedPosition = position;
    QTimer::singleShot(settleInterval, this, &CJournalModel::onScrolled);
}

void CJournalModel::onScrolled()
{
    const int position = requestedPosition;
    if (position != checkedPosition) {
        checkedPosition = position;
        QTimer::singleShot(settleInterval, this, &CJournalModel::onScrolled);
        return;
    }
    // Each call starts its own check, so two checks can fall between the same
    // two moves of a drag: the position has settled only when it has not
    // moved for a whole interval.
    if (lastMove.isValid() && lastMove.elapsed() < settleInterval) {
        QTimer::singleShot(settleInterval - int(lastMove.elapsed()), this, &CJournalModel::onScrolled);
        return;
    }
    const int settled = position / (rowHeight * stepRows);
    if (settled == step)
        return;
    step = settled;
    const int from = qMax(0, (settled - 1) * stepRows);
    if (from == offset)
        return;
    offset = from;
    updatePage(from, windowLimit(from));
}

int CJournalModel::windowLimit(int from) const
{
    return from + windowRows <= count ? windowRows : count - from;
}

bool CJournalModel::rowVisible(int row)
{
    if (cache.isEmpty())
        return false;
    if (cache.contains(row))
        return true;
    if (row < offset || row > offset + cache.size())
        return false;
    if (pagePending)
        return false;
    if (row < cache.firstKey() || row > cache.lastKey())
        return false;
    pagePending = true;
    updatePage(offset, windowLimit(offset));
    return false;
}

int CJournalModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : announced;
}

int CJournalModel::columnCount(const QModelIndex &) const
{
    return columns;
}

QVariant CJournalModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    const int column = role - (Qt::UserRole + 1);
    const QString name = headerNames.value(column);
    const auto row = cache.constFind(index.row());
    if (name.isEmpty() || row == cache.constEnd() || row->isEmpty())
        return QVariant();
    const int position = fieldIndex(headerTypes.value(column) == stdType ? name : name + QStringLiteral("_name"));
    return position < 0 || position >= row->size() ? QVariant() : row->at(position);
}

QVariant CJournalModel::cell(int row, int column, const QString &plain, const QString &suffix) const
{
    QString field = plain;
    if (column >= 0) {
        field = headerNames.value(column);
        if (headerTypes.value(column, stdType) != stdType)
            field += suffix;
    }
    if (cache.isEmpty())
        return QVariant();
    const QVector<QVariant> values = cache.value(row);
    const int position = fieldIndex(field);
    return position < 0 || position >= values.size() ? QVariant() : values.at(position);
}

QVariant CJournalModel::value(int row, int column) const
{
    return cell(row, column, QStringLiteral("id"), QStringLiteral("_id"));
}

QVariant CJournalModel::value(int row, const QString &field) const
{
    return value(row, field.isEmpty() ? -1 : headerIndex(field));
}

QString CJournalModel::view(int row, int column) const
{
    return cell(row, column, QStringLiteral("name"), QStringLiteral("_name")).toString();
}

QString CJournalModel::view(int row, const QString &field) const
{
    QString name = field;
    if (name == QLatin1String("id") && headerIndex(QStringLiteral("name")) >= 0)
        name = QStringLiteral("name");
    return view(row, name.isEmpty() ? -1 : headerIndex(name));
}

void CJournalModel::deleteThis()
{
    deleteLater();
}

void CJournalModel::onServerConnected(int server)
{
    if (server == journalServer || journalServer == 0)
        createMap();
}

void CJournalModel::onServerDisconnected(int server)
{
    if (server != journalServer && journalServer != 0)
        return;
    // No reset: views keep their rows, shown as not loaded, until the next map.
    setCount(0);
    pagesAsked = 0;
    ids.clear();
    cache.clear();
    emit updated();
}

bool CJournalModel::searchAccepts(const QVariantMap &event, const QStringList &searched) const
{
    const QString text = serverFilter.value(QStringLiteral(":search_str")).toString();
    if (text.isEmpty())
        return true;
    for (const QString &field : searched) {
        if (containsString(event.value(field), text))
            return true;
    }
    return false;
}

bool CJournalModel::periodAccepts(const QVariantMap &event) const
{
    const QDateTime period = event.value(QStringLiteral("period")).toDateTime();
    if (!period.isValid())
        return false;
    const QDateTime start = liveFilter.value(QStringLiteral("start")).toDateTime();
    const QDateTime end = liveFilter.value(QStringLiteral("end")).toDateTime();
    return !(start.isValid() && period < start) && !(end.isValid() && period > end);
}

bool CJournalModel::listAccepts(const QVariantMap &event, const QString &key, const QString &field) const
{
    const QVariantList list = liveFilter.value(key).toList();
    return list.isEmpty() || list.contains(event.value(field));
}

QVector<QVariant> CJournalModel::liveRow(const QVariantMap &event) const
{
    QVector<QVariant> row;
    row.reserve(fields.size());
    for (const QString &field : fields)
        row.append(event.value(field));
    return row;
}

void CJournalModel::receivedEvent(int, const QString &section, const QVariantMap &event)
{
    if (section != journalSection || event.value(QStringLiteral("operation"), QStringLiteral("none")).toString()
            != QLatin1String("insert"))
        return;
    if (!accepts(event))
        return;
    const int id = event.value(QStringLiteral("id")).toInt();
    if (ids.contains(id))
        return;
    ids.append(id);
    cache.insert(count, liveRow(event));
    ++count;
    boundLiveRows();
    // A row after a quiet while is announced at once; the rows that follow it
    // closely wait for the end of the interval, so that a journal receiving
    // many events a second moves and redraws its views a few times a second
    // rather than for each event.
    if (announcement->isActive())
        return;
    const qint64 since = lastAnnouncement.isValid() ? lastAnnouncement.elapsed() : qint64(liveInterval);
    if (since >= liveInterval)
        announceLiveRows();
    else
        announcement->start(int(liveInterval - since));
}

void CJournalModel::announceLiveRows()
{
    announcement->stop();
    lastAnnouncement.start();
    if (count <= announced)
        return;
    beginInsertRows(QModelIndex(), announced, count - 1);
    announced = count;
    endInsertRows();
    emit updated();
}

void CJournalModel::setCount(int rows)
{
    announcement->stop();
    count = rows;
    announced = rows;
}

// A journal that follows its newest rows moves all the time, so no page comes
// to replace the cache and every live row would stay for as long as the page
// is open. Once the cache holds twice the window it is bounded. When the rows
// in view lie in the window, the window's rows stay, with the newest window of
// live rows; the live rows between them go (a settled position beyond the
// window asks its page). Otherwise the view follows the newest rows: only the
// newest window is kept and the window starts there; the step is forgotten,
// so the next settled position asks its page again. Not while a page is on its
// way: its reply is for the window it was asked for.
void CJournalModel::boundLiveRows()
{
    if (pagesAsked > 0 || cache.size() <= 2 * windowRows)
        return;
    const int newest = count - windowRows;
    const int viewed = requestedPosition / rowHeight;
    const int idPosition = qMax(0, fieldIndex(QStringLiteral("id")));
    const auto release = [this, idPosition](QMap<int, QVector<QVariant>>::iterator row) {
        const QVector<QVariant> &values = row.value();
        if (idPosition < values.size())
            ids.removeOne(values.at(idPosition).toInt());
        return cache.erase(row);
    };
    if (viewed >= offset && viewed < offset + windowRows) {
        const int windowEnd = offset + windowRows;
        for (auto row = cache.begin(); row != cache.end() && cache.size() > 2 * windowRows;) {
            if (row.key() < offset || (row.key() >= windowEnd && row.key() < newest))
                row = release(row);
            else
                ++row;
        }
        if (cache.size() <= 2 * windowRows)
            return;
    }
    while (!cache.isEmpty() && cache.firstKey() < newest)
        release(cache.begin());
    offset = newest;
    step = -1;
}
