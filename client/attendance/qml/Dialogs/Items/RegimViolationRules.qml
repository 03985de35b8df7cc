import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Attendance.js" as JAttendance
import "../Controls"

// The editor of a regime violation rule: its name, whether it is active, and
// the checks of lateness, delays, arrival and departure, each with its
// allowed deviation; with "Remote entrance" a transit time instead of the
// lateness and departure checks.
Item {
    id: regim

    property var object: null
    property int objectServer: 0
    property int objectId: 0
    property string objectName: ""
    property string objectDetail: ""
    property bool objectEnable: true
    property bool objectEnableLate: false
    property bool objectEnableDelay: false
    property bool objectEnableDelaySummary: false
    property bool objectEnableArrival: false
    property bool objectEnableDeparture: false
    property bool objectRemoteEntrance: false
    property int objectLate: 0
    property int objectDelay: 0
    property int objectDelaySummary: 0
    property int objectArrival: 0
    property int objectDeparture: 0
    property int objectTransitTimeout: 0

    width: 500
    height: 600

    function __editView() { return typeof editView !== "undefined" ? editView : null; }

    function setObject(value) {
        object = value;
        onObjectUpdated();
    }

    function onObjectUpdated() {
        if (!object)
            return;
        var wasNew = objectId === 0 && objectServer === 0;
        objectServer = object.server();
        objectId = object.id();
        var stored = objectId > 0;
        function flag(name) { return stored && JBase.paramBoolean(object, name); }
        function number(name) { return stored ? JBase.paramLink(object, name) : 0; }
        objectName = stored ? JBase.paramView(object, "name") : "";
        objectDetail = stored ? JBase.paramView(object, "detail") : "";
        objectEnable = stored ? JBase.paramBoolean(object, "enable") : true;
        objectRemoteEntrance = flag("remote_entrance");
        objectEnableLate = flag("enable_late");
        objectEnableDelay = flag("enable_delay");
        objectEnableDelaySummary = flag("enable_delay_summary");
        objectEnableArrival = flag("enable_arrival");
        objectEnableDeparture = flag("enable_departure");
        objectTransitTimeout = number("transit_timeout");
        objectLate = number("late");
        objectDelay = number("delay");
        objectDelaySummary = number("delay_summary");
        objectArrival = number("arrival");
        objectDeparture = number("departure");
        updateDialog();
        if (wasNew && objectId > 0 && __editView())
            __editView().loadComplite("RegimViolationRules", objectId);
        else if (__editView())
            __editView().loadComplite(object.section(), objectId);
    }

    function updateDialog() {
        __name.setValue(objectName);
        __detail.updateValue(objectDetail);
        __enable.value = objectEnable;
        __save.activate();
        __delete.enabled = objectId > 0;
    }

    function setRemoteEntrance(on) {
        objectRemoteEntrance = on;
        if (on) {
            objectLate = 0;
            objectDeparture = 0;
        } else {
            objectTransitTimeout = 0;
        }
    }

    function params() {
        function yes(flag) { return flag ? 1 : 2; }
        var result = JAttendance.regimParams({
            name: __name.value.trim(), detail: __detail.value, enable: __enable.value,
            remoteEntrance: yes(objectRemoteEntrance), transitTimeout: objectTransitTimeout,
            enableLate: yes(objectEnableLate), late: objectLate, enableDelay: yes(objectEnableDelay), delay: objectDelay,
            enableDelaySummary: yes(objectEnableDelaySummary), delaySummary: objectDelaySummary,
            enableArrival: yes(objectEnableArrival), arrival: objectArrival,
            enableDeparture: yes(objectEnableDeparture), departure: objectDeparture });
        var map = provider.createParams();
        for (var key in result)
            map[key] = result[key];
        return map;
    }

    function save() {
        var view = __editView();
        if ((view && !view.checkItems()) || __name.value.trim() === "") {
            provider.dataProvider().showMessage(2, qsTr("Rule`s save error"), qsTr("Not all required fields are filled in"));
            return false;
        }
        var map = params();
        if (objectId === 0) {
            object.insertRecord(map);
        } else {
            map[":id"] = objectId;
            object.updateRecord(map);
        }
        return true;
    }

    function remove() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    Connections {
        target: regim.object
        ignoreUnknownSignals: true
        function onUpdated() { regim.onObjectUpdated(); }
    }

    Connections {
        target: regim.__editView() ? regim.__editView().itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() {
            JBase.deleteObject(regim.object);
            regim.object = null;
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: __content.height + 40
        clip: true

        Column {
            id: __content
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 10

            Row {
                spacing: 10
                MainButton { id: __save; objectName: "save"; width: 90; height: 25; marker: qsTr("SAVE ITEM"); onClicked: regim.save() }
                ButtonSimple {
                    id: __delete
                    objectName: "delete"
                    width: 23
                    height: 23
                    buttonImage: "../../Images/Icons/Controls/delete.svg"
                    opacity: enabled ? 1 : 0.4
                    onClicked: regim.remove()
                }
            }
            CaptionEdit {
                id: __name
                objectName: "name"
                width: parent.width
                placeholder: qsTr("inter rule name")
                controller.notNull: true
            }
            Check { id: __enable; objectName: "enable"; caption: qsTr("Active"); value: true }
            Header { width: parent.width; text: qsTr("Characteristics"); icon: "../../Images/Icons/Grey/characteristics.svg" }
            TextEdit { id: __detail; objectName: "detail"; width: parent.width; label: qsTr("Detail"); labelWidth: 90; placeholder: qsTr("Empty") }

            RegimCheck {
                objectName: "remoteEntrance"
                caption: qsTr("Remote entrance")
                numberCaption: qsTr("Transit time (min.)")
                on: regim.objectRemoteEntrance
                minutes: regim.objectTransitTimeout
                onSwitched: regim.setRemoteEntrance(value)
                onMinutesEdited: regim.objectTransitTimeout = value
            }
            RegimCheck {
                objectName: "checkLate"
                visible: !regim.objectRemoteEntrance
                caption: qsTr("Check late")
                on: regim.objectEnableLate
                minutes: regim.objectLate
                onSwitched: regim.objectEnableLate = value
                onMinutesEdited: regim.objectLate = value
            }
            RegimCheck {
                objectName: "checkDelay"
                caption: qsTr("Check delay")
                on: regim.objectEnableDelay
                minutes: regim.objectDelay
                onSwitched: regim.objectEnableDelay = value
                onMinutesEdited: regim.objectDelay = value
            }
            RegimCheck {
                objectName: "checkDelaySummary"
                caption: qsTr("Check summary delay")
                on: regim.objectEnableDelaySummary
                minutes: regim.objectDelaySummary
                onSwitched: regim.objectEnableDelaySummary = value
                onMinutesEdited: regim.objectDelaySummary = value
            }
            RegimCheck {
                objectName: "checkArrival"
                caption: qsTr("Check arrival")
                on: regim.objectEnableArrival
                minutes: regim.objectArrival
                onSwitched: regim.objectEnableArrival = value
                onMinutesEdited: regim.objectArrival = value
            }
            RegimCheck {
                objectName: "checkDeparture"
                visible: !regim.objectRemoteEntrance
                caption: qsTr("Check departure")
                on: regim.objectEnableDeparture
                minutes: regim.objectDeparture
                onSwitched: regim.objectEnableDeparture = value
                onMinutesEdited: regim.objectDeparture = value
            }
        }
    }

    // One check: a "Yes"/"No" switch and, while it is "Yes", its number.
    component RegimCheck: Row {
        id: check
        property string caption: ""
        property string numberCaption: qsTr("Allowable deviation (min.)")
        property bool on: false
        property int minutes: 0
        signal switched(bool value)
        signal minutesEdited(int value)
        spacing: 10
        height: 35
        // The record's values reach the controls also after an edit of either.
        onOnChanged: __switch.setValue(on ? 1 : 2)
        onMinutesChanged: __minutes.setValue(minutes)
        DipSwitch {
            id: __switch
            objectName: "switch"
            width: 215
            height: 35
            labelPosition: 1
            labelWidth: width
            label: check.caption
            firstText: qsTr("Yes")
            secondText: qsTr("No")
            value: check.on ? 1 : 2
            onChanged: check.switched(value === 1)
        }
        NumberInput {
            id: __minutes
            objectName: "minutes"
            width: 215
            height: 35
            captionOnTop: true
            visible: check.on
            caption: check.numberCaption
            value: check.minutes
            onChanged: check.minutesEdited(value)
        }
    }
}
