import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.3
import QtGraphicalEffects 1.12
import Tessarin.ObjectProvider 1.0
import Tessarin.ObjectList 1.0
import Tessarin.Models 1.0
import "../Scripts/Base.js" as JBase
import "../Scripts/Attendance.js" as JAttendance
import "Controls"
import "Common"

// The monthly timesheet: the month and district on the left, the table of
// persons and days on the right, and a frame over the days chosen in one row
// that opens the master of accounting rules for them.
Rectangle {
    id: workAccountingView

    property WorkTimeModel treeModel: typeof model !== "undefined" ? model : null
    property int activeRow: -1
    property int activeStart: -1
    property int activeEnd: -1
    // The width of the three label columns.
    readonly property int labelsWidth: 340
    readonly property alias table: __table
    readonly property alias editor: __editor
    readonly property alias editorCaption: __caption
    readonly property alias editorDescription: __description
    readonly property alias loader: __loaderBox
    readonly property alias monthSelector: __editMonth
    readonly property alias districtSelector: __editDistrict
    readonly property alias filterPanel: __containerFilters
    property var __weekdays: []
    readonly property int rowHeight: 35
    // The day cells of a row, a rectangle a day from the 1st on (empty for a
    // hidden day), placed as the table's columns stand, from the first day's
    // column on.
    readonly property var dayCells: {
        var lefts = [];
        var widths = [];
        var x = 0;
        for (var index = 0; index < __table.columnCount; ++index) {
            var column = __table.getColumn(index);
            if (!column.visible)
                continue;
            var role = String(column.role);
            if (role.indexOf("day_") === 0) {
                var day = Number(role.substring(4));
                lefts[day] = x;
                widths[day] = column.width;
            }
            x += column.width;
        }
        var cells = [];
        for (day = 1; day <= 31; ++day)
            cells.push(widths[day] > 0 ? Qt.rect(lefts[day] - lefts[1], 0, widths[day], rowHeight) : Qt.rect(0, 0, 0, 0));
        return cells;
    }

    width: 1100
    height: 500
    color: JBase.ColorBackgroundMiddle

    // The background of a table row: every second row is a shade darker.
    function rowColor(row) { return row !== undefined && row % 2 === 1 ? "#F8F8F8" : JBase.ColorBackgroundLite; }

    function __screen() { return typeof screen === "number" ? screen : 0; }
    function __settings() { return typeof settings !== "undefined" ? settings : null; }

    function updateFilter() {
        if (treeModel)
            treeModel.setFilter(__editMonth.year, __editMonth.month, __editDistrict.value);
    }

    function columnVisible() {
        var days = treeModel ? treeModel.daysInMonth() : 0;
        for (var day = 29; day <= 31; ++day) {
            var column = __table.getColumn(2 + day);
            if (column)
                column.visible = days >= day;
        }
    }

    function __weekdayTexts() {
        var names = [qsTr("Sun"), qsTr("Mon"), qsTr("Tue"), qsTr("Wen"), qsTr("The"), qsTr("Fri"), qsTr("Sat")];
        var texts = [];
        for (var day = 1; day <= 31; ++day) {
            var date = treeModel ? new Date(treeModel.year(), treeModel.month() - 1, day) : new Date(NaN);
            texts.push(isNaN(date.getTime()) ? "" : names[date.getDay()]);
        }
        __weekdays = texts;
    }

    function calculate() {
        if (!treeModel || !treeModel.objectRules())
            return;
        treeModel.objectRules().execute("calculateWorktime(params)",
                                        { "month": treeModel.month(), "year": treeModel.year() });
    }

    // The caption, its colour and the description of the selected days.
    function __describe() {
        if (!treeModel)
            return;
        var names = [];
        for (var day = activeStart; day <= activeEnd; ++day)
            names.push(treeModel.reasonName(activeRow, day));
        __caption.text = JAttendance.selectionCaption(names);
        var colour = treeModel.color(activeRow, activeStart);
        __caption.color = colour === "#FFFFFF" ? JBase.ColorCaption : colour;
        __description.text = JAttendance.selectionDescription(activeStart, activeEnd, __editMonth.month,
                                                              __editMonth.year);
    }

    function pressAt(x, y) {
        var contentX = x + __table.flickableItem.contentX;
        activeRow = __table.rowAt(x, y);
        if (contentX <= labelsWidth || activeRow < 0) {
            __editor.visible = false;
            return;
        }
        var day = JAttendance.dayAt(contentX, labelsWidth);
        activeStart = day;
        activeEnd = day;
        __editor.width = JAttendance.frameWidth(day, day);
        __editor.x = JAttendance.frameX(labelsWidth, day, __table.flickableItem.contentX);
        __editor.y = JAttendance.frameY(activeRow, __table.flickableItem.contentY);
        __describe();
        __editor.visible = true;
    }

    function dragTo(x) {
        var contentX = x + __table.flickableItem.contentX;
        if (contentX <= labelsWidth || activeStart < 0)
            return;
        var end = JAttendance.dragEnd(activeStart, JAttendance.dayAt(contentX, labelsWidth));
        if (end < 0) {
            activeEnd = activeStart;
            __editor.visible = false;
            return;
        }
        activeEnd = end;
        __editor.width = JAttendance.frameWidth(activeStart, activeEnd);
        __describe();
    }

    // The map the master receives for the selected days.
    function masterParams() {
        var persons = treeModel.objectPersons();
        return { "month": treeModel.month(), "year": treeModel.year(), "start": activeStart, "end": activeEnd,
                 "person": persons.link(activeRow, "person"), "person_name": persons.view(activeRow, "person") };
    }

    function openMaster() {
        if (!treeModel || activeRow < 0)
            return;
        var params = masterParams();
        var server = treeModel.objectPersons().server(activeRow);
        __editor.visible = false;
        provider.openItemDialog("Items/WorkAccountingRulesMaster.qml", "", qsTr("Choose accounting rules"), 0,
                                server, params);
        treeModel.objectRules().refrash();
    }

    Component.onCompleted: {
        __weekdayTexts();
        __loaderBox.visible = true;
    }

    Connections {
        target: workAccountingView.treeModel
        ignoreUnknownSignals: true
        function onUpdated() {
            __loaderBox.visible = false;
            workAccountingView.__weekdayTexts();
            workAccountingView.columnVisible();
        }
        function onCleared() { __loaderBox.visible = true; }
    }

    SplitView {
        id: __split
        anchors.fill: parent
        orientation: Qt.Horizontal
        property bool completed: false
        Component.onCompleted: completed = true

        handleDelegate: Rectangle { width: 1; color: JBase.ColorBorder }

        Rectangle {
            id: __containerFilters
            objectName: "containerFilters"
            color: JBase.ColorBackgroundLite
            clip: true
            // No narrower than its controls (280) with their margins.
            Layout.minimumWidth: 300
            width: {
                var stored = workAccountingView.__settings() ? workAccountingView.__settings().param(workAccountingView.__screen(), "AbsenceView", "containerWidth")
                                      : undefined;
                if (stored === undefined || stored === null || stored === "")
                    return workAccountingView.width / 5;
                return Math.max(100, Number(stored));
            }
            onWidthChanged: {
                if (__split.completed && workAccountingView.__settings())
                    workAccountingView.__settings().setParam(workAccountingView.__screen(), "AbsenceView", "containerWidth", width);
            }

            Column {
                x: 10
                y: 10
                spacing: 10
                MainButton {
                    objectName: "calculate"
                    width: 120
                    height: 25
                    marker: qsTr("CALCULATE")
                    onClicked: workAccountingView.calculate()
                }
                Header { width: 280; text: qsTr("Period"); icon: "../../Images/Icons/White/Timer.svg" }
                SelectMonth {
                    id: __editMonth
                    objectName: "editMonth"
                    width: 280
                    height: 180
                    year: workAccountingView.treeModel && workAccountingView.treeModel.year() > 0
                          ? workAccountingView.treeModel.year() : new Date().getFullYear()
                    month: workAccountingView.treeModel && workAccountingView.treeModel.month() > 0
                           ? workAccountingView.treeModel.month() : new Date().getMonth() + 1
                    onChanged: workAccountingView.updateFilter()
                }
                Header {
                    width: 280
                    text: qsTr("Characteristics")
                    icon: "../../Images/Icons/Grey/characteristics.svg"
                }
                Select {
                    id: __editDistrict
                    objectName: "editDistrict"
                    width: 280
                    height: 28
                    type: "Districts"
                    caption: qsTr("Districts")
                    emptyText: qsTr("Empty")
                    typeIcon: "../../Images/Icons/Sections/Districts.svg"
                    value: 0
                    view: ""
                    model: provider ? provider.treeModel("Districts", {}) : null
                    onSelected: {
                        __editDistrict.value = value;
                        __editDistrict.view = view;
                        workAccountingView.updateFilter();
                    }
                    onCleared: {
                        __editDistrict.value = 0;
                        __editDistrict.view = "";
                        workAccountingView.updateFilter();
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true

            TableView {
                id: __table
                objectName: "table"
                anchors.fill: parent
                model: workAccountingView.treeModel
                frameVisible: false
                backgroundVisible: false
                alternatingRowColors: false
                selectionMode: SelectionMode.MultiSelection
                flickableItem.onContentXChanged: __editor.visible = false
                flickableItem.onContentYChanged: __editor.visible = false

                // Days 2 to 31 draw nothing of their own: the first day's cell
                // paints the row's days.
                itemDelegate: null

                rowDelegate: Rectangle {
                    height: workAccountingView.rowHeight
                    color: workAccountingView.rowColor(styleData.row)
                }

                headerDelegate: Rectangle {
                    height: 45
                    color: JBase.ColorBackgroundLite
                    readonly property bool dayColumn: styleData.column > 2
                    Column {
                        anchors.fill: parent
                        anchors.leftMargin: 6
                        anchors.topMargin: 8
                        Text {
                            width: parent.width - 6
                            text: styleData.value
                            font.pixelSize: 11
                            font.bold: true
                            color: JBase.ColorImportant
                            horizontalAlignment: dayColumn ? Text.AlignHCenter : Text.AlignLeft
                        }
                        Text {
                            width: parent.width - 6
                            font.pixelSize: 9
                            color: "#999999"
                            horizontalAlignment: dayColumn ? Text.AlignHCenter : Text.AlignLeft
                            text: styleData.column === 1 ? qsTr("Name")
                                : styleData.column === 2 ? qsTr("Duty")
                                : dayColumn ? (workAccountingView.__weekdays[styleData.column - 3] || "") : ""
                        }
                    }
                }

                TableViewColumn { role: "number"; title: "N"; width: 40; delegate: __labelCell }
                TableViewColumn { role: "person"; title: qsTr("Last name"); width: 150; delegate: __labelCell }
                TableViewColumn { role: "post"; title: qsTr("Post"); width: 150; delegate: __labelCell }

                Component.onCompleted: {
                    var titles = [qsTr("1"), qsTr("2"), qsTr("3"), qsTr("4"), qsTr("5"), qsTr("6"), qsTr("7"),
                                  qsTr("8"), qsTr("9"), qsTr("10"), qsTr("11"), qsTr("12"), qsTr("13"), qsTr("14"),
                                  qsTr("15"), qsTr("16"), qsTr("17"), qsTr("18"), qsTr("19"), qsTr("20"),
                                  qsTr("21"), qsTr("22"), qsTr("23"), qsTr("24"), qsTr("25"), qsTr("26"),
                                  qsTr("27"), qsTr("28"), qsTr("29"), qsTr("30"), qsTr("31")];
                    for (var day = 1; day <= 31; ++day)
                        addColumn(__dayColumn.createObject(__table, { role: "day_" + day, title: titles[day - 1],
                                                                     delegate: day === 1 ? __dayCells : null }));
                    workAccountingView.columnVisible();
                }
            }

            Component {
                id: __dayColumn
                TableViewColumn { width: 35; movable: false }
            }

            Component {
                id: __labelCell
                Item {
                    readonly property string personText: styleData.column === 1 && styleData.value ? String(styleData.value) : ""
                    readonly property var words: personText.split(" ")
                    Text {
                        x: 6
                        y: 4
                        width: parent.width - 8
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        font.bold: styleData.selected
                        color: "#4D4D4D"
                        text: styleData.column === 0 ? String(styleData.value === undefined ? "" : styleData.value)
                            : styleData.column === 1 ? words[0]
                            : (styleData.value ? String(styleData.value) : "<...>")
                    }
                    Text {
                        x: 6
                        y: 19
                        width: parent.width - 8
                        elide: Text.ElideRight
                        font.pixelSize: 9
                        color: "#999999"
                        visible: styleData.column > 0
                        text: styleData.column === 1 ? words.slice(1, 3).join(" ")
                            : (workAccountingView.treeModel && styleData.row >= 0
                               ? workAccountingView.treeModel.personDuty(styleData.row) : "")
                    }
                }
            }

            Component {
                id: __dayCells
                // The column sizes this item to the first day; the painted row
                // inside keeps its own size, over all the days.
                Item {
                    WorkTimeRow {
                        model: workAccountingView.treeModel
                        row: styleData.row
                        cells: workAccountingView.dayCells
                        countColor: JBase.ColorDescription
                        fillColor: workAccountingView.rowColor(styleData.row)
                    }
                }
            }

            MouseArea {
                id: __selectionArea
                objectName: "selectionArea"
                anchors.fill: __table
                anchors.topMargin: 45
                acceptedButtons: Qt.LeftButton
                propagateComposedEvents: true
                onPressed: workAccountingView.pressAt(mouse.x, mouse.y + 45)
                onPositionChanged: if (pressed) workAccountingView.dragTo(mouse.x)
                onWheel: {
                    __editor.visible = false;
                    wheel.accepted = false;
                }
            }

            // The days chosen in one row: the table blurred under a frame with a shadow.
            Item {
                id: __editor
                objectName: "selectionEditor"
                visible: false
                height: 35 + 14
                z: 2

                DropShadow {
                    anchors.fill: __frame
                    source: __frame
                    radius: 8
                    samples: 17
                    color: "#40000000"
                }
                Rectangle {
                    id: __frame
                    anchors.fill: parent
                    radius: 6
                    color: "#F0FFFFFF"
                    border.color: JBase.ColorBorder
                    clip: true
                    ShaderEffectSource {
                        id: __under
                        anchors.fill: parent
                        sourceItem: __table
                        sourceRect: Qt.rect(__editor.x, __editor.y, __editor.width, __editor.height)
                        visible: false
                    }
                    FastBlur {
                        anchors.fill: parent
                        source: __under
                        radius: 24
                        opacity: 0.6
                    }
                    Text {
                        id: __caption
                        objectName: "selectionCaption"
                        x: 8
                        y: 6
                        width: parent.width - 16
                        font.pixelSize: 12
                        font.bold: true
                        color: "#444343"
                        elide: Text.ElideNone
                    }
                    Text {
                        id: __description
                        objectName: "selectionDescription"
                        x: 8
                        anchors.top: __caption.bottom
                        anchors.topMargin: 2
                        font.pointSize: 7
                        color: "#7c7c7c"
                    }
                }
                Rectangle {
                    id: __editButton
                    objectName: "selectionEditButton"
                    width: 22
                    height: 22
                    radius: 11
                    x: parent.width - width / 2 + 8 - width / 2
                    y: -8
                    color: JBase.ColorBackgroundLite
                    border.color: JBase.ColorBorder
                    Icon {
                        anchors.centerIn: parent
                        width: 14
                        height: 14
                        source: "../../Images/Icons/White/Edit.svg"
                        color: JBase.ColorDisable
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: workAccountingView.openMaster()
                    }
                }
            }

            Rectangle {
                id: __loaderBox
                objectName: "loader"
                anchors.centerIn: __table
                width: 90
                height: 90
                radius: 10
                color: JBase.ColorBackgroundLite
                visible: false
                z: 3
                Image {
                    id: __loaderImage
                    anchors.centerIn: parent
                    width: 48
                    height: 48
                    sourceSize: Qt.size(48, 48)
                    source: "../../Images/Icons/Controls/loader.svg"
                    RotationAnimation on rotation {
                        running: __loaderBox.visible
                        loops: Animation.Infinite
                        from: 0
                        to: 360
                        duration: 1000
                    }
                }
            }
        }
    }
}
