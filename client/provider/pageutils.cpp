/*
 * Turns plain arguments into the values that pages show or send, keeping no state between calls.
 * The functions work independently; only the JSON conversion has a helper, which builds each row
 * before the whole table is streamed. Lookups that find nothing fall back to a default icon or
 * operation.
 */
#include "pageutils.h"

#include "crpcserver.h"
#include "journalcodes.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QJsonValue>
#include <QUrl>
#include <QVariant>
#include <QVector>

namespace {

const QString iconsPrefix = QStringLiteral("../../Images/Icons/");
const QString defaultOperationIcon = QStringLiteral("White/EventScript.svg");
const QColor negative(QStringLiteral("#EE7E4E"));

const char unknownOperation[] = QT_TRANSLATE_NOOP("CObjectProvider", "Unknown operation");

// With {"a":1} and names ["b","a"] the row is an empty value, then 1: the placeholder keeps later
// columns in position. An object without names gives an empty row.
QVector<QVariant> jsonRow(const QJsonValue &element, const QJsonArray &names)
{
    QVector<QVariant> row;
    if (element.isArray()) {
        const QJsonArray items = element.toArray();
        for (const QJsonValue &item : items)
            row.append(item.toVariant());
    } else if (element.isObject()) {
        const QJsonObject object = element.toObject();
        for (const QJsonValue &name : names) {
            const QString key = name.toVariant().toString();
            row.append(object.contains(key) ? object.value(key).toVariant() : QVariant());
        }
    }
    return row;
}

} // namespace

QString urlPath(const QString &url)
{
    // Decoding comes before the removal, so an escaped "%2F" disappears too; "/a%20b/c" becomes "a
    // bc".
    return QUrl(url, QUrl::TolerantMode).path(QUrl::FullyDecoded).remove(QLatin1Char('/'));
}

QByteArray byteArrayFromJson(const QJsonArray &array, const QJsonArray &names)
{
    QVector<QVector<QVariant>> rows;
    rows.reserve(array.size());
    for (const QJsonValue &element : array)
        rows.append(jsonRow(element, names));
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Version and byte order are fixed because they determine the bytes a reader of this table
    // must expect.
    stream.setVersion(18);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << rows;
    return bytes;
}

QString sectionIcon(const QString &section)
{
    const QString relative = QStringLiteral("Images/Icons/Sections/") + section + QStringLiteral(".svg");
    // Existence is tested on the resource path, while the returned path is relative to the page.
    if (!section.isEmpty() && QFile::exists(QStringLiteral(":/") + relative))
        return QStringLiteral("../../") + relative;
    return iconsPrefix + QStringLiteral("Sections/Activity.svg");
}

// The text is returned untranslated; its key must be looked up in the context returned beside it,
// which differs for unknown codes.
SActivityOperation activityOperation(int operation)
{
    // The codes are those of the activity journal's table.
    if (const SJournalCode *row = activityOperationCode(operation))
        return { iconsPrefix + QLatin1String(row->icon), "CActivityModel", row->text, QColor(QLatin1String(row->color)) };
    return { iconsPrefix + defaultOperationIcon, "CObjectProvider", unknownOperation, negative };
}

QJsonObject serverEntry(const CRpcServer &server)
{
    // An active session wins, whatever isUsing says.
    const int state = server.isActive() ? 2 : (server.isUsing() ? 1 : 0);
    return QJsonObject { { QStringLiteral("id"), server.id() }, { QStringLiteral("name"), server.name() },
        { QStringLiteral("description"), server.address() + QLatin1Char(':') + QString::number(server.port()) },
        { QStringLiteral("state"), state } };
}

QString suggestedJsonName(const QDateTime &now)
{
    // MM is the month and mm the minutes; no file extension is added.
    return QCoreApplication::translate("CObjectProvider", "Json data from ")
        + now.toString(QStringLiteral("ddMMyyyy_hhmmss"));
}

