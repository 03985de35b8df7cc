import QtQuick 2.12
import Tessarin.Elements 1.0
import "../Common"
import "../../Scripts/Base.js" as JBase

// One archive disk of a video server: its switches, file system, free
// space and a chart of its recent write speed. A disk that needs formatting
// offers only "Format disk" and cannot be switched on.
Rectangle {
    id: disk

    property string rootPath: ""
    property bool needFormat: false
    property int index: 0
    property bool changed: false
    property alias name: __title.text
    property alias enable: __enable.value
    property alias write: __write.value
    property alias fileSystem: __fileSystem.text
    property alias speed: __speed.text
    property alias errorsCount: __errors.text
    property real sizeTotal: 0
    property real sizeFree: 0
    readonly property alias chart: __chart
    readonly property alias formatButton: __format
    readonly property alias freeBar: __bar
    readonly property alias freeText: __free
    readonly property alias details: __details
    readonly property alias notice: __notice
    readonly property alias speedGroup: __speedGroup

    signal formatRequested()

    width: 300
    height: 210
    radius: 6
    color: JBase.ColorWhite
    border.width: 1
    border.color: JBase.ColorBorder
    state: needFormat ? "unformated" : (write ? "writable" : "unwritable")

    function appendSpeed(value) {
        __speed.text = value + " " + qsTr("Mb/s");
        __chart.appendValue(Number(value));
    }

    // The used share colours the bar; a disk without a known size shows none.
    function __usedShare() {
        return sizeTotal > 0 ? 100 - sizeFree / sizeTotal * 100 : 0;
    }
    function __freeText() {
        var gb = 1073741824;
        return (sizeFree / gb).toFixed(2) + qsTr("Gb") + " " + qsTr("from") + " " + (sizeTotal / gb).toFixed(2) + qsTr("Gb");
    }

    onNeedFormatChanged: if (needFormat) { enable = false; write = false; }

    Row {
        x: 10
        y: 10
        spacing: 6
        Icon { width: 18; height: 18; source: "../../Images/Icons/White/Servers.svg"; color: JBase.ColorImportant; anchors.verticalCenter: parent.verticalCenter }
        Text { id: __title; objectName: "title"; font.pixelSize: 13; font.bold: true; color: JBase.ColorImportant; anchors.verticalCenter: parent.verticalCenter; width: disk.width - 90; elide: Text.ElideRight }
        Switch {
            id: __enable
            objectName: "enableSwitch"
            visible: !disk.needFormat
            onValueChanged: {
                if (value && disk.needFormat) {
                    value = false;
                    return;
                }
                if (!value)
                    disk.write = false;
                disk.changed = true;
            }
        }
    }

    Column {
        id: __notice
        objectName: "notice"
        x: 10
        y: 40
        width: disk.width - 20
        spacing: 10
        visible: disk.needFormat
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: JBase.ColorError
            text: qsTr("The disk is not formatted. To connect, you need to format it. Attention! This operation is irreversible and will delete all data on the disk")
        }
        ButtonSimple {
            id: __format
            objectName: "formatButton"
            width: 120
            height: 26
            buttonText: qsTr("Format disk")
            borderColor: JBase.ColorBorder
            onClicked: disk.formatRequested()
        }
    }

    Column {
        id: __details
        objectName: "details"
        x: 10
        y: 36
        width: disk.width - 20
        spacing: 2
        visible: !disk.needFormat
        Row {
            spacing: 6
            Switch {
                id: __write
                objectName: "writeSwitch"
                onValueChanged: {
                    if (value && (disk.needFormat || !disk.enable)) {
                        value = false;
                        return;
                    }
                    if (!disk.needFormat && disk.enable)
                        disk.changed = true;
                }
            }
            Text { text: qsTr("Use for recording"); font.pixelSize: 12; color: JBase.ColorCaption; anchors.verticalCenter: parent.verticalCenter }
        }
        Row {
            spacing: 4
            Text { text: qsTr("File system") + ": "; font.pixelSize: 12; color: JBase.ColorCaption }
            Text { id: __fileSystem; objectName: "fileSystem"; font.pixelSize: 12; color: JBase.ColorImportant }
        }
        Item {
            id: __bar
            objectName: "freeBar"
            width: parent.width
            height: 6
            readonly property real used: disk.__usedShare()
            readonly property color barColor: used < 80 ? JBase.ColorActive : (used < 90 ? JBase.ColorAttantion : JBase.ColorError)
            Rectangle { anchors.fill: parent; radius: 3; color: JBase.ColorBorder }
            Rectangle {
                objectName: "freeBarFill"
                height: parent.height
                radius: 3
                color: __bar.barColor
                width: disk.sizeTotal > 0 ? (__bar.width / disk.sizeTotal) * (disk.sizeTotal - disk.sizeFree) : 0
            }
        }
        Row {
            spacing: 4
            Text { text: qsTr("Free") + ": "; font.pixelSize: 12; color: JBase.ColorCaption }
            Text { id: __free; objectName: "freeText"; font.pixelSize: 12; color: JBase.ColorImportant; text: disk.__freeText() }
        }
        Column {
            id: __speedGroup
            spacing: 2
            opacity: disk.write ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
            Row {
                spacing: 4
                Text { text: qsTr("Errors count") + ": "; font.pixelSize: 12; color: JBase.ColorCaption }
                Text { id: __errors; objectName: "errorsCount"; font.pixelSize: 12; color: JBase.ColorImportant; text: "0" }
            }
            Row {
                spacing: 4
                Text { text: qsTr("Write speed") + ": "; font.pixelSize: 12; color: JBase.ColorCaption }
                Text { id: __speed; objectName: "speed"; font.pixelSize: 12; color: JBase.ColorImportant }
            }
        }
    }

    GistogramChart {
        id: __chart
        objectName: "chart"
        x: 10
        width: disk.width - 20
        height: 35
        y: disk.height - 35 - height
        visible: !disk.needFormat
        opacity: __speedGroup.opacity
    }
}
