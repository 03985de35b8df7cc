import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The areas an owner (a person 1, a post 2, a district 3) works in, or with
// the target "OwnAreas" its own areas: every area on the left, the owner's
// on the right, and the four round buttons between. Each button writes at
// once; the owner's list is read again 200 ms later.
Item {
    id: workAreas

    property int type: 1
    property int owner: 0
    property int server: 0
    property var areasModel: null
    property var workAreasModel: null
    property string target: "WorkAreas"
    readonly property alias areasTable: __areas
    readonly property alias workAreasView: __workAreasView
    readonly property alias itemTimer: __itemTimer

    width: parent ? parent.width : 600
    height: 300

    function isValid(ownerId, ownerServer) { return owner === ownerId && server === ownerServer; }

    function __list() { return workAreasModel ? workAreasModel.object() : null; }

    // The icon of an area row from its flags: the kind (1 to 4) and the state colour.
    function areaIcon(flags) {
        var kind = Number(flags);
        return "../../Images/Icons/White/Areas_" + (kind >= 1 && kind <= 4 ? kind : 1) + ".svg";
    }
    function areaColor(flags) {
        var text = String(flags);
        var second = text.charAt(1) === "1";
        var third = text.charAt(2) === "1";
        return second && !third ? JBase.ColorError : (second && third ? JBase.ColorActive : JBase.ColorDescription);
    }

    function appendWorkAreas() {
        var list = __list();
        if (!list || !areasModel)
            return;
        var collection = provider.createParamsCollection();
        __areas.selection.forEach(function(row) {
            collection = provider.appendParams(collection, { ":type": type, ":subject": owner,
                                                             ":area": areasModel.itemId(areasModel.index(row, 0)) });
        });
        if (collection.length === 0)
            return;
        list.insertRecords(collection, server);
        __areas.selection.clear();
        __itemTimer.restart();
    }

    function appendAll() {
        if (!areasModel)
            return;
        __areas.selection.clear();
        if (areasModel.rowCount() > 0)
            __areas.selection.select(0, areasModel.rowCount() - 1);
        appendWorkAreas();
    }

    function __record(index) {
        var list = __list();
        var row = workAreasModel.itemRow(index);
        return { ":id": workAreasModel.itemId(index), ":type": type, ":subject": owner,
                 ":area": list && row >= 0 ? list.link(row, "area") : 0 };
    }

    function deleteWorkArea(index) {
        var list = __list();
        if (!list || !index || !index.valid)
            return;
        list.deleteRecord(__record(index), server);
        __itemTimer.restart();
    }

    function deleteWorkAreas() {
        var list = __list();
        if (!list)
            return;
        var collection = provider.createParamsCollection();
        for (var row = 0; row < workAreasModel.rowCount(); ++row) {
            var index = workAreasModel.index(row, 0);
            if (workAreasModel.itemType(index) === target)
                collection = provider.appendParams(collection, __record(index));
        }
        if (collection.length === 0)
            return;
        list.deleteRecords(collection, server);
        __itemTimer.restart();
    }

    function chosenWorkArea() {
        var rows = __workAreasView.view.selection.selectedIndexes;
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i].valid && workAreasModel.itemType(rows[i]) === target)
                return rows[i];
        }
        return null;
    }

    Timer {
        id: __itemTimer
        interval: 200
        onTriggered: { var list = workAreas.__list(); if (list) list.refrash(); }
    }

    Connections {
        target: workAreas.areasModel
        ignoreUnknownSignals: true
        function onUpdated() { __areas.resizeColumnsToContents(); }
    }

    Item {
        id: __left
        width: Math.max(180, Math.min(230, workAreas.width * 0.3))
        height: parent.height
        TextField {
            id: __search
            objectName: "areasSearch"
            width: parent.width - 56
            placeholderText: qsTr("search")
            // Drawn by Qt itself: natively drawn Cyrillic turns to boxes once the
            // editor has scrolled.
            style: TextFieldStyle { renderType: Text.QtRendering }
            onTextChanged: if (workAreas.areasModel) workAreas.areasModel.setFilter(text)
        }
        ButtonSimple {
            objectName: "searchButton"
            x: __search.width + 2; width: 26; height: 26
            buttonImage: "../../Images/Icons/Grey/search.svg"
            onClicked: if (workAreas.areasModel) workAreas.areasModel.setFilter(__search.text)
        }
        ButtonSimple {
            objectName: "clearButton"
            x: __search.width + 28; width: 26; height: 26
            buttonImage: "../../Images/Icons/Controls/clear.svg"
            onClicked: { __search.text = ""; if (workAreas.areasModel) workAreas.areasModel.clearFilter(); }
        }
        TableView {
            id: __areas
            objectName: "areas"
            y: __search.height + 4
            width: parent.width
            height: parent.height - y
            headerVisible: false
            selectionMode: SelectionMode.MultiSelection
            model: workAreas.areasModel
            TableViewColumn { role: "id"; width: __areas.viewport ? __areas.viewport.width : 200 }
            rowDelegate: Rectangle { height: 36; color: styleData.selected ? "#1a6bc57f" : JBase.ColorTransparent }
            itemDelegate: Item {
                readonly property var __index: workAreas.areasModel ? workAreas.areasModel.index(styleData.row, 0) : null
                readonly property string __flags: __index ? workAreas.areasModel.itemFlags(__index) : ""
                ImageColored {
                    id: __areaIcon
                    objectName: "areaIcon"
                    x: 4; width: 22; height: 22
                    anchors.verticalCenter: parent.verticalCenter
                    source: workAreas.areaIcon(parent.__flags)
                    color: workAreas.areaColor(parent.__flags)
                }
                Column {
                    x: 32
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        text: parent.parent.__index ? qsTr(workAreas.areasModel.itemName(parent.parent.__index)) : ""
                        font.pixelSize: 12
                        font.bold: styleData.selected
                        color: JBase.ColorCaption
                    }
                    Text {
                        text: parent.parent.__index ? qsTr(workAreas.areasModel.itemDescription(parent.parent.__index)) : ""
                        font.pixelSize: 10
                        color: JBase.ColorDescription
                    }
                }
            }
        }
    }

    Column {
        id: __buttons
        x: __left.width + 8
        width: 29
        spacing: 8
        anchors.verticalCenter: parent.verticalCenter
        CRoundToolButton { objectName: "allRight"; width: 29; height: 29; buttonImage: "../../Images/Icons/Grey/rightAll.svg"; onClicked: workAreas.appendAll() }
        CRoundToolButton { objectName: "right"; width: 29; height: 29; buttonImage: "../../Images/Icons/Grey/right.svg"; onClicked: workAreas.appendWorkAreas() }
        CRoundToolButton {
            objectName: "left"; width: 29; height: 29; buttonImage: "../../Images/Icons/Grey/left.svg"
            onClicked: { var index = workAreas.chosenWorkArea(); if (index) workAreas.deleteWorkArea(index); }
        }
        CRoundToolButton { objectName: "allLeft"; width: 29; height: 29; buttonImage: "../../Images/Icons/Grey/leftAll.svg"; onClicked: workAreas.deleteWorkAreas() }
    }

    Tree {
        id: __workAreasView
        objectName: "workAreasView"
        x: __buttons.x + __buttons.width + 8
        width: parent.width - x
        height: parent.height
        treeModel: workAreas.workAreasModel
    }
}
