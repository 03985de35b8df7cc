import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Affiliation.js" as JAffiliation
import "../Controls"

// The time and attendance settings of an owner (a person 1, a post 2, a
// district 3): duty, violation rule, account method, base and interval,
// overtime, what happens when a person stays in a work area, and fines. The
// record that applies may be the owner's own or one inherited from its post
// or district; "Rolling back" deletes the owner's own. The embedding editor
// calls `save` when it saves its owner; only a change is written.
Item {
    id: __vornAffiliation

    property var affiliationObject: null
    property var modelViolationRules: null
    property var modelDuties: null
    property var modelAreas: null
    property int affiliationServer: 0
    property int affiliationType: 1
    property int affiliationSubject: 0
    property int affiliationDuty: 0
    property int affiliationViolation: 0
    property int affiliationMethod: 1
    property int affiliationInterval: 1
    property int affiliationOvertime: 1
    property int affiliationOvertimeType: 1
    property int affiliationBase: 1
    property int affiliationMove: 0
    property int affiliationMoveArea: 0
    property int affiliationMoveCheck: 1
    property string affiliationMoveTime: "00:00"
    property int affiliationFine: 1
    property int affiliationFineInterval: 0
    property string affiliationCode: ""
    property string affiliationMoveAreaName: ""
    // The field captions stand whole: the widest of them, "Violation rule", sets their width.
    property int captionWidth: Math.max(80, Math.ceil(__captionMetrics.advanceWidth) + 6)
    property int bypassFirst: 0
    property int bypassLast: 0
    property int dialogHeight: 175
    property int dialogOffset: 210
    property string ownerText: qsTr("Owner is not defined...")
    property bool ownRecord: false

    // What the controls hold.
    property int method: 1
    property int interval: 1
    property int overtime: 1
    property int overtimeType: 1
    property int base: 1
    property int move: 1
    property int moveCheck: 1
    property int fine: 1
    readonly property alias duty: __duty
    readonly property alias violation: __violation
    readonly property alias intervalBox: __interval
    readonly property alias moveArea: __moveArea
    readonly property alias moveTime: __moveTime
    readonly property alias fineMinutes: __fineInterval
    readonly property alias code: __code

    readonly property var __names: ["", QT_TR_NOOP("Day"), QT_TR_NOOP("Week"), QT_TR_NOOP("Month"),
                                    QT_TR_NOOP("Quarter"), QT_TR_NOOP("Half-year"), QT_TR_NOOP("Year")]

    width: parent ? parent.width : 600
    height: dialogHeight

    function isValid(owner, server) { return affiliationSubject === owner && affiliationServer === server; }

    function intervalName(value) { return value >= 1 && value <= 6 ? qsTr(__names[value]) : ""; }

    function updateIntervalsModel() {
        __intervals.clear();
        var choices = JAffiliation.intervals(method);
        for (var i = 0; i < choices.length; ++i)
            __intervals.append({ itemValue: choices[i], itemView: intervalName(choices[i]),
                                 itemIcon: "../../Images/Icons/White/True.svg" });
    }

    function __setInterval(value) {
        interval = value;
        __interval.value = value;
        __interval.view = intervalName(value);
    }

    function setMethod(value) {
        method = value;
        updateIntervalsModel();
        if (value === 3) {
            viewVisitsElements();
            return;
        }
        __setInterval(value === 2 ? 3 : 1);
        viewAllElements();
    }

    function __row(item, shown, top) {
        item.visible = shown;
        item.y = shown ? top : 0;
        return shown ? top + 35 : top;
    }

    function viewAllElements() {
        var top = __row(__dutyRow, true, 70);
        top = __row(__violationRow, true, top);
        top = __row(__baseRow, true, top);
        top = __row(__overtimeRow, true, top);
        __overtimeTypeBox.visible = overtime === 1;
        top = __row(__codeRow, affiliationType === 1, top);
        dialogOffset = top;
        viewElements();
    }

    function viewVisitsElements() {
        var top = __row(__dutyRow, true, 70);
        top = __row(__overtimeRow, true, top);
        __overtimeTypeBox.visible = overtime === 1;
        top = __row(__codeRow, affiliationType === 1, top);
        __row(__violationRow, false, 0);
        __row(__baseRow, false, 0);
        dialogOffset = top;
        viewElements();
    }

    function viewElements() {
        var top = __row(__moveCaption, true, dialogOffset);
        top = __row(__moveRow, true, top);
        var yes = move === 2;
        __moveAreaBox.visible = yes;
        top = __row(__checkRow, yes, top);
        top = __row(__fineRow, yes, top);
        __fineInterval.visible = yes && fine === 3;
        updateDialogHeight(top);
    }

    function updateDialogHeight(top) {
        dialogHeight = top;
        height = top;
    }

    function codeUpdated() { __code.updateValue(affiliationCode); }

    function objectUpdated() {
        var list = affiliationObject;
        ownRecord = false;
        if (!list || list.rowCount() === 0) {
            ownerText = qsTr("Not assigned...");
            return;
        }
        ownRecord = list.link(0, "owner") === JAffiliation.ownerKey(affiliationType, affiliationSubject);
        var v = JAffiliation.normalise({
            duty: list.link(0, "duty"), violationRule: list.link(0, "violationRule"), method: list.link(0, "method"),
            interval: list.link(0, "interval"), overtime: list.link(0, "overtime"),
            overtimeType: list.link(0, "overtimeType"), object: list.link(0, "object"), move: list.link(0, "move"),
            moveArea: list.link(0, "moveArea"), moveCheck: list.link(0, "moveCheck"), fine: list.link(0, "fine"),
            fineInterval: list.link(0, "fineInterval") });
        affiliationDuty = v.duty;
        affiliationViolation = v.violationRule;
        affiliationMethod = v.method;
        affiliationInterval = v.interval;
        affiliationOvertime = v.overtime;
        affiliationOvertimeType = v.overtimeType;
        affiliationBase = v.object;
        affiliationMove = v.move;
        affiliationMoveArea = v.moveArea;
        affiliationMoveCheck = v.moveCheck;
        affiliationMoveTime = list.view(0, "moveTime") || "00:00";
        affiliationFine = v.fine;
        affiliationFineInterval = v.fineInterval;
        affiliationMoveAreaName = list.view(0, "moveArea");

        __duty.value = v.duty;
        __duty.view = list.view(0, "duty");
        __violation.value = v.violationRule;
        __violation.view = list.view(0, "violationRule");
        method = v.method;
        updateIntervalsModel();
        __setInterval(v.interval);
        overtime = v.overtime;
        overtimeType = v.overtimeType;
        base = v.object;
        move = v.move + 1;
        __moveArea.value = v.moveArea;
        __moveArea.view = affiliationMoveAreaName;
        moveCheck = v.moveCheck;
        __moveTime.updateValue(affiliationMoveTime);
        fine = v.fine;
        __fineInterval.setValue(v.fineInterval);
        ownerText = Number(list.flags(0, "owner")) > 0 ? list.view(0, "owner") : qsTr("Not assigned...");
        if (method === 3)
            viewVisitsElements();
        else
            viewAllElements();
    }

    function save() {
        var list = affiliationObject;
        if (!list)
            return;
        var moveValue = move === 2 ? 1 : 0;
        var pairs = [["affiliationDuty", affiliationDuty, __duty.value],
                     ["affiliationViolation", affiliationViolation, __violation.value],
                     ["affiliationMethod", affiliationMethod, method],
                     ["affiliationInterval", affiliationInterval, interval],
                     ["affiliationOvertime", affiliationOvertime, overtime],
                     ["affiliationOvertimeType", affiliationOvertimeType, overtimeType],
                     ["affiliationBase", affiliationBase, base],
                     ["affiliationMove", affiliationMove, moveValue],
                     ["affiliationMoveArea", affiliationMoveArea, __moveArea.value],
                     ["affiliationMoveCheck", affiliationMoveCheck, moveCheck],
                     ["affiliationMoveTime", affiliationMoveTime, __moveTime.value],
                     ["affiliationFine", affiliationFine, fine],
                     ["affiliationFineInterval", affiliationFineInterval, __fineInterval.value]];
        var changed = false;
        for (var i = 0; i < pairs.length; ++i) {
            if (String(pairs[i][1]) !== String(pairs[i][2])) {
                changed = true;
            }
        }
        if (!changed)
            return;
        var params = { ":type": affiliationType, ":subject": affiliationSubject, ":duty": __duty.value,
                       ":violationRule": __violation.value, ":method": method, ":interval": interval,
                       ":overtime": overtime, ":overtimeType": overtimeType, ":object": base,
                       ":move": moveValue, ":moveArea": __moveArea.value, ":moveCheck": moveCheck,
                       ":moveTime": __moveTime.value, ":fine": fine, ":fineInterval": __fineInterval.value };
        if (method === 3) {
            params[":violationRule"] = 0;
            params[":interval"] = 0;
            params[":object"] = 1;
        }
        list.insertRecord(params, affiliationServer);
    }

    function rollBack() {
        var list = affiliationObject;
        if (!list || list.rowCount() === 0)
            return;
        var server = typeof itemEditor !== "undefined" && itemEditor && itemEditor.objectServer
                     ? itemEditor.objectServer : affiliationServer;
        list.deleteRecord({ ":id": list.id(0) }, server);
    }

    Component.onCompleted: {
        method = affiliationMethod;
        updateIntervalsModel();
        __setInterval(affiliationInterval);
        overtime = affiliationOvertime;
        base = affiliationBase;
        move = 1;
        if (method === 3)
            viewVisitsElements();
        else
            viewAllElements();
        objectUpdated();
    }
    onAffiliationObjectChanged: objectUpdated()
    onAffiliationCodeChanged: codeUpdated()

    Connections {
        target: __vornAffiliation.affiliationObject
        ignoreUnknownSignals: true
        function onUpdated() { __vornAffiliation.objectUpdated(); }
        function onDeletedRecord() { __vornAffiliation.affiliationObject.refrash(); }
        function onInsertedRecord() { __vornAffiliation.affiliationObject.refrash(); }
    }

    ListModel { id: __intervals }

    Row {
        id: __ownerRow
        y: 2
        spacing: 10
        Text {
            objectName: "ownerLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: __vornAffiliation.ownerText
            font.pixelSize: 13
            color: JBase.ColorImportant
        }
        ButtonSimple {
            objectName: "rollingBack"
            visible: __vornAffiliation.ownRecord
            width: 120
            height: 24
            buttonImage: "../../Images/Icons/White/delete.svg"
            buttonText: qsTr("Rolling back")
            borderColor: JBase.ColorBorder
            onClicked: __vornAffiliation.rollBack()
        }
    }
    TextMetrics {
        id: __captionMetrics
        font.pixelSize: 12
        text: qsTr("Violation rule") + ":"
    }
    ChoiceRow {
        id: __methodRow
        objectName: "method"
        y: 35
        caption: qsTr("Account type")
        choices: [qsTr("Normal"), qsTr("Sum"), qsTr("Visits")]
        value: __vornAffiliation.method
        onPicked: __vornAffiliation.setMethod(choice)
    }
    Item {
        id: __dutyRow
        objectName: "dutyRow"
        width: parent.width; height: 30
        ComboBox {
            id: __duty
            objectName: "duty"
            width: Math.min(parent.width, 450)
            label: qsTr("Duty"); labelWidth: __vornAffiliation.captionWidth
            placeholder: qsTr("Empty")
            icon: "../../Images/Icons/White/Timer.svg"
            type: ComboBox.ListTypes.Tree
            treeModel: __vornAffiliation.modelDuties
        }
    }
    Item {
        id: __violationRow
        objectName: "violationRow"
        width: parent.width; height: 30
        ComboBox {
            id: __violation
            objectName: "violation"
            width: Math.min(parent.width, 450)
            label: qsTr("Violation rule"); labelWidth: __vornAffiliation.captionWidth
            placeholder: qsTr("Empty")
            icon: "../../Images/Icons/White/Violation.svg"
            type: ComboBox.ListTypes.Tree
            treeModel: __vornAffiliation.modelViolationRules
        }
    }
    Row {
        id: __baseRow
        objectName: "baseRow"
        spacing: 16
        ChoiceRow {
            objectName: "base"
            caption: qsTr("Account base")
            choices: [qsTr("Deviations"), qsTr("Passes")]
            value: __vornAffiliation.base
            onPicked: __vornAffiliation.base = choice
        }
        ComboBox {
            id: __interval
            objectName: "interval"
            width: 220
            label: qsTr("Interval"); labelWidth: 70
            placeholder: qsTr("Empty")
            icon: "../../Images/Icons/White/Period.svg"
            listModel: __intervals
            onChanged: __vornAffiliation.interval = value
        }
    }
    Row {
        id: __overtimeRow
        objectName: "overtimeRow"
        spacing: 16
        ChoiceRow {
            objectName: "overtime"
            caption: qsTr("Overtime")
            choices: [qsTr("Consider"), qsTr("None")]
            value: __vornAffiliation.overtime
            onPicked: { __vornAffiliation.overtime = choice; __overtimeTypeBox.visible = choice === 1; }
        }
        // Second in its row: its caption takes only its own width.
        ChoiceRow {
            id: __overtimeTypeBox
            objectName: "overtimeType"
            captionWidth: captionImplicitWidth + 4
            caption: qsTr("Type")
            choices: [qsTr("On duty"), qsTr("On visits")]
            value: __vornAffiliation.overtimeType
            onPicked: __vornAffiliation.overtimeType = choice
        }
    }
    Item {
        id: __codeRow
        objectName: "codeRow"
        width: parent.width; height: 30
        TextEdit {
            id: __code
            objectName: "code"
            width: Math.min(parent.width, 450)
            label: qsTr("Account"); labelWidth: __vornAffiliation.captionWidth
            icon: "../../Images/Icons/Grey/account.svg"
            onChanged: __vornAffiliation.affiliationCode = value
        }
    }
    Text {
        id: __moveCaption
        objectName: "moveCaption"
        height: 30
        verticalAlignment: Text.AlignVCenter
        text: qsTr("Action when there is no exit from work area")
        font.pixelSize: 13
        font.bold: true
        color: JBase.ColorImportant
    }
    Row {
        id: __moveRow
        objectName: "moveRow"
        spacing: 16
        ChoiceRow {
            objectName: "move"
            caption: qsTr("Move person")
            choices: [qsTr("No"), qsTr("Yes")]
            value: __vornAffiliation.move
            onPicked: { __vornAffiliation.move = choice; __vornAffiliation.viewElements(); }
        }
        Item {
            id: __moveAreaBox
            // What the row leaves of the panel's width, at most 300.
            width: Math.max(0, Math.min(300, __vornAffiliation.width - x)); height: 30
            ComboBox {
                id: __moveArea
                objectName: "moveArea"
                width: parent.width
                label: qsTr("In area"); labelWidth: 70
                placeholder: qsTr("Empty")
                icon: "../../Images/Icons/White/Area.svg"
                type: ComboBox.ListTypes.Tree
                treeModel: __vornAffiliation.modelAreas
            }
        }
    }
    Row {
        id: __checkRow
        objectName: "checkRow"
        spacing: 16
        ChoiceRow {
            objectName: "moveCheck"
            caption: qsTr("Check")
            choices: [qsTr("After work time"), qsTr("In time")]
            value: __vornAffiliation.moveCheck
            onPicked: __vornAffiliation.moveCheck = choice
        }
        TextEdit {
            id: __moveTime
            objectName: "moveTime"
            width: 160
            label: qsTr("Time"); labelWidth: 50
            icon: "../../Images/Icons/White/Period.svg"
            mask: "00:00"
            value: "00:00"
        }
    }
    Row {
        id: __fineRow
        objectName: "fineRow"
        spacing: 16
        ChoiceRow {
            objectName: "fine"
            caption: qsTr("Fine")
            choices: [qsTr("No"), qsTr("Visit"), qsTr("Time")]
            value: __vornAffiliation.fine
            onPicked: { __vornAffiliation.fine = choice; __fineInterval.visible = choice === 3; }
        }
        NumberEdit {
            id: __fineInterval
            objectName: "fineInterval"
            width: 160
            label: qsTr("Minutes"); labelWidth: 60
            icon: "../../Images/Icons/White/Timer.svg"
        }
    }
}
