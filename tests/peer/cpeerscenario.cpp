/*
 * Loads a scenario and routes each call to the part of the test server that answers it. load()
 * reads the file and loadJson() fills the accounts, menu tables, fixed replies and section store.
 * answer() then tries the handlers in a fixed order, and the first one that accepts the call gives
 * the reply. Handlers that need records work on the one section store, and changes go back to the
 * caller through events. A call that no handler accepts gets the unknown function error.
 */
#include "cpeerscenario.h"

#include "cpeercollections.h"
#include "cpeerfacecheck.h"
#include "cpeerperiods.h"
#include "cpeerpersons.h"
#include "cpeervisor.h"
#include "cpeerworktime.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const int unknownFunction = 0x1000003;

// Builds the reply header: a line per column, then "&" and the field names. For "name" and "level"
// the lines are name:Std, level:Std, &name and level.
QByteArray columnsText(const QStringList &names)
{
    QByteArray text;
    for (const QString &name : names)
        text += name.toUtf8() + ":Std\n";
    return text + "&" + names.join('\n').toUtf8();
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
    // This also refuses JSON that parses but is an array; it leaves no parse error, hence the
    // second message.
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
        // The order of the values has to match the column names that answer() sends for
        // createConnection. "enabled" and "visible" are true when left out.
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

    replies.load(root.value("replies").toObject());
    recognition.load(root.value("recognition").toObject());
    // The members above are already replaced when this fails, so a false result does not leave the
    // earlier scenario in place. The two calls below work on the loaded records and so have to
    // follow it.
    if (!store.load(root.value("sections").toObject(), error))
        return false;
    CPeerPeriods::placeInCurrentMonth(store);
    CPeerVisor::completeStored(store);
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
        // One row whose first cell is the about text: the modules' "key:value"
        // lines joined by CR LF, as the servers send it.
        TRows rows;
        if (!modules.isEmpty())
            rows.append(QVector<QVariant> { modules.join(QStringLiteral("\r\n")) });
        return reply(columnsText({ "about" }), table(rows));
    }
    if (CPeerFaceCheck::handles(function))
        return CPeerFaceCheck::answer(params);
    if (CPeerRecognition::handles(function))
        return recognition.answer(params, events);
    // The next three checks get the parameters and the store as well as the name. They have to
    // stand before CPeerSectionStore::handles(), which goes by the name alone and would take the
    // call for any section.
    if (CPeerCollections::handles(function, params, store))
        return CPeerCollections::select(store, params);
    if (CPeerPeriods::handles(function, params, store))
        return CPeerPeriods::clear(store, params, events);
    if (CPeerPeriods::handlesSelect(function, params, store))
        return CPeerPeriods::select(store, params);
    if (CPeerSectionStore::handles(function)) {
        // The reply is made before complete() runs, so it shows the records as the store's own
        // call left them.
        const Answer answer = store.answer(function, params, events);
        CPeerCollections::complete(store, events);
        return answer;
    }
    if (CPeerChannelStates::handles(function)) {
        const Answer answer = doors.answer(store, function, params, events);
        // Follows the command because it is given the command's answer.
        CPeerVisor::mirrorMode(store, function, params, answer);
        return answer;
    }
    if (CPeerVisor::handles(function))
        return CPeerVisor::answer(store, function, params);
    if (CPeerPersons::handles(function))
        return CPeerPersons::load(store, params, events);
    if (CPeerWorktime::handles(function))
        return CPeerWorktime::calculate(params, events);
    // Fixed replies come after the handlers above and before the QR functions: an entry for
    // "ping()" is never used, while one for "createQr(params)" replaces the generated code.
    if (replies.handles(function))
        return replies.answer(function);
    if (CPeerQr::handles(function))
        return qr.answer(function, params);
    return error(unknownFunction, "Unknown function " + function);
}
