import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.3
import Tessarin.ObjectProvider 1.0
import Tessarin.ObjectList 1.0
import "../Scripts/Base.js" as JBase
import "../Scripts/Attendance.js" as JAttendance
import "Controls"
import "Common"

// The production calendar: the years of every server on the left and, for
// the chosen year, twelve month rows of its holidays and reduced days, whose
// days set by hand are marked or unmarked in a small editor.
Rectangle {
    id: productionCalendarView

    property string itemType: ""
    property int itemRow: 0
    property int itemServer: 0
    property int itemValue: 0
    property bool itemWaited: false
    property var holydays: ({})
    property var currentObject: provider && itemValue > 0
                                ? provider.createList("ProductionCalendarItems", itemServer, { ":year": itemValue })
                                : null
    readonly property alias treeView: __treeView
    readonly property alias itemView: __itemView
    readonly property alias popup: __popup
    readonly property alias itemTimer: __itemTimer
    readonly property alias title: __editName
    readonly property var monthRows: [__month_1, __month_2, __month_3, __month_4, __month_5, __month_6,
                                      __month_7, __month_8, __month_9, __month_10, __month_11, __month_12]

    width: 1100
    height: 500
    color: JBase.ColorBackgroundMiddle

    function __screen() { return typeof screen === "number" ? screen : 0; }
    function __settings() { return typeof settings !== "undefined" ? settings : null; }

    function dayKey(date) {
        return date.getFullYear() + "-" + (date.getMonth() + 1) + "-" + date.getDate();
    }

    function onTreeSelected(type, server, row, value, view, delegate) {
        if (type === "ProductionCalendar" && server === itemServer && value === itemValue)
            return;
        itemType = type;
        itemServer = server;
        itemValue = value;
        itemRow = row;
        __itemTimer.stop();
        itemWaited = true;
        __itemTimer.start();
    }

    function openYear() {
        itemWaited = false;
        __itemTimer.stop();
        if (currentObject && (currentObject.rowCount() === 0 || currentObject.server(0) === itemServer))
            currentObject.setFilter({ ":year": itemValue });
    }

    function holydaysUpdate() {
        var days = {};
        if (!currentObject)
            return days;
        for (var i = 0; i < currentObject.rowCount(); ++i) {
            var date = Date.fromLocaleString(Qt.locale("ru_RU"), currentObject.view(i, "name"), "dd.MM.yyyy");
            if (isNaN(date.getTime()))
                continue;
            days[dayKey(date)] = { "id": currentObject.id(i), "reduced": Boolean(currentObject.value(i, "reduced")),
                                   "manual": Boolean(currentObject.value(i, "manual")), "holyday": true };
        }
        return days;
    }

    function monthesUpdate() {
        __editName.text = qsTr("Production calendar for") + " " + itemValue + " " + qsTr("year");
        for (var i = 0; i < monthRows.length; ++i) {
            monthRows[i]._year = itemValue;
            monthRows[i].update();
        }
    }

    function __listReported() {
        holydays = {};
        if (itemValue > 0) {
            holydays = holydaysUpdate();
            __itemView.visible = true;
            monthesUpdate();
        } else {
            __itemView.visible = false;
        }
    }

    // Writes go to the server of the selected year.
    function __server() {
        return itemServer;
    }

    function sync() {
        if (currentObject)
            currentObject.execute("syncProductionCalendar()", {}, itemServer);
    }

    function loadFromFile() {
        if (!currentObject || !provider)
            return;
        var text = provider.readFile(qsTr("Select production calendar file"), "*.json");
        if (text === "")
            return;
        currentObject.execute("loadProductionCalendar(params)", { "file": text }, itemServer);
    }

    function __dayText(date) {
        return Qt.formatDate(date, "yyyy-MM-dd");
    }

    function saveDay(editor) {
        if (!editor.notWorking && !editor.isHolyday) {
            __popup.hide();
            return;
        }
        var params = { ":day": __dayText(editor.today) };
        if (!editor.notWorking) {
            currentObject.deleteRecord(params, __server());
            __popup.hide();
            return;
        }
        params[":reduced"] = editor.kind === 1;
        currentObject.insertRecord(params, __server());
        __popup.hide();
    }

    function deleteDay(editor) {
        if (!editor.notWorking && !editor.isHolyday) {
            __popup.hide();
            return;
        }
        currentObject.deleteRecord({ ":id": editor.id, ":day": __dayText(editor.today) }, __server());
        __popup.hide();
    }

    // Opens the day editor beside a clicked cell; days the server set are not edited.
    function openDay(cell) {
        var entry = holydays[dayKey(cell._date)];
        if (!JAttendance.calendarEditable(entry))
            return null;
        JBase.deleteComponents(__popup.container, "popupComponent");
        var editor = __dayEditor.createObject(__popup.container, { "id": cell._id, "today": cell._date,
                                              "isHolyday": cell._isHolyday, "isReduced": cell._isReduced,
                                              "isManual": cell._isManual });
        var point = cell.mapToItem(productionCalendarView, 0, 0);
        var x = point.x + cell.width - 10;
        if (x + 260 > productionCalendarView.width - 20)
            x = productionCalendarView.width - 20 - 260;
        __popup.container.x = x;
        __popup.container.y = point.y - 20;
        __popup.container.radius = 6;
        __popup.container.width = 260;
        __popup.appearanceValue = 110;
        __popup.show();
        return editor;
    }

    Timer {
        id: __itemTimer
        interval: 500
        repeat: false
        onTriggered: productionCalendarView.openYear()
    }

    Connections {
        target: productionCalendarView.currentObject
        ignoreUnknownSignals: true
        function onUpdated() { productionCalendarView.__listReported(); }
        function onInsertedRecord() { productionCalendarView.__listReported(); }
        function onDeletedRecord() { productionCalendarView.__listReported(); }
        function onExecuted() {
            var tree = __treeView.treeModel;
            var list = tree && tree.object ? tree.object() : null;
            if (list)
                list.refrash();
        }
    }

    SplitView {
        id: __split
        anchors.fill: parent
        orientation: Qt.Horizontal
        property bool completed: false
        Component.onCompleted: completed = true

        handleDelegate: Rectangle { width: 1; color: JBase.ColorBorder }

        Item {
            id: __listPart
            Layout.minimumWidth: 100
            width: {
                var stored = productionCalendarView.__settings() ? productionCalendarView.__settings().param(productionCalendarView.__screen(), "ProductionCalendarView",
                                                       "containerWidth") : undefined;
                if (stored === undefined || stored === null || stored === "")
                    return JBase.listPartWidth(productionCalendarView.width);
                return Math.max(100, Number(stored));
            }
            onWidthChanged: {
                if (__split.completed && productionCalendarView.__settings())
                    productionCalendarView.__settings().setParam(productionCalendarView.__screen(), "ProductionCalendarView", "containerWidth",
                                      width);
            }
            ModelTreeView {
                id: __treeView
                objectName: "modelTreeView"
                anchors.fill: parent
                treeModel: typeof model !== "undefined" ? model : null
                onSelected: productionCalendarView.onTreeSelected(type, server, row, value, view, delegate)
            }
        }

        Flickable {
            Layout.fillWidth: true
            contentHeight: __itemView.height + 40
            clip: true

            Column {
                id: __itemView
                objectName: "itemView"
                visible: false
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 10

                Text {
                    id: __editName
                    objectName: "calendarTitle"
                    height: 22
                    font.pixelSize: 16
                    font.bold: true
                    color: JBase.ColorImportant
                }
                Group {
                    id: __content
                    width: parent.width
                    minimalHeight: 460
                    header.text: qsTr("Сontent")
                    header.icon: "../../Images/Icons/White/TimeZones.svg"
                    header.collapsable: false

                    Column {
                        width: parent.width
                        spacing: 0
                        ProductionCalendarMonth { id: __month_1; objectName: "_month_1"; width: parent.width; _month: 1; _monthColor: JAttendance.seasonColor(1); calendar: productionCalendarView }
                        ProductionCalendarMonth { id: __month_2; objectName: "_month_2"; width: parent.width; _month: 2; _monthColor: JAttendance.seasonColor(2); calendar: productionCalendarView }
                        ProductionCalendarMonth { id: __month_3; objectName: "_month_3"; width: parent.width; _month: 3; _monthColor: JAttendance.seasonColor(3); calendar: productionCalendarView }
                        ProductionCalendarMonth { id: __month_4; objectName: "_month_4"; width: parent.width; _month: 4; _monthColor: JAttendance.seasonColor(4); calendar: productionCalendarView }
                        ProductionCalendarMonth { id: __month_5; objectName: "_month_5"; width: parent.width; _month: 5; _monthColor: JAttendance.seasonColor(5); calendar: productionCalendarView }
                        ProductionCalendarMonth { id: __month_6; objectName: "_month_6"; width: parent.width; _month: 6; _monthColor: JAttendance.seasonColor(6); calendar: productionCalendarView }
                        ProductionCalendarMonth { id: __month_7; objectName: "_month_7"; width: parent.width; _month: 7; _monthColor: JAttendance.seasonColor(7); calendar: productionCalendarView }
                        ProductionCalendarMonth { id: __month_8; objectName: "_month_8"; width: parent.width; _month: 8; _monthColor: JAttendance.seasonColor(8); calendar: productionCalendarView }
                        ProductionCalendarMonth { id: __month_9; objectName: "_month_9"; width: parent.width; _month: 9; _monthColor: JAttendance.seasonColor(9); calendar: productionCalendarView }
                        ProductionCalendarMonth { id: __month_10; objectName: "_month_10"; width: parent.width; _month: 10; _monthColor: JAttendance.seasonColor(10); calendar: productionCalendarView }
                        ProductionCalendarMonth { id: __month_11; objectName: "_month_11"; width: parent.width; _month: 11; _monthColor: JAttendance.seasonColor(11); calendar: productionCalendarView }
                        ProductionCalendarMonth { id: __month_12; objectName: "_month_12"; width: parent.width; _month: 12; _monthColor: JAttendance.seasonColor(12); calendar: productionCalendarView }

                        Item { width: 1; height: 12 }
                        Row {
                            spacing: 6
                            Rectangle { width: 15; height: 15; color: "#FFAB91" }
                            Text { text: "- " + qsTr("Holyday"); font.pixelSize: 11; color: JBase.ColorCaption }
                        }
                        Item { width: 1; height: 6 }
                        Row {
                            spacing: 6
                            Rectangle { width: 15; height: 15; color: "#FFB74D" }
                            Text { text: "- " + qsTr("Reduced work day"); font.pixelSize: 11; color: JBase.ColorCaption }
                        }
                    }
                }
            }
        }
    }

    Popup {
        id: __popup
        objectName: "popup"
    }

    Component {
        id: __dayEditor
        Item {
            id: dayEditor
            objectName: "popupComponent"
            property int id: 0
            property date today: new Date()
            property bool isHolyday: false
            property bool isReduced: false
            property bool isManual: false
            property alias notWorking: __check.value
            property alias kind: __kind.value
            anchors.fill: parent

            Column {
                x: 10
                y: 10
                spacing: 8
                Check {
                    id: __check
                    objectName: "notWorking"
                    caption: qsTr("Not a working day")
                    value: dayEditor.id > 0
                }
                DipSwitch {
                    id: __kind
                    objectName: "dayKind"
                    width: 215
                    visible: __check.value
                    firstText: qsTr("Reduced")
                    firstIcon: "../../Images/Icons/White/Timer.svg"
                    secondText: qsTr("Holyday")
                    secondIcon: "../../Images/Icons/White/Holydays.svg"
                    value: dayEditor.isHolyday && !dayEditor.isReduced ? 2 : 1
                }
                Row {
                    spacing: 10
                    MainButton {
                        objectName: "saveDay"
                        width: 90
                        height: 25
                        marker: qsTr("SAVE")
                        onClicked: productionCalendarView.saveDay(dayEditor)
                    }
                    ButtonSimple {
                        objectName: "deleteDay"
                        width: 46
                        height: 23
                        buttonImage: "../../Images/Icons/Controls/delete.svg"
                        enabled: dayEditor.id > 0
                        opacity: enabled ? 1 : 0.4
                        onClicked: productionCalendarView.deleteDay(dayEditor)
                    }
                }
            }
        }
    }
}
