.pragma library

// The rules of the notification agent, sending rule, script and task pages
// that do not depend on their controls: the module and security codes, the
// last sending report and the task parameters.

var Modules = ["SMTP", "SMPP", "Telegram"];

// Module number (1 SMTP, 2 SMPP, 3 Telegram) to its text; others give "".
function moduleText(number) {
    return number >= 1 && number <= 3 ? Modules[number - 1] : "";
}

// Module text to its number; any other text gives 0.
function moduleNumber(text) {
    return Modules.indexOf(String(text)) + 1;
}

// The ":type" written for a module text: any other text counts as SMTP.
function moduleType(text) {
    var number = moduleNumber(text);
    return number === 0 ? 1 : number;
}

var Security = ["auto", "none", "ssl", "tls"];

// The stored security text to the choice: 1 auto, 2 none, 3 ssl, 4 tls.
function securityNumber(text) {
    var index = Security.indexOf(String(text));
    return index < 0 ? 1 : index + 1;
}

function securityText(number) {
    return number >= 2 && number <= 4 ? Security[number - 1] : "auto";
}

// The JSON of the last sending as an object, or null when it is no JSON object.
function parseReport(text) {
    if (!text)
        return null;
    try {
        var report = JSON.parse(text);
        return report !== null && typeof report === "object" && !Array.isArray(report) ? report : null;
    } catch (error) {
        return null;
    }
}

// A sending rule's message type: 1 Email, 2 SMS, anything else Telegram.
function messageType(type) {
    return type === 1 || type === 2 ? type : 3;
}

// A task's parameter object from its stored JSON; empty when there is none.
function parseParams(text) {
    return parseReport(text) || {};
}

// The parameters a task kind starts from when it is chosen.
function taskDefaults(kind) {
    switch (kind) {
    case 2:
        return { "age": 7 };
    case 3:
    case 4:
    case 5:
        return { "age": 365 };
    case 10:
        return { "agent_type": 1, "agent": 0, "agent_name": "", "recipient": "", "report": 0, "report_name": "",
                 "file_type": 1,
                 "print_settings": { "page_size": 5, "page_size_name": "A4", "page_format": 1, "file_type": 1 } };
    case 11:
        return { "period": 11 };
    default:
        return {};
    }
}

// The agent type listed for a report's send type: 1 EMail, 2 Telegram (type 3 agents).
function reportAgentType(sendType) {
    return sendType === 2 ? 3 : 1;
}

// The period codes a report offers: 11 and 12 for a day report, else 21 to 26;
// the working time calculation offers them all.
function periodCodes(reportPeriod, all) {
    if (all)
        return [11, 12, 21, 22, 23, 24, 25, 26];
    return reportPeriod === "day" ? [11, 12] : [21, 22, 23, 24, 25, 26];
}

// The value of a stored "False"/"True" filter {"0": {"value": 0 or 1}}.
function boolFilterValue(entry) {
    return !!(entry && entry["0"] && Number(entry["0"].value) === 1);
}
