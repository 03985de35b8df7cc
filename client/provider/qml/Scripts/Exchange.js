.pragma library

// The tables of the exchange agent editor: targets by direction, the system
// field codes of each target and the conversion formats of each field code.

var Targets = [
    [1, QT_TRANSLATE_NOOP("ExchangeAgents", "Persons")], [2, QT_TRANSLATE_NOOP("ExchangeAgents", "Posts")],
    [3, QT_TRANSLATE_NOOP("ExchangeAgents", "Districts")], [4, QT_TRANSLATE_NOOP("ExchangeAgents", "Events")],
    [5, QT_TRANSLATE_NOOP("ExchangeAgents", "Diseases")], [6, QT_TRANSLATE_NOOP("ExchangeAgents", "Vacations")],
    [7, QT_TRANSLATE_NOOP("ExchangeAgents", "Secondments")], [8, QT_TRANSLATE_NOOP("ExchangeAgents", "WorkingTypes")],
    [9, QT_TRANSLATE_NOOP("ExchangeAgents", "Tables")], [10, QT_TRANSLATE_NOOP("ExchangeAgents", "Cards")]
];

// Format names the page translates; the lists below name them plainly.
var FormatWords = [
    QT_TRANSLATE_NOOP("ExchangeAgents", "Decimal"), QT_TRANSLATE_NOOP("ExchangeAgents", "Integer"),
    QT_TRANSLATE_NOOP("ExchangeAgents", "Money"), QT_TRANSLATE_NOOP("ExchangeAgents", "Weight"),
    QT_TRANSLATE_NOOP("ExchangeAgents", "Double"), QT_TRANSLATE_NOOP("ExchangeAgents", "Array")
];

// Direction 0 imports, 1 exports.
var InTargets = [1, 2, 3, 5, 6, 7, 8];
var OutTargets = [1, 2, 3, 10, 4, 9];

function targetName(target) {
    for (var i = 0; i < Targets.length; ++i)
        if (Targets[i][0] === target)
            return Targets[i][1];
    return "";
}

function targets(direction) {
    return direction === 1 ? OutTargets : InTargets;
}

// A stored target outside 1 to 10 reads as Persons.
function readTarget(value) {
    var number = Number(value);
    return number >= 1 && number <= 10 ? number : 1;
}

// The target kept for a direction: the direction's default when it has no such target.
function fitTarget(direction, target) {
    if (targets(direction).indexOf(target) >= 0)
        return target;
    return direction === 1 ? 4 : 1;
}

// Seconds shown from the stored milliseconds; 0 or less reads as 60 seconds.
function timeoutSeconds(milliseconds) {
    var value = Number(milliseconds);
    return value > 0 ? Math.round(value / 1000) : 60;
}

function readMethod(value) {
    var number = Number(value);
    return number >= 1 && number <= 4 ? number : -1;
}

function readMode(value) {
    var number = Number(value);
    return number === 1 || number === 2 ? number : 0;
}

function moduleNumber(text) {
    return text === "SQL" ? 1 : (text === "OData" ? 2 : 0);
}

function moduleText(number) {
    return number === 1 ? "SQL" : (number === 2 ? "OData" : "");
}

// The system fields of a target: [code, name]; direction 1 leaves out the import-only ones.
function fields(target, direction) {
    var persons = [[100, QT_TRANSLATE_NOOP("ExchangeAgents", "ID")], [101, QT_TRANSLATE_NOOP("ExchangeAgents", "FIO")], [102, QT_TRANSLATE_NOOP("ExchangeAgents", "First name")], [103, QT_TRANSLATE_NOOP("ExchangeAgents", "Last name")], [104, QT_TRANSLATE_NOOP("ExchangeAgents", "Patronymic")],
                   [105, QT_TRANSLATE_NOOP("ExchangeAgents", "Post")], [106, QT_TRANSLATE_NOOP("ExchangeAgents", "District")], [107, QT_TRANSLATE_NOOP("ExchangeAgents", "Gender"), true], [108, QT_TRANSLATE_NOOP("ExchangeAgents", "Account"), true], [109, QT_TRANSLATE_NOOP("ExchangeAgents", "Phone")],
                   [110, QT_TRANSLATE_NOOP("ExchangeAgents", "Photo")], [111, QT_TRANSLATE_NOOP("ExchangeAgents", "Photo + authentificator"), true], [112, QT_TRANSLATE_NOOP("ExchangeAgents", "Card No")], [114, QT_TRANSLATE_NOOP("ExchangeAgents", "Description")],
                   [115, QT_TRANSLATE_NOOP("ExchangeAgents", "Card start")], [116, QT_TRANSLATE_NOOP("ExchangeAgents", "Card end")], [113, QT_TRANSLATE_NOOP("ExchangeAgents", "Unenable"), true]];
    var periods = function(base) { return [[base, QT_TRANSLATE_NOOP("ExchangeAgents", "ID")], [base + 1, QT_TRANSLATE_NOOP("ExchangeAgents", "Person")], [base + 2, QT_TRANSLATE_NOOP("ExchangeAgents", "Start")], [base + 3, QT_TRANSLATE_NOOP("ExchangeAgents", "End")]]; };
    var table = {
        1: persons,
        2: [[200, QT_TRANSLATE_NOOP("ExchangeAgents", "ID")], [201, QT_TRANSLATE_NOOP("ExchangeAgents", "Name")]],
        3: [[300, QT_TRANSLATE_NOOP("ExchangeAgents", "ID")], [301, QT_TRANSLATE_NOOP("ExchangeAgents", "Name")], [302, QT_TRANSLATE_NOOP("ExchangeAgents", "Parent")]],
        4: [[400, QT_TRANSLATE_NOOP("ExchangeAgents", "ID")], [401, QT_TRANSLATE_NOOP("ExchangeAgents", "Period")], [402, QT_TRANSLATE_NOOP("ExchangeAgents", "Type")], [403, QT_TRANSLATE_NOOP("ExchangeAgents", "Door")], [404, QT_TRANSLATE_NOOP("ExchangeAgents", "Direction")], [405, QT_TRANSLATE_NOOP("ExchangeAgents", "Person")]],
        5: periods(500), 6: periods(600), 7: periods(700),
        8: [[800, QT_TRANSLATE_NOOP("ExchangeAgents", "ID")], [801, QT_TRANSLATE_NOOP("ExchangeAgents", "Code")]],
        9: [[900, QT_TRANSLATE_NOOP("ExchangeAgents", "ID")], [901, QT_TRANSLATE_NOOP("ExchangeAgents", "District")], [902, QT_TRANSLATE_NOOP("ExchangeAgents", "Start")], [903, QT_TRANSLATE_NOOP("ExchangeAgents", "End")], [904, QT_TRANSLATE_NOOP("ExchangeAgents", "Month")], [905, QT_TRANSLATE_NOOP("ExchangeAgents", "Records")],
            [906, QT_TRANSLATE_NOOP("ExchangeAgents", "Records. Person")], [909, QT_TRANSLATE_NOOP("ExchangeAgents", "Records. Length")], [908, QT_TRANSLATE_NOOP("ExchangeAgents", "Records. WorkType")], [907, QT_TRANSLATE_NOOP("ExchangeAgents", "Records. Day")]],
        10: [[1000, QT_TRANSLATE_NOOP("ExchangeAgents", "ID")], [1001, QT_TRANSLATE_NOOP("ExchangeAgents", "Owner")], [1002, QT_TRANSLATE_NOOP("ExchangeAgents", "Card No")], [1003, QT_TRANSLATE_NOOP("ExchangeAgents", "Card start")], [1004, QT_TRANSLATE_NOOP("ExchangeAgents", "Card end")], [1005, QT_TRANSLATE_NOOP("ExchangeAgents", "Enable")]]
    };
    var list = table[target] || [];
    var result = [];
    for (var i = 0; i < list.length; ++i)
        if (!(direction === 1 && list[i][2]))
            result.push([list[i][0], list[i][1]]);
    return result;
}

var FormatLists = [
    ["text", [[0, QT_TRANSLATE_NOOP("ExchangeAgents", "String")]]],
    ["reference", [[1, QT_TRANSLATE_NOOP("ExchangeAgents", "ID")], [2, QT_TRANSLATE_NOOP("ExchangeAgents", "Name")], [3, QT_TRANSLATE_NOOP("ExchangeAgents", "InternalID")]]],
    ["boolean", [[10, QT_TRANSLATE_NOOP("ExchangeAgents", "Number: 0, 1")], [11, QT_TRANSLATE_NOOP("ExchangeAgents", "Boolean: false, true")], [12, QT_TRANSLATE_NOOP("ExchangeAgents", "RU: 'False', 'True'")], [13, QT_TRANSLATE_NOOP("ExchangeAgents", "RU: 'No', 'Yes'")],
              [14, QT_TRANSLATE_NOOP("ExchangeAgents", "RU: 'n', 'y'")], [15, QT_TRANSLATE_NOOP("ExchangeAgents", "EN: 'False', 'True'")], [16, QT_TRANSLATE_NOOP("ExchangeAgents", "EN: 'No', 'Yes'")], [17, QT_TRANSLATE_NOOP("ExchangeAgents", "EN: 'f', 't'")]]],
    ["photo", [[20, "HEX"], [21, "Base64"], [22, "BLOB"]]],
    ["gender", [[30, QT_TRANSLATE_NOOP("ExchangeAgents", "RU: 'M', 'F'")], [31, QT_TRANSLATE_NOOP("ExchangeAgents", "RU: 'Male', 'Female'")], [32, QT_TRANSLATE_NOOP("ExchangeAgents", "EN: 'M', 'F'")], [33, QT_TRANSLATE_NOOP("ExchangeAgents", "EN: 'Male', 'Female'")]]],
    ["card", [[40, "Decimal"], [42, "EmMarine"], [43, "HEX"]]],
    ["date", [[50, "DD.MM.YY"], [51, "DD.MM.YYYY"], [52, "YYYY-MM-DD"]]],
    ["number", [[53, "Integer"], [54, "Money"], [55, "Weight"], [56, "Double"]]],
    ["array", [[57, "Array"]]],
    ["enumeration", [[3, QT_TRANSLATE_NOOP("ExchangeAgents", "InternalID")], [2, QT_TRANSLATE_NOOP("ExchangeAgents", "Name")]]],
    ["enumerationReference", [[3, QT_TRANSLATE_NOOP("ExchangeAgents", "InternalID")]]],
    ["dateTime", [[70, "DD.MM.YY HH:MM:SS"], [71, "DD.MM.YYYY HH:MM:SS"], [72, "YYYY-MM-DD HH:MM:SS"],
               [73, "DD.MM.YYYY 00:00:00"], [74, "DD.MM.YYYY 23:59:59"], [75, "YYYY-MM-DD 00:00:00"],
               [76, "YYYY-MM-DD 23:59:59"]]]
];

var FormatCodes = {
    reference: [100, 105, 106, 200, 300, 302, 403, 405, 500, 501, 600, 601, 700, 701, 800, 900, 901, 906, 908, 1000, 1001],
    boolean: [113, 1005],
    photo: [110, 111],
    gender: [107],
    card: [112, 1002],
    date: [502, 503, 602, 603, 702, 703, 902, 903, 904, 907],
    number: [909],
    array: [905],
    enumeration: [402, 404],
    enumerationReference: [400],
    dateTime: [115, 116, 401, 1003, 1004]
};

// The formats of a field code: [code, name]; "String" for any code not listed.
function formats(field) {
    for (var i = 0; i < FormatLists.length; ++i) {
        var codes = FormatCodes[FormatLists[i][0]];
        if (codes && codes.indexOf(Number(field)) >= 0)
            return FormatLists[i][1];
    }
    return FormatLists[0][1];
}
