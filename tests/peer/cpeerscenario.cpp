#include "cpeerscenario.h"

#include <QDataStream>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

const int unknownFunction = 0x1000003;
const int unknownTarget = 0x1000004;
const int emptyParams = 0x1000006;
const int badParams = 0x1000007;

// JSON numbers are doubles; whole numbers become integers as a server sends them.
QVariant fromJson(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::floor(number) == number && std::fabs(number) < 9e15) {
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                return int(number);
            return qlonglong(number);
        }
        return number;
    }
    if (value.isArray()) {
        QVariantList list;
        for (const QJsonValue &item : value.toArray())
            list.append(fromJson(item));
        return list;
    }
    if (value.isObject()) {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), fromJson(it.value()));
        return map;
    }
    if (value.isNull())
        return QVariant();
    return value.toVariant();
}

QByteArray columnsText(const QStringList &names)
{
    QByteArray text;
    for (const QString &name : names)
        text += name.toUtf8() + ":Std\n";
    return text + "&" + names.join('\n').toUtf8();
}

bool sameValue(const QVariant &left, const QVariant &right)
{
    return left.toString() == right.toString();
}

} // namespace

bool CPeerScenario::load(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return loadJson(file.readAll(), error);
}

bool CPeerScenario::loadJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError
                ? parseError.errorString()
                : QStringLiteral("the scenario is no object");
        return false;
    }
    const QJsonObject root = document.object();

    accounts.clear();
    for (const QJsonValue &user : root.value("users").toArray())
        accounts.insert(user["login"].toString(), user["password"].toString());

    rules.clear();
    for (const QJsonValue &value : root.value("rules").toArray()) {
        const QJsonObject rule = value.toObject();
        rules.append({ rule["category"].toString(), rule["section"].toString(), rule["enabled"].toBool(true),
            rule["extra1"].toBool(), rule["extra2"].toBool(), rule["extra3"].toBool(),
            rule["visible"].toBool(true), rule["caption"].toString(), rule["description"].toString(),
            rule["icon"].toString(), rule["order"].toInt() });
    }

    rights.clear();
    const QJsonObject rightObject = root.value("rights").toObject();
    for (auto it = rightObject.begin(); it != rightObject.end(); ++it)
        rights.append({ it.key(), it.value().toInt() });

    modules.clear();
    for (const QJsonValue &value : root.value("modules").toArray())
        modules.append(value.toString());

    sections.clear();
    const QJsonObject sectionObject = root.value("sections").toObject();
    for (auto it = sectionObject.begin(); it != sectionObject.end(); ++it) {
        const QJsonObject source = it.value().toObject();
        Section section;
        for (const QJsonValue &value : source.value("columns").toArray()) {
            const QJsonObject column = value.toObject();
            section.columns.append({ column["name"].toString(), column["type"].toString("Std") });
        }
        for (const QJsonValue &value : source.value("fields").toArray())
            section.fields.append(value.toString());
        if (section.fields.isEmpty()) {
            // A plain column is its own field; a link column names two companions.
            for (const Column &column : section.columns) {
                if (column.type == "Std")
                    section.fields.append(column.name);
                else
                    section.fields << column.name + "_id" << column.name + "_name";
            }
        }
        if (!section.fields.contains("id")) {
            if (error)
                *error = QStringLiteral("section %1 has no field id").arg(it.key());
            return false;
        }
        for (const QJsonValue &value : source.value("rows").toArray())
            section.rows.append(fromJson(value).toMap());
        sections.insert(it.key(), section);
    }
    return true;
}

bool CPeerScenario::acceptsLogin(const QString &login, const QString &password) const
{
    if (accounts.isEmpty())
        return true;
    const auto it = accounts.constFind(login);
    return it != accounts.constEnd() && it.value() == password;
}

CPeerScenario::Answer CPeerScenario::answer(
    const QByteArray &function, const QVariantMap &params, QList<Event> *events)
{
    if (function == "ping()")
        return reply({}, {});
    if (function == "createConnection(void)")
        return reply(columnsText({ "category", "section", "enabled", "extra1", "extra2", "extra3", "visible",
                         "caption", "description", "icon", "order" }),
            table(rules));
    if (function == "accessRights(void)")
        return reply(columnsText({ "name", "level" }), table(rights));
    if (function == "aboutModules(void)") {
        TRows rows;
        for (const QString &text : modules)
            rows.append(QVector<QVariant> { text });
        return reply(columnsText({ "about", "module" }), table(rows));
    }
    if (function == "selectData(section, params)")
        return select(params);
    if (function == "insertData(section, params)")
        return insert(params, events);
    if (function == "updateData(section, params)")
        return update(params, events);
    if (function == "deleteData(section, params)")
        return remove(params, events);
    return error(unknownFunction, "Unknown function " + function);
}

QByteArray CPeerScenario::metadata(const Section &section)
{
    QByteArray text;
    for (const Column &column : section.columns)
        text += column.name.toUtf8() + ':' + column.type.toUtf8() + '\n';
    return text + '&' + section.fields.join('\n').toUtf8();
}

CPeerScenario::Answer CPeerScenario::reply(const QByteArray &header, const QByteArray &body)
{
    return { "RPL", header, body };
}

CPeerScenario::Answer CPeerScenario::error(int code, const QByteArray &text)
{
    return { "ERR", CConverter::array(code), text };
}

QByteArray CPeerScenario::table(const TRows &rows)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(18);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << rows;
    return bytes;
}

TParams CPeerScenario::paramsList(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(18);
    stream.setByteOrder(QDataStream::BigEndian);
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || qint64(count) * 4 > stream.device()->bytesAvailable())
        return {};
    TParams list;
    for (quint32 i = 0; i < count; ++i) {
        QVariantMap map;
        stream >> map;
        if (stream.status() != QDataStream::Ok)
            return {};
        list.append(map);
    }
    return list;
}

TRows CPeerScenario::rowsOf(const Section &section, const QVector<QVariantMap> &rows) const
{
    TRows result;
    for (const QVariantMap &row : rows) {
        QVector<QVariant> values;
        for (const QString &field : section.fields)
            values.append(row.value(field));
        result.append(values);
    }
    return result;
}

CPeerScenario::Answer CPeerScenario::select(const QVariantMap &params)
{
    const QString name = params.value("section").toString();
    if (!sections.contains(name))
        return error(unknownTarget, "Unknown section " + name.toUtf8());
    const Section &section = sections[name];
    const QVariantMap filter = paramsList(params.value("params").toByteArray()).value(0);
    QVector<QVariantMap> rows;
    for (const QVariantMap &row : section.rows) {
        bool matches = true;
        for (auto it = filter.begin(); it != filter.end() && matches; ++it) {
            const QString field = it.key().mid(1);
            if (it.key().startsWith(':') && section.fields.contains(field))
                matches = sameValue(row.value(field), it.value());
        }
        if (matches)
            rows.append(row);
    }
    return reply(metadata(section), table(rowsOf(section, rows)));
}

CPeerScenario::Answer CPeerScenario::insert(const QVariantMap &params, QList<Event> *events)
{
    const QString name = params.value("section").toString();
    if (!sections.contains(name))
        return error(unknownTarget, "Unknown section " + name.toUtf8());
    if (!params.contains("params"))
        return error(emptyParams);
    Section &section = sections[name];
    int nextId = 1;
    for (const QVariantMap &row : section.rows)
        nextId = qMax(nextId, row.value("id").toInt() + 1);
    QVector<QVariantMap> inserted;
    for (const QVariantMap &values : paramsList(params.value("params").toByteArray())) {
        QVariantMap row;
        for (auto it = values.begin(); it != values.end(); ++it) {
            const QString field = it.key().mid(1);
            if (it.key().startsWith(':') && section.fields.contains(field))
                row.insert(field, it.value());
        }
        row.insert("id", nextId++);
        section.rows.append(row);
        inserted.append(row);
        QVariantMap event = row;
        event.insert("operation", "insert");
        if (events)
            events->append({ name, event });
    }
    return reply(metadata(section), table(rowsOf(section, inserted)));
}

CPeerScenario::Answer CPeerScenario::update(const QVariantMap &params, QList<Event> *events)
{
    const QString name = params.value("section").toString();
    if (!sections.contains(name))
        return error(unknownTarget, "Unknown section " + name.toUtf8());
    Section &section = sections[name];
    QVector<QVariantMap> updated;
    for (const QVariantMap &values : paramsList(params.value("params").toByteArray())) {
        const int id = values.value(":id").toInt();
        if (id <= 0)
            return error(badParams, "Record without id");
        for (QVariantMap &row : section.rows) {
            if (row.value("id").toInt() != id)
                continue;
            QVariantMap event { { "operation", "update" }, { "id", id } };
            for (auto it = values.begin(); it != values.end(); ++it) {
                const QString field = it.key().mid(1);
                if (it.key().startsWith(':') && field != "id" && section.fields.contains(field)) {
                    row.insert(field, it.value());
                    event.insert(field, it.value());
                }
            }
            updated.append(row);
            if (events)
                events->append({ name, event });
            break;
        }
    }
    return reply(metadata(section), table(rowsOf(section, updated)));
}

CPeerScenario::Answer CPeerScenario::remove(const QVariantMap &params, QList<Event> *events)
{
    const QString name = params.value("section").toString();
    if (!sections.contains(name))
        return error(unknownTarget, "Unknown section " + name.toUtf8());
    Section &section = sections[name];
    TRows deleted;
    for (const QVariantMap &values : paramsList(params.value("params").toByteArray())) {
        const int id = values.value(":id").toInt();
        for (int i = 0; i < section.rows.size(); ++i) {
            if (id <= 0 || section.rows.at(i).value("id").toInt() != id)
                continue;
            section.rows.removeAt(i);
            deleted.append(QVector<QVariant> { id });
            if (events)
                events->append({ name, QVariantMap { { "operation", "delete" }, { "id", id } } });
            break;
        }
    }
    return reply(QByteArray("id:Std\n&id"), table(deleted));
}
