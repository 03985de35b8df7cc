/*
 * Filters the records of a visits list down to one zone and serves them as a flat table.
 * onVisitsUpdated() rebuilds everything: rows maps a row number to a record id, and records maps
 * that id to its values. Lookups by column go through the headers to a field name and then to its
 * position in the values; name(), descriptor(), period() and photo() are built on these lookups.
 */
#include "cvisitsmodel.h"

#include "cobject.h"
#include "planslog.h"

namespace {

// Shared by all models; while it is null, now() reads the system clock.
QDateTime (*clockNow)() = nullptr;

QDateTime now()
{
    return clockNow ? clockNow() : QDateTime::currentDateTime();
}

} // namespace

CVisitsModel::CVisitsModel(CObject *visits, int server, int zone)
    : QAbstractItemModel(visits)
    , list(visits)
    , serverId(server)
    , zoneId(zone)
{
    if (!list)
        return;
    connect(list, &CObject::updated, this, &CVisitsModel::onVisitsUpdated);
    // Fills the model at once, since the list's signal only reports later changes.
    onVisitsUpdated();
}

CVisitsModel::~CVisitsModel()
{
    qCDebug(lcPlans).noquote() << "CVisitsModel::~CVisitsModel()";
}

void CVisitsModel::setClock(QDateTime (*clock)())
{
    clockNow = clock;
}

void CVisitsModel::onVisitsUpdated()
{
    if (!list)
        return;
    // The new rows are gathered in local maps, so the model stays empty between the reset and the
    // insertion that views are told about.
    const QVector<SRecord> listed = list->records();
    fieldNames = list->fields();
    columns = list->headers();

    beginResetModel();
    records.clear();
    rows.clear();
    endResetModel();

    const int actual = fieldNames.indexOf(QStringLiteral("actual"));
    const int area = fieldNames.indexOf(QStringLiteral("area_id"));
    QMap<int, int> taken;
    QMap<int, QVector<QVariant>> values;
    // Without both fields no record can be matched, and the model stays empty.
    if (actual >= 0 && area >= 0) {
        for (const SRecord &record : listed) {
            if (record.values.value(actual).toInt() != 1 || record.values.value(area).toInt() != zoneId)
                continue;
            // The current size serves as the next row number, so rows run from 0 without gaps
            // whatever records were skipped. Two records with one id would take two rows, both
            // showing the later values.
            taken.insert(taken.size(), record.id);
            values.insert(record.id, record.values);
        }
    }
    qCDebug(lcPlans).noquote() << "CVisitsModel::onVisitsUpdated() records count = " << listed.size() << ", viewed "
                               << taken.size();
    // An empty result must skip the insertion, as its last row would be -1.
    if (!taken.isEmpty()) {
        beginInsertRows(QModelIndex(), 0, taken.size() - 1);
        rows = taken;
        records = values;
        endInsertRows();
    }
    emit updated();
}

QModelIndex CVisitsModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex CVisitsModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int CVisitsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int CVisitsModel::columnCount(const QModelIndex &parent) const
{
    // One column is reported however many headers there are; the other fields are reached through
    // value() and view().
    return parent.isValid() || fieldNames.isEmpty() ? 0 : 1;
}

// Every role reads the record id, except the size hint, which views take for a size.
QVariant CVisitsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role == Qt::SizeHintRole)
        return QVariant();
    return rows.value(index.row(), 0);
}

QVariant CVisitsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !columns.contains(section))
        return QVariant();
    return columns.value(section).name;
}

Qt::ItemFlags CVisitsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? QAbstractItemModel::flags(index) : Qt::NoItemFlags;
}

QHash<int, QByteArray> CVisitsModel::roleNames() const
{
    QHash<int, QByteArray> roles;
    // Roles are numbered from Qt::UserRole + 1 in the order of the column keys, so a role's number
    // depends on the headers present.
    int role = Qt::UserRole + 1;
    for (const SHeader &header : columns)
        roles.insert(role++, header.name.toUtf8());
    return roles;
}

int CVisitsModel::server(int) const
{
    return list ? serverId : 0;
}

QVector<QVariant> CVisitsModel::recordOf(int row) const
{
    // An unknown row falls back to id 0 and, if no record has that id, to an empty vector, from
    // which later reads yield null values.
    return records.value(rows.value(row, 0));
}

QVariant CVisitsModel::value(int row, int column) const
{
    // A negative column reads the record's own id. A plain header is stored under its own name,
    // any other as a pair of fields: for "post", value() reads "post_id" and view() reads
    // "post_name". A field that is absent has position -1, which gives a null value.
    QString field = QStringLiteral("id");
    if (column >= 0) {
        const SHeader header = columns.value(column);
        field = header.isPlain() ? header.name : header.name + QStringLiteral("_id");
    }
    return recordOf(row).value(fieldNames.indexOf(field));
}

QString CVisitsModel::view(int row, int column) const
{
    QString field = QStringLiteral("name");
    if (column >= 0) {
        const SHeader header = columns.value(column);
        field = header.isPlain() ? header.name : header.name + QStringLiteral("_name");
    }
    return recordOf(row).value(fieldNames.indexOf(field)).toString();
}

QVariant CVisitsModel::value(int row, const QString &name) const
{
    // An empty name and a name with no column both become -1, which reads the id.
    return value(row, name.isEmpty() ? -1 : headerIndex(name));
}

QString CVisitsModel::view(int row, const QString &name) const
{
    QString column = name;
    // The id is of no use as text, so it is shown as the name when the list has such a column.
    if (column == QLatin1String("id") && headerIndex(QStringLiteral("name")) >= 0)
        column = QStringLiteral("name");
    return view(row, column.isEmpty() ? -1 : headerIndex(column));
}

int CVisitsModel::headerIndex(const QString &name) const
{
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        if (it.value().name == name)
            return it.key();
    }
    return -1;
}

int CVisitsModel::fieldIndex(const QString &name) const
{
    return fieldNames.indexOf(name);
}

QString CVisitsModel::name(int row) const
{
    return view(row, QStringLiteral("person")).trimmed();
}

QString CVisitsModel::descriptor(int row) const
{
    const QString post = view(row, QStringLiteral("post")).trimmed();
    const QString district = view(row, QStringLiteral("district")).trimmed();
    if (!post.isEmpty() && !district.isEmpty())
        return post + QStringLiteral(", ") + district;
    // With one part missing the other stands alone, without a comma; with both missing the result
    // is empty.
    return post.isEmpty() ? district : post;
}

QString CVisitsModel::period(int row) const
{
    const QDateTime start = value(row, QStringLiteral("start")).toDateTime();
    // 3725 seconds give 1 hour and a rest of 125, shown as "1:02:05". Hours are not wrapped into
    // days, and an invalid start counts as 0 seconds.
    const qint64 seconds = start.isValid() ? start.secsTo(now()) : 0;
    const qint64 rest = seconds % 3600;
    return QStringLiteral("%1:%2:%3, %4 %5")
        .arg(seconds / 3600)
        .arg(rest / 60, 2, 10, QLatin1Char('0'))
        .arg(rest % 60, 2, 10, QLatin1Char('0'))
        .arg(tr("from"), start.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

QByteArray CVisitsModel::photo(int row) const
{
    return value(row, QStringLiteral("photo")).toByteArray();
}

bool CVisitsModel::contains(const QString &text) const
{
    const QString wanted = text.toUpper();
    // Field positions are looked up once, before the records are walked, and absent fields are
    // dropped. An empty text matches as soon as there is a record and one of these fields.
    QVector<int> positions;
    for (const char *field : { "person_name", "post_name", "district_name" }) {
        const int position = fieldNames.indexOf(QLatin1String(field));
        if (position >= 0)
            positions.append(position);
    }
    for (const QVector<QVariant> &values : records) {
        for (int position : qAsConst(positions)) {
            if (values.value(position).toString().toUpper().contains(wanted))
                return true;
        }
    }
    return false;
}
