/*
 * Runs the QML page tests of the informer against a test peer with a fixed set of data. The
 * helpers section and row build JSON, scenario joins the sections with canned replies to calls,
 * and Setup hands that text and the peer probe to ScenarioPageSetup. Rows refer to one another by
 * id and also repeat names, so a change to an id or name has to be carried through the rows that
 * use it. The QML tests share one probe and clear its recorded calls between tests.
 */
#include "cobjectprovider.h"
#include "mainwindowresources.h"
#include "ctestpeer.h"
#include "peercallprobe.h"
#include "scenariopagesetup.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QtQuickTest>
#include <QtTest>

namespace {

// Builds one section from column names and rows. A column may carry a type after a colon:
// "agent:InfoAgents" becomes name agent with type InfoAgents, while plain "name" gets the type
// Std.
QJsonObject section(const QStringList &columns, const QJsonArray &rows)
{
    QJsonArray list;
    for (const QString &column : columns) {
        const QStringList parts = column.split(':');
        // value(1, ...) falls back to the default when there was no colon, where at(1) would fail
        // an assertion.
        list.append(QJsonObject { { "name", parts.first() }, { "type", parts.value(1, "Std") } });
    }
    return { { "columns", list }, { "rows", rows } };
}

// Turns a list of pairs into an object. A key given twice keeps its last value, and the order of
// the pairs is not preserved, which is harmless as fields are found by name.
QJsonObject row(std::initializer_list<QPair<QString, QJsonValue>> values)
{
    QJsonObject result;
    for (const auto &value : values)
        result.insert(value.first, value.second);
    return result;
}

// The agents of the three modules, a rule, a script, tasks of known and
// unknown kinds, reports with and without settings, and exchange agents with
// their field rules.
QByteArray scenario()
{
    // The column type refers to InfoAgentTypes, so the rows carry it as two fields, type_id and
    // type_name. Other references, such as agent in the sending rules, follow the same pattern.
    const QStringList agentColumns { "id", "name", "detail", "module", "type:InfoAgentTypes", "sender", "host",
        "port", "login", "password", "security", "timeout", "default", "enable", "request", "report", "flags",
        "descriptor" };
    // The rows differ so that a page meets each case. The report is JSON kept as text and appears
    // as a failure with details (1), as unreadable text (2), as a success without a message (3)
    // and empty (4 and 5). Agent 2 is the only disabled one. Agents 1 and 5 are both default and
    // share a type, and agents 3 and 4 differ mainly in their request value and report.
    const QJsonArray agents {
        row({ { "id", 1 }, { "name", "Mail" }, { "detail", "Office mail" }, { "module", "SMTP" }, { "type_id", 1 },
            { "type_name", "SMTP" }, { "sender", "alarm@example.org" }, { "host", "smtp.example.org" },
            { "port", 465 }, { "login", "alarm" }, { "password", "stored-secret" }, { "security", "ssl" },
            { "timeout", 0 }, { "default", true }, { "enable", true }, { "request", 0 },
            { "report", "{\"result\": false, \"moment\": \"2026-12-26 10:00:00\", \"message\": \"Refused\", "
                        "\"details\": \"535 auth\"}" },
            { "flags", "111" }, { "descriptor", "Office mail" } }),
        row({ { "id", 2 }, { "name", "Sms" }, { "detail", "" }, { "module", "SMPP" }, { "type_id", 2 },
            { "type_name", "SMPP" }, { "sender", "ALARM" }, { "host", "smpp.example.org" }, { "port", 2775 },
            { "login", "sms" }, { "password", "" }, { "security", "tls" }, { "timeout", 3000 },
            { "default", false }, { "enable", false }, { "request", 0 }, { "report", "not json" },
            { "flags", "200" }, { "descriptor", "" } }),
        row({ { "id", 3 }, { "name", "Bot" }, { "detail", "" }, { "module", "Telegram" }, { "type_id", 3 },
            { "type_name", "Telegram" }, { "sender", "+70000000001" }, { "host", "" }, { "port", 0 },
            { "login", "" }, { "password", "" }, { "security", "" }, { "timeout", 1000 }, { "default", false },
            { "enable", true }, { "request", 2 }, { "report", "{\"result\": true, \"moment\": \"2026-12-26 11:00:00\"}" },
            { "flags", "310" }, { "descriptor", "" } }),
        row({ { "id", 4 }, { "name", "Bot 2" }, { "detail", "" }, { "module", "Telegram" }, { "type_id", 3 },
            { "type_name", "Telegram" }, { "sender", "+70000000002" }, { "host", "" }, { "port", 0 },
            { "login", "" }, { "password", "" }, { "security", "" }, { "timeout", 1000 }, { "default", false },
            { "enable", true }, { "request", 0 }, { "report", "" }, { "flags", "310" }, { "descriptor", "" } }),
        row({ { "id", 5 }, { "name", "Mail 2" }, { "detail", "" }, { "module", "SMTP" }, { "type_id", 1 },
            { "type_name", "SMTP" }, { "sender", "night@example.org" }, { "host", "smtp.example.org" },
            { "port", 25 }, { "login", "night" }, { "password", "x" }, { "security", "ssl" }, { "timeout", 0 },
            { "default", true }, { "enable", true }, { "request", 0 }, { "report", "" }, { "flags", "100" },
            { "descriptor", "" } }),
    };
    // agent_id and agent_name must match a row above: rule 1 uses agent 3, Bot, and rule 2 uses
    // the disabled agent 2, Sms. Rule 2 is disabled too, so both states of the switch occur.
    const QJsonArray rules {
        row({ { "id", 1 }, { "name", "Door alarm" }, { "detail", "" }, { "text", "Door forced" },
            { "recipient", "+70000000009" }, { "alarm", 3 }, { "type", 0 }, { "agent_id", 3 },
            { "agent_name", "Bot" }, { "enable", true }, { "flags", "010" }, { "descriptor", "" } }),
        row({ { "id", 2 }, { "name", "Late" }, { "detail", "" }, { "text", "Late" }, { "recipient", "+7000" },
            { "alarm", 7 }, { "type", 2 }, { "agent_id", 2 }, { "agent_name", "Sms" }, { "enable", false },
            { "flags", "000" }, { "descriptor", "" } }),
    };
    // The script shares alarm 3 with the first sending rule.
    const QJsonArray scripts {
        row({ { "id", 1 }, { "name", "Gate" }, { "script", "open(1);" }, { "alarm", 3 }, { "timeout", 0 },
            { "enable", true }, { "flags", "1" } }),
    };
    const QStringList taskColumns { "id", "name", "detail", "enable", "period", "mask", "start", "end", "retry",
        "interval", "task", "params", "flags", "descriptor" };
    // params is a JSON object kept as text, with keys that depend on the task. Task 2 is the odd
    // case, with the unknown kind 42 and params that do not parse. Task 3 names agent 3 and report
    // 1 by id together with their names, so it depends on both of those rows. The periods 3, 2 and
    // 1 differ as well, and only task 2 has retry set.
    const QJsonArray tasks {
        row({ { "id", 1 }, { "name", "Cleanup" }, { "detail", "" }, { "enable", true }, { "period", 3 },
            { "mask", "1000000" }, { "start", "01:00" }, { "end", "00:00" }, { "retry", false }, { "interval", 1 },
            { "task", 3 }, { "params", "{\"age\": 100}" }, { "flags", "1" }, { "descriptor", "" } }),
        row({ { "id", 2 }, { "name", "Odd" }, { "detail", "" }, { "enable", false }, { "period", 2 },
            { "mask", "" }, { "start", "00:00" }, { "end", "00:00" }, { "retry", true }, { "interval", 30 },
            { "task", 42 }, { "params", "broken" }, { "flags", "0" }, { "descriptor", "" } }),
        row({ { "id", 3 }, { "name", "Report" }, { "detail", "" }, { "enable", true }, { "period", 1 },
            { "mask", "1111100" }, { "start", "08:00" }, { "end", "00:00" }, { "retry", false }, { "interval", 1 },
            { "task", 10 },
            { "params", "{\"agent_type\": 2, \"agent\": 3, \"agent_name\": \"Bot\", \"recipient\": \"+7000\", "
                        "\"report\": 1, \"report_name\": \"Day\", \"late\": {\"0\": {\"value\": 1}}}" },
            { "flags", "1" }, { "descriptor", "" } }),
    };
    // The settings are JSON inside a string, hence the doubled quoting. Each filter entry is
    // stored under a key equal to its value, and the late entry is the one that the params of task
    // 3 fill in.
    const QJsonArray reports {
        row({ { "id", 1 }, { "name", "Day" }, { "period", "day" },
            { "report_settings", "{\"filter\": {\"late\": {\"value\": \"late\", \"text\": \"Late\", \"section\": "
                                 "\"BoolLate\"}, \"day\": {\"value\": \"day\", \"text\": \"Day\", \"section\": "
                                 "\"Date\"}, \"posts\": {\"value\": \"posts\", \"text\": \"Posts\", \"section\": "
                                 "\"Posts\"}}}" } }),
    };
    const QStringList exchangeColumns { "id", "name", "enable", "detail", "direction", "mode", "module", "driver",
        "pool", "target", "timeout", "district", "source", "query", "insert_method", "update_method",
        "delete_method", "insert_query", "update_query", "delete_query", "insert_template", "update_template",
        "delete_template", "last_activity", "last_status", "flags", "descriptor" };
    // Makes an exchange agent from the fields that matter to the tests and fills in the rest
    // alike. The driver follows the module: "SQL" gives 2 and anything else 0, so the OData agent
    // gets 0. The insert, update and delete methods have different values (0, 2 and 4) and their
    // queries different texts, so a page that mixes them up can be caught.
    auto exchange = [](int id, const QString &name, int direction, int target, const QString &module, int timeout) {
        return row({ { "id", id }, { "name", name }, { "enable", true }, { "detail", "" }, { "direction", direction },
            { "mode", 7 }, { "module", module }, { "driver", module == "SQL" ? 2 : 0 }, { "pool", "main" },
            { "target", target }, { "timeout", timeout }, { "district", 0 }, { "source", "dsn" },
            { "query", "select 1" }, { "insert_method", 0 }, { "update_method", 2 }, { "delete_method", 4 },
            { "insert_query", "ins" }, { "update_query", "upd" }, { "delete_query", "del" },
            { "insert_template", "" }, { "update_template", "" }, { "delete_template", "" },
            { "last_activity", "2026-12-26 09:00:00" }, { "last_status", "OK" }, { "flags", "1" },
            { "descriptor", "" } });
    };
    // The agents cover both directions, both modules and three different timeouts. The third has
    // the unknown target 42, as the odd task has an unknown kind.
    const QJsonArray exchangeAgents { exchange(1, "Import", 0, 5, "SQL", 0), exchange(2, "Export", 1, 4, "OData", 90000),
        exchange(3, "Odd", 0, 42, "SQL", 30000) };
    // Both field rules belong to agent 1, so agents 2 and 3 show an empty list of rules. Their ids
    // run opposite to their values: 1 has 110 and 2 has 101.
    const QJsonArray exchangeRules {
        row({ { "id", 1 }, { "agent", 1 }, { "determinant", "photo" }, { "value", 110 }, { "format", 21 },
            { "part", 0 } }),
        row({ { "id", 2 }, { "agent", 1 }, { "determinant", "fio" }, { "value", 101 }, { "format", 0 },
            { "part", 0 } }),
    };
    // The keys are the section names that a select asks for. Posts, Districts, SkudDevices,
    // Profiles and Users hold a single row each, enough for a page to have something to choose.
    const QJsonObject sections {
        { "InfoAgents", section(agentColumns, agents) },
        { "InfoSendingRules",
            section({ "id", "name", "detail", "text", "recipient", "alarm", "type", "agent:InfoAgents", "enable",
                        "flags", "descriptor" },
                rules) },
        { "Scripts", section({ "id", "name", "script", "alarm", "timeout", "enable", "flags" }, scripts) },
        { "Tasks", section(taskColumns, tasks) },
        { "Reports", section({ "id", "name", "period", "report_settings" }, reports) },
        { "Posts", section({ "id", "name" }, QJsonArray { row({ { "id", 1 }, { "name", "Engineer" } }) }) },
        { "Districts", section({ "id", "name", "parent_id" }, QJsonArray { row({ { "id", 1 }, { "name", "Office" }, { "parent_id", 0 } }) }) },
        { "SkudDevices", section({ "id", "name" }, QJsonArray { row({ { "id", 1 }, { "name", "Gate" } }) }) },
        { "ExchangeAgents", section(exchangeColumns, exchangeAgents) },
        { "ExchangeRules", section({ "id", "agent", "determinant", "value", "format", "part" }, exchangeRules) },
        { "Profiles", section({ "id", "name" }, QJsonArray { row({ { "id", 1 }, { "name", "Administrators" } }) }) },
        { "Users",
            section({ "id", "name", "descriptor" },
                QJsonArray { row({ { "id", 1 }, { "name", "admin" }, { "descriptor", "Administrator" } }) }) },
    };
    // Answers are found by the full call signature, so a key must match the call exactly,
    // including the parameter names. Most are empty; the query check returns a text that a test
    // can look for on the page.
    const QJsonObject replies { { "sendMessage(params)", "" }, { "enterTelegramAuthCode(params)", "" },
        { "enterTelegramUserName(params)", "" }, { "enterTelegramUserPassword(params)", "" },
        { "checkExchangeQuery(params)", "Query checked: 3 rows" }, { "exchangeExport(params)", "" } };
    return QJsonDocument(QJsonObject { { "sections", sections }, { "replies", replies } }).toJson();
}

} // namespace

// The shared probe, and a fresh count of calls for each test.
class InformerPeer : public PeerCallProbe
{
    Q_OBJECT
public:
    // Invokable so that QML can call it. The peer lives through the whole run, and without this a
    // test would also count the calls made by earlier ones.
    Q_INVOKABLE void clearCalls() { peer->clearFrames(); }
};

// Supplies the informer's scenario and probe to the common page setup. The test main creates one
// object of this class before the QML tests run, so its data serves them all.
class Setup : public ScenarioPageSetup
{
    Q_OBJECT
public:
    // scenario is passed as a function, not as its result. The base is constructed before the
    // member access, so its constructor may keep a reference to the probe but must not use it yet.
    Setup() : ScenarioPageSetup(access, scenario) { initMainWindowResources(); }

protected:
    // Runs for the QML context of the tests, which then see testOutputDir as a plain name. The
    // provider is not needed here, so its parameter is unnamed.
    void addContext(QQmlContext *context, CObjectProvider *) override
    {
        context->setContextProperty("testOutputDir", TestSupport::outputDir(QStringLiteral("informer")));
    }

private:
    // A member, so the probe stays alive for as long as the base may refer to it.
    InformerPeer access;
};

// Expands to main, naming the test program and creating Setup with its default constructor. The
// moc output is included below because classes with Q_OBJECT are defined in a source file, not in
// a header.
QUICK_TEST_MAIN_WITH_SETUP(informerpages, Setup)

#include "pages.moc"
