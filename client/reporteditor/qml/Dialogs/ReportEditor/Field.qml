import QtQuick 2.12
import Tessarin.ReportEditor 1.0
import "qrc:/Scripts/ReportTemplate.js" as Template

// One designer item: a column, group or indicator of the template with its
// caption, sort toggle and action button, and for an indicator the method
// rows beside the group rows.
Item {
    id: root

    property ReportField field: null
    property int level: 0
    property int cell: 0
    // The width a column takes back when it lands as a column again.
    property real savedWidth: 100
    property real minimumWidth: 70
    property var aggregators: ({})
    property var aggregatorsOrder: ({})
    property bool topBorder: false
    property bool rightBorder: false
    // "normal", "active" (dragged) or "waiting" (every other item during a drag)
    property string displayState: "normal"
    property bool renaming: false
    // The width the resize edge asks for; the field area applies it.
    property real requestedWidth: width

    readonly property var methodNames: [qsTr("Count"), qsTr("Sum"), qsTr("Average"), qsTr("Min."), qsTr("Max.")]
    readonly property bool fieldEnabled: field ? field.enable : true
    readonly property bool isIndicator: field ? field.isIndicator() : false
    readonly property int aggregatorRows: Object.keys(aggregatorsOrder).length

    signal moved(var item, real dx, real dy)
    signal movedStart(var item)
    signal movedFinish(var item)
    signal resized(var item)
    signal deleted(var item)

    // Where the field area places the item; moves to it are animated.
    property real layoutX: 0
    property real layoutY: 0

    x: layoutX
    y: layoutY
    height: 30

    Behavior on x { enabled: !dragArea.dragging; NumberAnimation { duration: 100 } }
    Behavior on y { enabled: !dragArea.dragging; NumberAnimation { duration: 100 } }

    // Steps the method of the group in row `row` up (+1) or down (-1).
    function stepAggregator(row, step) {
        var definition = aggregatorsOrder[String(row)]
        if (definition === undefined)
            return
        var map = {}
        for (var key in aggregators)
            map[key] = aggregators[key]
        var current = typeof map[definition] === "number" ? map[definition] : Template.newGroupMethod
        map[definition] = Template.stepMethod(current, step)
        aggregators = map
    }

    function methodLabel(row) {
        var definition = aggregatorsOrder[String(row)]
        var method = aggregators[definition]
        return methodNames[typeof method === "number" ? method : Template.newGroupMethod]
    }

    // The caption cut to the item's width minus 60, followed by "..", the
    // dots within that width.
    function captionText(text, metrics) {
        var available = width - 60
        if (metrics.advanceWidth(text) <= available)
            return text
        var cut = text
        while (cut.length > 0) {
            cut = cut.substring(0, cut.length - 1)
            if (metrics.advanceWidth(cut + "..") <= available)
                break
        }
        return cut + ".."
    }

    // A method label cut one character at a time to `available`, its last
    // remaining character then replaced by "..".
    function methodText(text, metrics, available) {
        if (metrics.advanceWidth(text) <= available)
            return text
        var cut = text
        while (cut.length > 1) {
            cut = cut.substring(0, cut.length - 1)
            if (metrics.advanceWidth(cut) <= available)
                break
        }
        return cut.substring(0, cut.length - 1) + ".."
    }

    function startRename() {
        actions.visible = false
        renameInput.text = field ? field.caption : ""
        renaming = true
        renameInput.forceActiveFocus()
    }

    function saveRename() {
        if (field)
            field.caption = renameInput.text
        renaming = false
    }

    FontMetrics { id: captionMetrics; font.pixelSize: 12 }
    FontMetrics { id: methodMetrics; font.pixelSize: 11 }

    Rectangle {
        id: background
        anchors.fill: parent
        anchors.margins: root.displayState === "waiting" ? 2 : (root.displayState === "active" ? 0 : 1)
        color: "#EEEEEE"
        border.color: "#CCCCCC"
        border.width: 1
        radius: root.displayState === "normal" ? 0 : 6
        opacity: root.displayState === "waiting" ? 0.4 : 1
        Behavior on opacity { NumberAnimation { duration: 100 } }
    }

    Item {
        id: outline
        anchors.fill: parent
        visible: root.displayState === "normal"
        Rectangle { width: 1; height: parent.height; color: "#CCCCCC" }
        Rectangle { y: parent.height - 1; width: parent.width; height: 1; color: "#CCCCCC" }
        Rectangle { visible: root.topBorder; width: parent.width; height: 1; color: "#CCCCCC" }
        Rectangle { visible: root.rightBorder; x: parent.width - 1; width: 1; height: parent.height; color: "#CCCCCC" }
    }

    MouseArea {
        id: dragArea
        anchors.fill: parent
        property point pressPoint
        property bool dragging: false
        property bool dragAllowed: false
        onPressed: {
            pressPoint = mapToItem(root.parent, mouse.x, mouse.y)
            dragAllowed = mouse.x >= 5
            dragging = false
        }
        onPositionChanged: {
            if (!dragAllowed)
                return
            var point = mapToItem(root.parent, mouse.x, mouse.y)
            if (!dragging) {
                dragging = true
                root.z = 1000
                root.movedStart(root)
            }
            var nx = root.layoutX + point.x - pressPoint.x
            var ny = root.layoutY + point.y - pressPoint.y
            pressPoint = point
            root.layoutX = nx
            root.layoutY = ny
            root.moved(root, nx, ny)
        }
        onReleased: {
            if (!dragging)
                return
            dragging = false
            root.z = root.field ? root.field.level : 0
            root.movedFinish(root)
        }
    }

    Repeater {
        model: root.isIndicator ? root.aggregatorRows : 0
        delegate: Item {
            id: row
            objectName: "aggregatorRow" + index
            x: 3
            y: 30 * index
            width: root.width - 6
            height: 30
            readonly property string label: root.methodText(root.methodLabel(index), methodMetrics, width - 34)
            Text {
                objectName: "stepDown"
                x: 2; width: 13; height: 13
                anchors.verticalCenter: parent.verticalCenter
                text: "\u25C2"; color: "#606060"
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                MouseArea { anchors.fill: parent; onClicked: root.stepAggregator(index, -1) }
            }
            Text {
                objectName: "methodLabel"
                x: 17; width: parent.width - 34; height: parent.height
                text: row.label
                font.pixelSize: 11
                color: "#303030"
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            }
            Text {
                objectName: "stepUp"
                x: parent.width - 15; width: 13; height: 13
                anchors.verticalCenter: parent.verticalCenter
                text: "\u25B8"; color: "#606060"
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                MouseArea { anchors.fill: parent; onClicked: root.stepAggregator(index, 1) }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
        opacity: 0.5
        visible: !root.fieldEnabled
    }

    Text {
        id: caption
        objectName: "caption"
        visible: !root.renaming
        x: 30
        y: root.height - 30
        width: Math.max(0, root.width - 60)
        height: 30
        font.pixelSize: 12
        color: root.fieldEnabled ? "#303030" : "#C0C0C0"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.field ? root.captionText(root.field.caption, captionMetrics) : ""
    }

    SortButton {
        id: sortButton
        objectName: "sortButton"
        visible: !root.renaming
        x: 3
        y: root.height - 25
        width: 20
        height: 20
        enable: root.field ? root.field.sortment : false
        order: root.field ? root.field.sortOrder : SortButton.ASC
        onEnableChanged: if (root.field) root.field.sortment = enable
        onOrderChanged: if (root.field) root.field.sortOrder = order
    }

    EditorButton {
        id: popupButton
        objectName: "popupButton"
        visible: !root.renaming
        x: root.width - 23
        y: root.height - 25
        width: 20
        height: 20
        operation: EditorButton.Popup
        items: EditorButton.IconOnly
        color: "#606060"
        onClicked: actions.visible = !actions.visible
    }

    Rectangle {
        id: actions
        objectName: "actions"
        visible: false
        z: 10
        x: Math.max(0, root.width - width - 3)
        y: root.height - 5
        width: 110
        height: 60
        color: "#FFFFFF"
        border.color: "#CCCCCC"
        Column {
            anchors.fill: parent
            anchors.margins: 1
            Repeater {
                model: [qsTr("Rename"), qsTr("Delete")]
                delegate: Text {
                    objectName: index === 0 ? "renameAction" : "deleteAction"
                    width: actions.width - 2
                    height: 29
                    leftPadding: 8
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 12
                    color: "#303030"
                    text: modelData
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            actions.visible = false
                            if (index === 0)
                                root.startRename()
                            else
                                root.deleted(root)
                        }
                    }
                }
            }
        }
    }

    Item {
        id: renameBlock
        visible: root.renaming
        x: 10
        y: root.height - 25
        width: root.width - 13
        height: 20
        Rectangle {
            width: parent.width - 18
            height: parent.height
            color: "#FFFFFF"
            border.color: "#CCCCCC"
            TextInput {
                id: renameInput
                objectName: "renameInput"
                anchors.fill: parent
                anchors.leftMargin: 3
                verticalAlignment: TextInput.AlignVCenter
                font.pixelSize: 11
                clip: true
                onAccepted: root.saveRename()
            }
        }
        Rectangle {
            objectName: "renameSave"
            x: parent.width - 16
            y: 2
            width: 16
            height: 16
            radius: 3
            color: "#86d78e"
            Text { anchors.centerIn: parent; text: "\u2713"; color: "#FFFFFF"; font.pixelSize: 11 }
            MouseArea { anchors.fill: parent; onClicked: root.saveRename() }
        }
    }

    // The resize edge: 4 pixels centred on the right border.
    MouseArea {
        id: resizeEdge
        objectName: "resizeEdge"
        x: root.width - 2
        width: 4
        height: root.height
        cursorShape: Qt.SizeHorCursor
        property real startWidth: 0
        property real startX: 0
        onPressed: {
            startWidth = root.width
            root.requestedWidth = root.width
            startX = mapToItem(null, mouse.x, mouse.y).x
        }
        onPositionChanged: {
            var requested = Math.max(root.minimumWidth, startWidth + mapToItem(null, mouse.x, mouse.y).x - startX)
            if (requested === root.requestedWidth)
                return
            root.requestedWidth = requested
            root.resized(root)
        }
    }
}
