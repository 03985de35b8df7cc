/*
 * Gives journal models a flat table whose columns and fields come from the header text of a server
 * reply. The constructor creates the map id and connects to the data provider. readHeader later
 * fills headerNames, headerTypes and fields, which the role and lookup methods read; before that
 * the lookups return -1 and there are no roles.
 */
#include "cpipemodel.h"

#include "cabstractdataprovider.h"

#include <QUuid>

CPipeModel::CPipeModel(QObject *parent, int server)
    : QAbstractItemModel(parent)
    , journalServer(server)
    , journalMapId(QUuid::createUuid().toString(QUuid::Id128))
{
    if (g_DATAPROVIDER) {
        // A direct connection runs the slot inside the emit, in the emitting thread.
        connect(g_DATAPROVIDER, &CAbstractDataProvider::serverStarted, this, &CPipeModel::onServerConnected,
            Qt::DirectConnection);
        connect(g_DATAPROVIDER, &CAbstractDataProvider::disconnected, this, &CPipeModel::onServerDisconnected,
            Qt::DirectConnection);
    }
}

QModelIndex CPipeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Within the rows and columns only, as item views and proxies expect.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex CPipeModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QVariant CPipeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headerNames.value(section);
    return QVariant();
}

Qt::ItemFlags CPipeModel::flags(const QModelIndex &index) const
{
    if (index.row() >= 0 && index.column() >= 0 && index.model())
        return QAbstractItemModel::flags(index);
    return Qt::NoItemFlags;
}

QHash<int, QByteArray> CPipeModel::roleNames() const
{
    // Column 0 becomes Qt::UserRole + 1, column 1 the next; CJournalModel::data subtracts the same
    // offset to get the column back.
    QHash<int, QByteArray> roles;
    for (auto it = headerNames.constBegin(); it != headerNames.constEnd(); ++it)
        roles.insert(Qt::UserRole + 1 + it.key(), it.value().toLocal8Bit());
    return roles;
}

int CPipeModel::headerIndex(const QString &name) const
{
    for (auto it = headerNames.constBegin(); it != headerNames.constEnd(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return -1;
}

int CPipeModel::fieldIndex(const QString &name) const
{
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return -1;
}

int CPipeModel::server(int) const
{
    return journalServer;
}

void CPipeModel::readHeader(const QByteArray &header)
{
    // Once a header is held, the header of a later map is not parsed, so columns and roles stay
    // the same.
    if (hasHeader())
        return;
    // Columns come before the '&', fields after it: lines "a:Std" and "b:Ref", then "id" and
    // "b_name", give columns 0 and 1 and fields 0 and 1.
    const QStringList parts = QString::fromUtf8(header).split(QLatin1Char('&'));
    const QString columns = parts.value(0);
    if (!columns.isEmpty() && columns.contains(QLatin1Char('\n'))) {
        int column = 0;
        for (QString line : columns.split(QLatin1Char('\n'))) {
            line = line.trimmed().remove(QLatin1Char('\r'));
            if (line.isEmpty() || !line.contains(QLatin1Char(':')))
                continue;
            const QStringList pieces = line.split(QLatin1Char(':'));
            headerNames.insert(column, pieces.at(0).trimmed());
            headerTypes.insert(column, pieces.at(1).trimmed());
            // Only a kept line advances the number, so skipped lines leave no gap.
            ++column;
        }
    }
    if (parts.size() > 1) {
        const QString fieldPart = parts.at(1).trimmed();
        if (!fieldPart.isEmpty() && fieldPart.contains(QLatin1Char('\n'))) {
            // No line is dropped here: a name's position is that of its value in a row, and
            // applyPage skips rows whose size differs from the field count.
            const QStringList names = fieldPart.split(QLatin1Char('\n'));
            for (int i = 0; i < names.size(); ++i)
                fields.insert(i, names.at(i));
        }
    }
}
