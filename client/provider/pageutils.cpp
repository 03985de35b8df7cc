#include "pageutils.h"

#include "crpcserver.h"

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
const QColor positive(QStringLiteral("#339966"));
const QColor negative(QStringLiteral("#EE7E4E"));

struct OperationRow
{
    int code;
    const char *icon; // under the icons folder; null: the default icon
    const char *text;
    bool negativeColor;
};

// The texts are translated by the provider's context (see QT_TRANSLATE_NOOP).
const OperationRow operationRows[] = {
    { 1, "White/add.svg", QT_TRANSLATE_NOOP("CObjectProvider", "Append data"), false },
    { 2, "White/Edit.svg", QT_TRANSLATE_NOOP("CObjectProvider", "Change data"), false },
    { 3, "White/delete.svg", QT_TRANSLATE_NOOP("CObjectProvider", "Remove data"), true },
    { 4, "White/Back.svg", QT_TRANSLATE_NOOP("CObjectProvider", "Restore data"), true },
    { 5, "Grey/sync_grey.svg", QT_TRANSLATE_NOOP("CObjectProvider", "Load data"), false },
    { 6, "Grey/sync_grey.svg", QT_TRANSLATE_NOOP("CObjectProvider", "Sync"), false },
    { 7, "Grey/clear_grey.svg", QT_TRANSLATE_NOOP("CObjectProvider", "Clear"), false },
    { 8, "White/EventOperator.svg", QT_TRANSLATE_NOOP("CObjectProvider", "Door open"), true },
    { 9, "White/EventLeftOpen.svg", QT_TRANSLATE_NOOP("CObjectProvider", "Change mode"), true },
    { 10, nullptr, QT_TRANSLATE_NOOP("CObjectProvider", "Guard"), true },
    { 11, nullptr, QT_TRANSLATE_NOOP("CObjectProvider", "Unguard"), true },
    { 13, nullptr, QT_TRANSLATE_NOOP("CObjectProvider", "Calculate worktime"), false },
    { 14, "White/EventOutsider.svg", QT_TRANSLATE_NOOP("CObjectProvider", "Withdraw access"), true },
    { 15, nullptr, QT_TRANSLATE_NOOP("CObjectProvider", "Recognize document"), false },
    { 16, nullptr, QT_TRANSLATE_NOOP("CObjectProvider", "Face explore"), false },
    { 17, nullptr, QT_TRANSLATE_NOOP("CObjectProvider", "Enter telegram auth code"), false },
    { 18, nullptr, QT_TRANSLATE_NOOP("CObjectProvider", "Enter telegram user name"), false },
    { 19, nullptr, QT_TRANSLATE_NOOP("CObjectProvider", "Enter telegram user password"), false },
    { 20, nullptr, QT_TRANSLATE_NOOP("CObjectProvider", "Exchange finished"), false },
};
const char unknownOperation[] = QT_TRANSLATE_NOOP("CObjectProvider", "Unknown operation");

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
    stream.setVersion(18);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << rows;
    return bytes;
}

QString sectionIcon(const QString &section)
{
    const QString relative = QStringLiteral("Images/Icons/Sections/") + section + QStringLiteral(".svg");
    if (!section.isEmpty() && QFile::exists(QStringLiteral(":/") + relative))
        return QStringLiteral("../../") + relative;
    return iconsPrefix + QStringLiteral("Sections/Activity.svg");
}

SActivityOperation activityOperation(int operation)
{
    for (const OperationRow &row : operationRows) {
        if (row.code == operation)
            return { iconsPrefix + QLatin1String(row.icon ? row.icon : "White/EventScript.svg"), row.text,
                row.negativeColor ? negative : positive };
    }
    return { iconsPrefix + defaultOperationIcon, unknownOperation, negative };
}

QJsonObject serverEntry(const CRpcServer &server)
{
    const int state = server.isActive() ? 2 : (server.isUsing() ? 1 : 0);
    return QJsonObject { { QStringLiteral("id"), server.id() }, { QStringLiteral("name"), server.name() },
        { QStringLiteral("description"), server.address() + QLatin1Char(':') + QString::number(server.port()) },
        { QStringLiteral("state"), state } };
}

QString suggestedJsonName(const QDateTime &now)
{
    return QCoreApplication::translate("CObjectProvider", "Json data from ")
        + now.toString(QStringLiteral("ddMMyyyy_hhmmss"));
}

